#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <set>
#include <thread>
#include <vector>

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

// The content folder is listed at each start of the application; a listing kept from the last one must follow every
// file added, removed or renamed in any of its folders, and every link that now points elsewhere.
TEST(ListFilesTest, AListingGivenAgainFollowsEveryChangeBelowTheFolder) {
  const test::TempFolder folder;
  folder.Write("a.xml", "");
  folder.Write("art/b.png", "");
  folder.Write("art/deep/c.png", "");
  fs::create_symlink("a.xml", folder / "link.xml");
  const test::TempFolder outside;
  fs::create_symlink(outside / "o.xml", folder / "out.xml");
  const std::string root = (folder / "").native();
  const auto list = [&] {
    std::set<std::string> paths;
    EXPECT_FALSE(ListFiles(root, paths));
    return std::vector<std::string>(paths.begin(), paths.end());
  };
  const std::vector<std::string> all{"a.xml", "art/b.png", "art/deep/c.png", "link.xml"};
  EXPECT_EQ(list(), all);
  // Only folders left alone for a while are kept.
  std::this_thread::sleep_for(2600ms);
  EXPECT_EQ(list(), all);
  EXPECT_EQ(list(), all);
  // No folder below changes when a link's target appears.
  outside.Write("o.xml", "");
  EXPECT_EQ(list(), (std::vector<std::string>{"a.xml", "art/b.png", "art/deep/c.png", "link.xml", "out.xml"}));
  fs::remove(outside / "o.xml");

  folder.Write("art/deep/d.png", "");
  EXPECT_EQ(list(), (std::vector<std::string>{"a.xml", "art/b.png", "art/deep/c.png", "art/deep/d.png", "link.xml"}));
  std::this_thread::sleep_for(2600ms);
  EXPECT_EQ(list().size(), 5u);
  fs::rename(folder / "art/deep/c.png", folder / "art/deep/e.png");
  fs::remove(folder / "art/b.png");
  fs::remove(folder / "link.xml");
  fs::create_symlink("art", folder / "link.xml");
  EXPECT_EQ(list(), (std::vector<std::string>{"a.xml", "art/deep/d.png", "art/deep/e.png"}));
  std::this_thread::sleep_for(2600ms);
  EXPECT_EQ(list().size(), 3u);
  fs::remove(folder / "a.xml");
  EXPECT_EQ(list(), (std::vector<std::string>{"art/deep/d.png", "art/deep/e.png"}));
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
