/*
 * Checks that one logged message stays one line in the file, whatever its text contains, and that
 * only the owner can read or write the log files, including after the file is set aside for a new
 * one.
 */
#include "base/log.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "support/log_watch.h"
#include "support/temp_folder.h"

namespace tilehaven::log {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> LinesOf(const fs::path& file) {
  std::ifstream stream(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

TEST(Log, NoTextCanForgeALineAndTheFileIsPrivate) {
  const test::TempFolder folder;
  OpenFile(folder / "game.log");
  // Besides \n and \r, the two Unicode line separators need escaping, since some viewers break
  // lines at them, and the escape character, which could steer a terminal.
  Warning("Device: not opening \"{0}\"",
          "x\n2026-12-30 14:00:00.000 error: forged\r\t\x1b[2J\x7f\xc2\x85\xe2\x80\xa8好");
  // Other non-ASCII text and a backslash already in the message pass unchanged.
  Info("as they were: é \xe2\x80\x99 \\n");

  const std::string escaped = R"(x\n2026-12-30 14:00:00.000 error: forged\r\t\x1B[2J\x7F\u0085\u2028好)";
  EXPECT_THAT(LinesOf(folder / "game.log"),
              testing::ElementsAre(testing::EndsWith("warning: Device: not opening \"" + escaped + "\""),
                                   testing::EndsWith("info: as they were: é \xe2\x80\x99 \\n")));
  EXPECT_TRUE(test::Logged(escaped));

  constexpr auto PRIVATE = fs::perms::owner_read | fs::perms::owner_write;
  EXPECT_EQ(fs::status(folder / "game.log").permissions(), PRIVATE);
  // Past the size at which the file is set aside and begun again.
  for (int i = 0; i < 5; ++i) Info(std::string(1 << 20, 'a'));
  // Five messages of 1 MiB force the change of files; both the old and the new one must have the
  // narrow permissions.
  EXPECT_EQ(fs::status(folder / "game.1.log").permissions(), PRIVATE);
  EXPECT_EQ(fs::status(folder / "game.log").permissions(), PRIVATE);
}

}  // namespace
}  // namespace tilehaven::log
