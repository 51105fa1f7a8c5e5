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

// A read's bytes, or a mark for none.
std::string TextOf(const std::optional<SharedBytes>& bytes) { return bytes ? std::string(bytes->View()) : "(none)"; }

// The content is read again at each start of the application in one process, and a game that downloads content may
// have replaced a file in between: a kept copy must never stand in for the new bytes.
TEST(KeptFileTest, AFileChangedInPlaceIsReadAnewEvenWithItsSizeAndTimesPutBack) {
  const test::TempFolder folder;
  const fs::path file = folder.Write("scene.xml", "<Scene v='1'/>");
  // Only a file that has been left alone for a while is kept.
  std::this_thread::sleep_for(2600ms);
  EXPECT_EQ(TextOf(ReadKeptFile(file)), "<Scene v='1'/>");
  EXPECT_EQ(TextOf(ReadKeptFile(file)), "<Scene v='1'/>");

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
  EXPECT_EQ(TextOf(ReadKeptFile(file)), "<Scene v='2'/>");

  folder.Write("scene.xml", "<Scene v='3'/>");
  putTimesBack();
  EXPECT_EQ(TextOf(ReadKeptFile(file)), "<Scene v='3'/>");

  fs::remove(file);
  EXPECT_EQ(TextOf(ReadKeptFile(file)), "(none)");
  EXPECT_EQ(TextOf(ReadKeptFile(folder / "none.xml")), "(none)");
  EXPECT_EQ(TextOf(ReadKeptFile(folder / "none.xml/inside")), "(none)");
}

// A font or a piece of music read for each scene is held once, by whoever reads it, until the file changes; a file
// that is still being written, or one larger than any the content holds, is read afresh each time.
TEST(KeptFileTest, LargeSettledFilesAreSharedAndOthersReadAfresh) {
  const test::TempFolder folder;
  std::string song;
  for (uint32_t i = 0; i < (3 << 20); ++i) song += static_cast<char>(i * 2654435761u >> 24);
  const fs::path music = folder.Write("music.wav", song);
  const fs::path huge = folder.Write("huge.bin", std::string(9 << 20, 'x'));
  const fs::path empty = folder.Write("empty.txt", "");
  std::this_thread::sleep_for(2600ms);
  const fs::path fresh = folder.Write("fresh.xml", "<Scene/>");

  const std::optional<SharedBytes> first = ReadKeptFile(music);
  ASSERT_EQ(TextOf(first), song);
  EXPECT_TRUE(ReadKeptFile(music)->IsSameAs(*first));
  for (const fs::path& file : {huge, fresh}) {
    const std::optional<SharedBytes> once = ReadKeptFile(file);
    ASSERT_TRUE(once);
    EXPECT_FALSE(ReadKeptFile(file)->IsSameAs(*once)) << file;
  }
  EXPECT_EQ(ReadKeptFile(huge)->Size(), size_t{9 << 20});
  EXPECT_EQ(TextOf(ReadKeptFile(empty)), "");

  song[100] ^= 1;
  folder.Write("music.wav", song);
  EXPECT_EQ(TextOf(ReadKeptFile(music)), song);
  EXPECT_NE(first->View(), song);
  // Files that are not regular are read as a stream, as ever.
  EXPECT_NE(TextOf(ReadKeptFile("/proc/self/comm")), "");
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
