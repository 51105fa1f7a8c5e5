#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "platform/files.h"
#include "support/temp_folder.h"

namespace tilehaven::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The content is read again at each start of the application in one process, and a game that downloads content may
// have replaced a file in between: a kept copy must never stand in for the new bytes.
TEST(KeptFileTest, AFileChangedInPlaceIsReadAnewEvenWithItsSizeAndTimesPutBack) {
  const test::TempFolder folder;
  const fs::path file = folder.Write("scene.xml", "<Scene v='1'/>");
  const fs::path large = folder.Write("music.wav", std::string(300 << 10, 'x'));
  // Only a file that has been left alone for a while is kept.
  std::this_thread::sleep_for(2600ms);
  EXPECT_EQ(ReadKeptFile(file), "<Scene v='1'/>");
  EXPECT_EQ(ReadKeptFile(file), "<Scene v='1'/>");

  struct stat old;
  ASSERT_EQ(stat(file.c_str(), &old), 0);
  const auto putTimesBack = [&] {
    const timespec times[2] = {old.st_atim, old.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  };
  folder.Write("scene.xml", "<Scene v='2'/>");
  putTimesBack();
  struct stat now;
  ASSERT_EQ(stat(file.c_str(), &now), 0);
  ASSERT_EQ(now.st_ino, old.st_ino);
  ASSERT_EQ(now.st_size, old.st_size);
  ASSERT_EQ(now.st_mtim.tv_nsec, old.st_mtim.tv_nsec);
  EXPECT_EQ(ReadKeptFile(file), "<Scene v='2'/>");

  folder.Write("scene.xml", "<Scene v='3'/>");
  putTimesBack();
  EXPECT_EQ(ReadKeptFile(file), "<Scene v='3'/>");

  EXPECT_EQ(ReadKeptFile(large), std::string(300 << 10, 'x'));
  fs::remove(file);
  EXPECT_EQ(ReadKeptFile(file), std::nullopt);
  EXPECT_EQ(ReadKeptFile(folder / "none.xml"), std::nullopt);
}

// Fonts and music are read whole; a file that is not a regular one is read as a stream, as it always was.
TEST(ReadFileTest, GivesEveryByteOfAnyFileAndNothingForAMissingOne) {
  const test::TempFolder folder;
  std::string song;
  for (uint32_t i = 0; i < (3 << 20); ++i) song += static_cast<char>(i * 2654435761u >> 24);
  EXPECT_EQ(ReadFile(folder.Write("song.ogg", song)), song);
  EXPECT_EQ(ReadFile(folder.Write("empty.txt", "")), "");
  EXPECT_FALSE(ReadFile("/proc/self/comm").value_or("").empty());  // Its size is given as 0.
  EXPECT_EQ(ReadFile(folder / "none.ogg"), std::nullopt);
}

}  // namespace
}  // namespace tilehaven::platform
