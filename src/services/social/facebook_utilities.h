// The player's profile on the social network, kept for the run once received, and sharing to its app. Whether anyone
// is signed in is `Use<platform::SocialNetwork>().IsLoggedIn()`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/shared.h"

namespace tilehaven::engine {
class Sprite;
}

namespace tilehaven::services::FacebookSDK {

class Utilities {
 public:
  // These two answer in a later frame.
  static void GetProfileNameAsync(Callback<std::string> onComplete, Callback<std::string> onError = {},
                                  bool forceRetrieve = false);
  static void GetProfilePictureAsync(Callback<Shared<engine::Sprite>> onComplete, Callback<std::string> onError = {},
                                     bool forceRetrieve = false);

  static bool IsFacebookAppInstalled();
  // Tells whether the pictures were shared, and to which app. Signed out or without the app, it says no at once.
  static void ShareScreenshot(Callback<bool, std::optional<std::string>> callback,
                              const std::vector<Shared<engine::Sprite>>& textures);
};

}  // namespace tilehaven::services::FacebookSDK
