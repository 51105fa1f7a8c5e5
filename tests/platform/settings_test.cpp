/*
 * Feeds command lines and settings files to ReadSettings and looks at the settings, the exit
 * status and the text written to two streams. The fixture points the home and configuration
 * variables into a temporary folder, so the settings of whoever runs the tests play no part. A
 * result either holds settings or ends the program, with status 0 after help or version and 2
 * after a mistake.
 */
#include "platform/settings.h"

#include <gmock/gmock.h>

#include <sstream>

#include "platform/version.h"
#include "support/scoped_variable.h"
#include "support/temp_folder.h"

namespace tilehaven::platform {
namespace {

using testing::HasSubstr;

class SettingsTest : public testing::Test {
 protected:
  SettingsResult Read(const std::vector<std::string>& arguments) {
    // Emptied each time, so a test sees only what the latest call wrote.
    out.str("");
    err.str("");
    return ReadSettings(arguments, out, err);
  }

  // The name is the same for each call, so a file has to be read before the next one is written.
  std::string FileWith(std::string_view text) { return folder.Write("chosen.toml", text).string(); }

  // Stands before the variables, whose values are built from its path.
  test::TempFolder folder;
  test::ScopedVariable home{"HOME", folder.Path().string()};
  test::ScopedVariable configHome{"XDG_CONFIG_HOME", (folder / "config").string()};
  test::ScopedVariable dataHome{"XDG_DATA_HOME", "a/relative/path/is/ignored"};
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(SettingsTest, NeedsNoFileButReadsTheUsersOwn) {
  // The relative XDG_DATA_HOME is passed over in favour of the default below HOME.
  EXPECT_EQ(Read({}).settings.value().dataDir, folder / ".local/share/tilehaven");
  folder.Write("config/tilehaven/settings.toml", "environment = \"stg\"\n");
  EXPECT_EQ(Read({}).settings.value().environment, "stg");
  // A file named on the command line is read in place of the user's own, not on top of it: "stg"
  // is gone.
  EXPECT_EQ(Read({"--config", FileWith("")}).settings.value().environment, "");
}

TEST_F(SettingsTest, TheCommandLineWinsOverTheFile) {
  // The comma in gallery-dir must not split it into a list, and the equals signs within a quoted
  // value belong to that value.
  const std::string file = FileWith(R"(# A deployment.
http-url = "https://file.example"
socket-url = "wss://file.example:8443"
gallery-dir = "/home/mei/My Pictures, 2025"
width = 1920
full-screen = true
debug = true
remote-log-secret-key = "a+b/c=="
debug-console-players = ["p1", "p2"]
trusted-roots = "/etc/hostname"
)");
  // Contradicts the file twice: another http-url, and --windowed against full-screen = true. A
  // value may follow its option as the next argument or after an equals sign.
  const Settings settings =
      Read({"--config", file, "--http-url", "127.0.0.1:8080", "--windowed", "--data-dir=my data"}).settings.value();
  EXPECT_EQ(settings.httpUrl, "127.0.0.1:8080");
  EXPECT_EQ(settings.socketUrl, "wss://file.example:8443");
  EXPECT_EQ(settings.dataDir, "my data");
  EXPECT_EQ(settings.galleryDir, "/home/mei/My Pictures, 2025");
  EXPECT_EQ(settings.windowWidth, 1920);
  EXPECT_FALSE(settings.fullScreen);
  EXPECT_TRUE(settings.debug);
  EXPECT_EQ(settings.remoteLogSecretKey, "a+b/c==");
  EXPECT_THAT(settings.debugConsolePlayers, testing::ElementsAre("p1", "p2"));
  EXPECT_EQ(settings.trustedRoots, "/etc/hostname");
  // Any existing file will do here, even this one without certificates; a path that leads nowhere
  // is refused further down.
  EXPECT_EQ(Read({"--trusted-roots", file}).settings.value().trustedRoots, file);
}

TEST_F(SettingsTest, HelpAndVersionEndTheProgramWithSuccess) {
  for (const auto& [flag, text] : {std::pair("--help", "--socket-url"), std::pair("--version", AppVersion())}) {
    const SettingsResult result = Read({flag});
    // No settings means that the program should not run; the status alone tells success from a
    // mistake.
    EXPECT_FALSE(result.settings);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_THAT(out.str(), HasSubstr(text));
  }
}

TEST_F(SettingsTest, AMistakeIsNamedAndEndsWithStatusTwo) {
  // Expects the message to name the option, key or file at fault, so that the user can find it.
  const auto expectRefused = [&](const std::vector<std::string>& arguments, const std::string& named) {
    const SettingsResult result = Read(arguments);
    EXPECT_FALSE(result.settings) << named;
    EXPECT_EQ(result.exitStatus, 2) << named;
    EXPECT_THAT(err.str(), HasSubstr(named));
  };
  expectRefused({"--colour"}, "--colour");
  expectRefused({"stray"}, "stray");
  expectRefused({"--http-url"}, "--http-url");
  expectRefused({"--http-url", "file:///etc/passwd"}, "--http-url");
  expectRefused({"--socket-url", "h:1:2"}, "--socket-url");
  expectRefused({"--environment", "live"}, "--environment");
  expectRefused({"--width", "0"}, "--width");
  expectRefused({"--data-dir", ""}, "--data-dir");
  expectRefused({"--content", folder / "nowhere"}, "nowhere");
  expectRefused({"--config", folder / "nothing.toml"}, "nothing.toml");
  expectRefused({"--trusted-roots", folder / "roots.pem"}, "roots.pem");
  // An unknown key is an error and is not passed over, so a key spelled with an underscore cannot
  // go unnoticed.
  expectRefused({"--config", FileWith("http_url = \"a\"")}, "unknown key http_url");
  expectRefused({"--config", FileWith("height = tall")}, "height");
  expectRefused({"--config", FileWith("debug = perhaps")}, "debug");
}

}  // namespace
}  // namespace tilehaven::platform
