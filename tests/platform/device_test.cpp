/*
 * Checks the desktop device with real files and a real child process: the stored id, the region,
 * saved pictures, opened links, and what the window takes over. Files go to a temporary folder,
 * and a small script stands in for the system's opener. The last test goes through the full set of
 * services and starts them twice over the same data.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include "base/error.h"
#include "base/log.h"
#include "base/run_state.h"
#include "platform/desktop.h"
#include "platform/desktop_device.h"
#include "platform/dispatcher.h"
#include "platform/files.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "support/log_watch.h"
#include "support/scoped_variable.h"
#include "support/temp_folder.h"

namespace tilehaven::platform {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

// Gives each test a folder of its own. The folder is declared first and so is destroyed last,
// after the members that point into it.
class DesktopDeviceTest : public testing::Test {
 protected:
  DesktopDeviceTest() {
    settings.dataDir = folder.Path();
    settings.galleryDir = folder / "pictures";
  }

  // Builds a new device from the settings as they are now, so a second call acts as a restart and
  // a test may change the settings in between.
  DesktopDevice MakeDevice() { return {settings, random, dispatcher}; }

  test::TempFolder folder;
  Settings settings;
  SystemRandom random;
  std::shared_ptr<Dispatcher> dispatcher = std::make_shared<Dispatcher>();
};

TEST_F(DesktopDeviceTest, TheIdIsMadeOnceAndKeptPrivate) {
  const std::string id = MakeDevice().Info().uniqueId;
  EXPECT_EQ(id.size(), 36u);
  EXPECT_EQ(MakeDevice().Info().uniqueId, id);
  EXPECT_EQ(fs::status(folder / "device-id").permissions(), fs::perms::owner_read | fs::perms::owner_write);

  // An empty file counts as no id, and a new one is made.
  folder.Write("device-id", "");
  EXPECT_THAT(MakeDevice().Info().uniqueId, testing::AllOf(testing::SizeIs(36), testing::Ne(id)));

  // An id that is not kept would make a new guest at every start.
  settings.dataDir = folder / "missing";
  EXPECT_THROW(MakeDevice(), Error);
}

TEST_F(DesktopDeviceTest, TheRegionComesFromTheLocale) {
  // The region is the part after the underscore, without encoding or modifier. A locale without
  // that part gives IV.
  for (const auto& [locale, region] : {std::pair("zh_TW.UTF-8", "TW"), {"de_DE@euro", "DE"}, {"C.UTF-8", "IV"}}) {
    const test::ScopedVariable variable("LC_ALL", locale);
    EXPECT_EQ(MakeDevice().Info().region, region);
  }
}

TEST_F(DesktopDeviceTest, SavesNeverOverwriteOrLeaveTheGallery) {
  DesktopDevice device = MakeDevice();
  std::vector<bool> reports;
  const auto report = [&](bool saved) { reports.push_back(saved); };
  device.SaveToGallery("Album", {"shot.jpg", {'1'}}, report);
  // The same name again gets a number, and the first picture stays.
  device.SaveToGallery("Album", {"shot.jpg", {'2'}}, report);
  // Names are changed so that they remain single names inside the gallery: the album becomes "_.."
  // and the file "_.._shot.jpg".
  device.SaveToGallery("..", {"../shot.jpg", {'3'}}, report);
  folder.Write("pictures/Blocked", "a file where the album should be");
  device.SaveToGallery("Blocked", {"shot.jpg", {'4'}}, report);
  // The reports wait in the dispatcher and arrive when it is drained, in the order of the calls.
  EXPECT_THAT(reports, testing::IsEmpty());

  dispatcher->Drain();
  EXPECT_THAT(reports, ElementsAre(true, true, true, false));
  EXPECT_EQ(ReadFile(folder / "pictures/Album/shot.jpg"), "1");
  EXPECT_EQ(ReadFile(folder / "pictures/Album/shot (2).jpg"), "2");
  EXPECT_EQ(ReadFile(folder / "pictures/_../_.._shot.jpg"), "3");
}

TEST_F(DesktopDeviceTest, OnlyWebAndMailLinksReachTheOpenerAndNoShellSeesThem) {
  // The folder is the whole search path, so the opener is missing until the script is written
  // there.
  const test::ScopedVariable path("PATH", folder.Path().string());
  DesktopDevice device = MakeDevice();
  EXPECT_FALSE(device.OpenUrl("https://example.org"));
  EXPECT_TRUE(test::Logged(log::Level::Warning, "cannot run xdg-open"));

  // Reading a named pipe waits until the opener has written to it.
  ASSERT_EQ(mkfifo((folder / "xdg-open.heard").c_str(), S_IRWXU), 0);
  // Puts each argument in brackets, so a link that was split up would show as several.
  fs::permissions(folder.Write("xdg-open", "#!/bin/sh\nprintf '[%s]' \"$@\" > \"$0.heard\"\n"), fs::perms::owner_all);
  for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "--help", "/bin/sh", "http://a\nb"}) {
    EXPECT_FALSE(device.OpenUrl(url)) << url;
  }
  // The scheme may be in capitals. The space is escaped, while the dollar sign, the semicolon and
  // the quotes arrive unchanged because no shell reads them.
  ASSERT_TRUE(device.OpenUrl("HTTPS://example.org/?a=$(id);b='c d'"));
  EXPECT_EQ(ReadFile(folder / "xdg-open.heard"), "[HTTPS://example.org/?a=$(id);b='c%20d']");
  // Of the mail fields, subject, body, cc and bcc pass, in capitals or not. Names are decoded
  // before the check, so %61ttach is dropped as attach, which could name a local file. An encoded
  // %26 inside the body stays encoded and does not begin a new field.
  for (const auto& [url, heard] : {
           std::pair("mailto:x@y?attach=/home/u/.ssh/id_rsa", "[mailto:x@y]"),
           {"MailTo:x@y?Subject=Hi&%61ttach=a&body=b&CC=c&bcc=d&to=e&attachment=f&&x#frag",
            "[mailto:x@y?Subject=Hi&body=b&CC=c&bcc=d]"},
           {"mailto:?body=1%26attach=2", "[mailto:?body=1%26attach=2]"},
       }) {
    ASSERT_TRUE(device.OpenUrl(url)) << url;
    EXPECT_EQ(ReadFile(folder / "xdg-open.heard"), heard) << url;
  }
  EXPECT_TRUE(test::Logged(log::Level::Warning, "a mail address loses its attach, to, attachment, x"));
  device.ShareText("Share Via", "Room & code", "A1\nB2");
  // The title "Share Via" is not part of the link. The ampersand and the line break are escaped,
  // so they cannot end the field they stand in.
  EXPECT_EQ(ReadFile(folder / "xdg-open.heard"), "[mailto:?subject=Room%20%26%20code&body=A1%0AB2]");
}

TEST_F(DesktopDeviceTest, TheWindowTakesOverClipboardToastAndKeepAwake) {
  DesktopDevice device = MakeDevice();
  // Set before there is a window: the device remembers the wish and passes it on when the hooks
  // arrive, which is why "awake" is heard first. The text copied earlier is not passed on.
  device.SetKeepAwake(true);
  device.SetClipboardText("own");
  device.ShowToast("only logged");
  EXPECT_EQ(device.ClipboardText(), "own");
  EXPECT_TRUE(test::Logged("only logged"));

  std::vector<std::string> heard;
  device.SetWindowHooks({.setClipboard = [&](const std::string& text) { heard.push_back("copy " + text); },
                         .getClipboard = [] { return "system"; },
                         .setKeepAwake = [&](bool keep) { heard.emplace_back(keep ? "awake" : "sleep"); },
                         .showToast = [&](const std::string& text) { heard.push_back("toast " + text); }});
  device.SetClipboardText("A1B2C");
  device.ShowToast("Copied");
  EXPECT_EQ(device.ClipboardText(), "system");
  EXPECT_THAT(heard, ElementsAre("awake", "copy A1B2C", "toast Copied"));
}

TEST_F(DesktopDeviceTest, AGuestOutlivesARestartWithCorruptPreferences) {
  // Neither folder exists yet. Providing the services creates them, open to the owner alone.
  settings.dataDir = folder / "new/data";
  ProvideDesktopServices(settings);
  const std::string id = Use<Device>().Info().uniqueId;
  Use<Preferences>().SetInt("level", 3);
  // Ends the first run, so the file is replaced while no services are using it.
  ResetRunState();
  EXPECT_EQ(fs::status(settings.dataDir).permissions(), fs::perms::owner_all);

  // The text is not a database. The id has a file of its own and survives, the preferences start
  // empty, and the log tells what was done.
  folder.Write("new/data/preferences.db", std::string(200, '?'));
  ProvideDesktopServices(settings);
  EXPECT_EQ(Use<Device>().Info().uniqueId, id);
  EXPECT_FALSE(Use<Preferences>().HasKey("level"));
  EXPECT_THAT(ReadFile(settings.dataDir / "tilehaven.log").value(), testing::HasSubstr("set aside"));
  ResetRunState();
}

}  // namespace
}  // namespace tilehaven::platform
