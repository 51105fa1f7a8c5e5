// Everything that is chosen at deployment or at start: addresses, folders, the window, and the endpoints, ids and
// credentials of outside services. An empty endpoint or id means that the service is not set up. The values come from
// a file and from the command line, which wins; the running client reads them as `Use<platform::Settings>()`.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tilehaven::platform {

struct Settings {
  // When set, they replace the addresses that the content gives for the environment.
  std::string httpUrl;
  std::string socketUrl;
  // "dev", "stg", "twin" or "prod"; empty leaves the choice to the content.
  std::string environment;
  std::string serverListUrl;
  // Certificates of the authorities that both clients trust, in PEM, in place of the system's. Empty keeps those.
  std::filesystem::path trustedRoots;

  // Empty leaves it to the application to find its default content.
  std::filesystem::path contentDir;
  // Preferences, the log and downloads.
  std::filesystem::path dataDir;
  std::filesystem::path galleryDir;

  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullScreen = false;
  // Draw and show every frame whole, sixty a second, though nothing changed: for comparison.
  bool redrawAlways = false;
  // Behave as a debug build: no analytics or crash reports, and test ad units.
  bool debug = false;

  // Base addresses of the country lookups, in the order in which they are tried.
  std::string geolocationUrl;
  std::string ipEchoUrl;
  std::string backupIpEchoUrl;
  std::string ipGeolocationUrl;

  // The key id and the secret must stay out of every log.
  std::string remoteLogUrl;
  std::string remoteLogRegion = "ap-southeast-1";
  std::string remoteLogAccessKeyId;
  std::string remoteLogSecretKey;

  std::string feedbackFormUrl;
  std::string supportAddress;
  std::string messengerPageUrl;
  // The ids of the players who may open the debug console.
  std::vector<std::string> debugConsolePlayers;

  std::string appStoreId;
  // Link schemes are given without "://".
  std::string storeLinkScheme;
  std::string storeWebHost;
  std::string socialAppPackage;
  std::string socialLinkScheme;
  std::string socialPageId;
  std::string webClientId;
};

struct SettingsResult {
  // Absent when the program should end at once with `exitStatus`: 0 after --help or --version, 2 after an error.
  std::optional<Settings> settings;
  int exitStatus = 0;
};

// Reads the arguments (without the program's name) and the settings file that --config names, or else the user's own
// if there is one. Help and version go to `out`, errors to `err`.
SettingsResult ReadSettings(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

}  // namespace tilehaven::platform
