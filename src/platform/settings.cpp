/*
 * Turns the command line and the settings file into one Settings value, or into an exit status
 * when the program should not go on. ReadSettings fills in the default folders, lets three helpers
 * tie each option to a field, and then parses once, which checks the values and writes them
 * straight into those fields. Help, version and errors leave the parser as exceptions and are
 * turned into results here.
 */
#include "platform/settings.h"

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>
#include <ostream>

#include "base/format.h"
#include "base/run_state.h"
#include "base/text.h"
#include "platform/files.h"
#include "platform/net/net_address.h"
#include "platform/version.h"

namespace tilehaven::platform {
namespace {

// Returned for every parse error in place of the parser's own, differing codes.
constexpr int USAGE_ERROR = 2;

using AddressParser = std::optional<NetAddress> (*)(std::string_view);

// A validator returns the complaint, and an empty string accepts the value. Empty input passes, so
// an address can be given as "" to leave it unset.
CLI::Validator Address(AddressParser parse) {
  return {[parse](const std::string& text) { return text.empty() || parse(text) ? "" : text + " is not an address"; },
          ""};
}

void AddServer(CLI::App& app, Settings& settings) {
  // The group applies to options added after this call, so it has to come before them; each helper
  // sets its own.
  app.option_defaults()->group("Game server");
  app.add_option("--http-url", settings.httpUrl, "Where lobby requests go")->check(Address(NetAddress::ParseHttp));
  app.add_option("--socket-url", settings.socketUrl, "Where tables are played")
      ->check(Address(NetAddress::ParseSocket));
  app.add_option("--environment", settings.environment, "Which of the content's servers to use")
      ->check(CLI::IsMember({"dev", "stg", "twin", "prod"}));
  app.add_option("--server-list-url", settings.serverListUrl, "Where candidate servers are listed")
      ->check(Address(NetAddress::ParseHttp));
  app.add_option("--trusted-roots", settings.trustedRoots, "The only authorities whose certificates are trusted (PEM)")
      ->check(CLI::ExistingFile);
}

void AddComputer(CLI::App& app, Settings& settings) {
  app.option_defaults()->group("This computer");
  // Refuses an empty path but does not ask that the folder exists, unlike the check on --content.
  const CLI::Validator named([](const std::string& path) { return path.empty() ? "no folder is named" : ""; }, "");
  app.add_option("--content", settings.contentDir, "Scenes, art, texts and sounds")->check(CLI::ExistingDirectory);
  app.add_option("--data-dir", settings.dataDir, "Preferences, the log and downloads")
      ->check(named)
      ->capture_default_str();
  app.add_option("--gallery-dir", settings.galleryDir, "Where screenshots are saved")
      ->check(named)
      ->capture_default_str();
  // Both bounds are allowed: 320 passes and 319 is an error.
  app.add_option("--width", settings.windowWidth, "Of the window")->check(CLI::Range(320, 16384));
  app.add_option("--height", settings.windowHeight, "Of the window")->check(CLI::Range(240, 16384));
  // One field with two names: --full-screen sets it to true, and the "!" makes --windowed set it
  // to false.
  app.add_flag("--full-screen,!--windowed", settings.fullScreen, "Fill the screen");
  app.add_flag("--redraw-always", settings.redrawAlways, "Draw every frame whole, even when nothing changed");
  app.add_flag("--debug", settings.debug, "Behave as a debug build");
}

void AddServices(CLI::App& app, Settings& settings) {
  app.option_defaults()->group("Outside services (none is set up by default)");
  // The option keeps a reference to `value`, so the settings must stay in place until parsing is
  // over.
  const auto addEndpoint = [&](const char* name, std::string& value, const char* description) {
    app.add_option(name, value, description)->check(Address(NetAddress::ParseHttp));
  };
  addEndpoint("--geolocation-url", settings.geolocationUrl, "Tells the caller's country");
  addEndpoint("--ip-echo-url", settings.ipEchoUrl, "Tells the caller's IP address");
  addEndpoint("--backup-ip-echo-url", settings.backupIpEchoUrl, "The same, tried second");
  addEndpoint("--ip-geolocation-url", settings.ipGeolocationUrl, "Tells the country of an IP address");
  addEndpoint("--feedback-form-url", settings.feedbackFormUrl, "Takes the feedback form");
  addEndpoint("--messenger-page-url", settings.messengerPageUrl, "The game's messenger page");
  addEndpoint("--remote-log-url", settings.remoteLogUrl, "The cloud log service");
  app.add_option("--remote-log-region", settings.remoteLogRegion, "Its region")->capture_default_str();
  app.add_option("--remote-log-access-key-id", settings.remoteLogAccessKeyId, "Its key id");
  app.add_option("--remote-log-secret-key", settings.remoteLogSecretKey, "Its secret; keep it in the settings file");
  app.add_option("--support-address", settings.supportAddress, "Where support mail goes");
  // One argument can carry several ids: "12,40" gives "12" and "40".
  app.add_option("--debug-console-players", settings.debugConsolePlayers, "Ids that may open the debug console")
      ->delimiter(',');
  app.add_option("--app-store-id", settings.appStoreId, "The game's id in the app store");
  app.add_option("--store-link-scheme", settings.storeLinkScheme, "The link scheme of the store's app");
  app.add_option("--store-web-host", settings.storeWebHost, "The host of the store's web pages");
  app.add_option("--social-app-package", settings.socialAppPackage, "The package id of the social network's app");
  app.add_option("--social-link-scheme", settings.socialLinkScheme, "Its link scheme");
  app.add_option("--social-page-id", settings.socialPageId, "The game's page in it");
  app.add_option("--web-client-id", settings.webClientId, "The OAuth client id for sign-in");
}

}  // namespace

SettingsResult ReadSettings(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  Settings settings;
  // Set before the options are added, because capture_default_str() copies the current value into
  // the help text at that moment.
  settings.dataDir = DefaultDataDir();
  settings.galleryDir = DefaultGalleryDir();

  CLI::App app("Online mahjong for three players.", "tilehaven");
  app.footer("The settings file takes the same names without the dashes, one to a line: http-url = \"...\"");
  app.get_formatter()->column_width(44);
  app.set_version_flag("--version", Format("{0} {1}", PRODUCT_NAME, AppVersion()));
  // The file is not marked as required, so a player without one at the default place simply gets
  // the defaults.
  app.set_config("--config", (DefaultConfigDir() / "settings.toml").string(), "The settings file");
  // A misspelt key in the file is an error instead of being skipped unnoticed; the last handler
  // below rewords it.
  app.allow_config_extras(CLI::config_extras_mode::error);
  AddServer(app, settings);
  AddComputer(app, settings);
  AddServices(app, settings);

  try {
    // The parser takes its arguments from the back.
    app.parse(std::vector<std::string>(arguments.rbegin(), arguments.rend()));
    // Moved out only after parsing, when the options no longer write to it. The exit status keeps
    // its default of 0.
    return {.settings = std::move(settings)};
  } catch (const CLI::Success& request) {
    // Success is itself a kind of ParseError, so it has to be caught first, or --help would be
    // reported as a mistake. exit() prints the requested text to `out` and returns 0.
    return {.settings = std::nullopt, .exitStatus = app.exit(request, out, err)};
  } catch (const CLI::ParseError& error) {
    // The parser's own words for an unknown key would leave the player guessing.
    err << "tilehaven: " << Replace(error.what(), "INI was not able to parse", "The settings file has the unknown key")
        << "\nRun with --help to see the settings.\n";
    return {.settings = std::nullopt, .exitStatus = USAGE_ERROR};
  }
}

}  // namespace tilehaven::platform

namespace tilehaven {
INSTANTIATE_USE(platform::Settings);
}  // namespace tilehaven
