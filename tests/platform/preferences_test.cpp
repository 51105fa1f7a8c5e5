/*
 * Tests the SQLite preferences on real files in a temporary folder: values that outlive a
 * reopening, damaged files, a place that cannot be written, and a process killed while it writes.
 * Opening the same path again plays the part of a restart, so what the new object returns has to
 * come from the disk. The last test forks a writer that reports its progress through a pipe, and
 * holds the file to what was reported.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/format.h"
#include "platform/files.h"
#include "platform/sqlite_preferences.h"
#include "support/log_watch.h"
#include "support/temp_folder.h"

namespace tilehaven::platform {
namespace {

namespace fs = std::filesystem;

class PreferencesTest : public testing::Test {
 protected:
  test::TempFolder folder;
  const fs::path file = folder / "preferences.db";
};

TEST_F(PreferencesTest, ValuesKeepTheirKindAcrossARestart) {
  // Serves as key and as value. It holds a quote that would end an SQL literal, a NUL that would
  // end a C string, and a byte that is not UTF-8. The NUL is added as a char because the literal
  // would stop there.
  const std::string awkward = std::string("麻将'); DROP TABLE preferences;--") + '\0' + '\xFF';
  {
    const auto preferences = OpenPreferences(file);
    preferences->SetString(awkward, awkward);
    preferences->SetString("empty", "");
    preferences->SetString("digits", "007");
    preferences->SetString("number", "replaced");
    preferences->SetInt("number", INT32_MIN);
    preferences->SetInt("gone", 1);
    preferences->DeleteKey("gone");
    // Looked at while the database is open, so that files SQLite keeps beside it at that time are
    // checked too.
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
      EXPECT_EQ(entry.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << entry;
    }
  }
  const auto preferences = OpenPreferences(file);
  EXPECT_EQ(preferences->GetString(awkward), awkward);
  EXPECT_EQ(preferences->GetString("empty", "fallback"), "");
  EXPECT_EQ(preferences->GetString("digits"), "007");
  // A string of digits is not converted: asking for it as a number gives the fallback, and so does
  // asking for a number as a string.
  EXPECT_EQ(preferences->GetInt("digits", -1), -1);
  EXPECT_EQ(preferences->GetInt("number"), INT32_MIN);
  EXPECT_EQ(preferences->GetString("number", "fallback"), "fallback");
  EXPECT_FALSE(preferences->HasKey("gone"));

  preferences->DeleteAll();
  EXPECT_FALSE(preferences->HasKey("number"));
  // Opened while the first object still lives, so the deletion must have reached the file without
  // waiting for a close.
  EXPECT_FALSE(OpenPreferences(file)->HasKey("number"));
}

TEST_F(PreferencesTest, ACorruptFileIsSetAsideAndANewOneStarted) {
  // The temporary object ends with this statement, which closes the database before its bytes are
  // read.
  OpenPreferences(file)->SetInt("old", 1);
  const std::string sound = ReadFile(file).value();
  // No database at all, one cut in half, and one with its first half intact and the rest
  // overwritten, which a look at the header would not reveal. Each case finds the files set aside
  // before it, hence the rising numbers.
  const std::pair<const char*, std::string> cases[] = {
      {"preferences.db.corrupt", "This is no database, though it is long enough to be taken for one."},
      {"preferences.db.corrupt2", sound.substr(0, sound.size() / 2)},
      {"preferences.db.corrupt3", sound.substr(0, sound.size() / 2) + std::string(sound.size() / 2, '\x55')},
  };
  for (const auto& [aside, bytes] : cases) {
    folder.Write("preferences.db", bytes);
    OpenPreferences(file)->SetString("new", aside);
    EXPECT_TRUE(test::Logged(log::Level::Warning, aside));
    EXPECT_EQ(ReadFile(folder / aside), bytes);
    EXPECT_EQ(OpenPreferences(file)->GetString("new"), aside);
  }
}

TEST_F(PreferencesTest, WithoutAUsableFileTheValuesLastForTheRun) {
  // The folder "missing" does not exist, so no database can be created there.
  const auto preferences = OpenPreferences(folder / "missing/preferences.db");
  EXPECT_TRUE(test::TakeError("nothing will be kept"));
  preferences->SetInt("level", 3);
  EXPECT_EQ(preferences->GetInt("level"), 3);
}

std::string KeyOf(int number) { return Format("key{0}", number); }
// Between 0 and 4200 letters before the key: number 8 gives 700 of them and then "key8". Values
// thus differ in length, and none can pass for that of another number.
std::string ValueOf(int number) { return std::string(static_cast<size_t>(number % 7) * 700, 'x') + KeyOf(number); }

// Writes until it is killed, and sends the number of each write once that has returned.
[[noreturn]] void WriteForEver(const fs::path& file, int first, int acknowledgements) {
  const auto preferences = OpenPreferences(file);
  for (int number = first;; ++number) {
    preferences->SetString(KeyOf(number), ValueOf(number));
    preferences->SetInt("last", number);
    // Sent only after both writes have returned, so a number that arrives vouches for its value
    // and for "last". So few bytes go through a pipe in one piece.
    if (write(acknowledgements, &number, sizeof number) < 0) _exit(1);
  }
}

TEST_F(PreferencesTest, AKilledWriterLosesNoAcknowledgedValue) {
  int last = 0;
  for (int round = 1; round <= 20; ++round) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      close(ends[0]);
      WriteForEver(file, last + 1, ends[1]);
    }
    // As long as this end stayed open here, the read below would never see the end of the pipe.
    close(ends[1]);
    // The writer never waits for the reader, so the kill finds it at a different step each time.
    const int killAt = last + round * 5;
    // Goes on after the kill until the pipe is empty, so last becomes the highest number sent. If
    // round 1 kills at 5 but 9 was still sent, round 2 starts at 10 and kills at 19.
    while (read(ends[0], &last, sizeof last) > 0) {
      if (last == killAt) kill(writer, SIGKILL);
    }
    close(ends[0]);
    int status = 0;
    waitpid(writer, &status, 0);
    // A writer that failed by itself would have exited with status 1.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    // Every other writer has to recover the file by itself.
    if (round % 2 == 1) continue;
    const auto preferences = OpenPreferences(file);
    // May be greater, as the kill can fall between storing a number and sending it.
    EXPECT_GE(preferences->GetInt("last"), last);
    for (int number = 1; number <= last; ++number) ASSERT_EQ(preferences->GetString(KeyOf(number)), ValueOf(number));
  }
}

}  // namespace
}  // namespace tilehaven::platform
