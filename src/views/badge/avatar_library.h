// Draws every avatar. An avatar is an id, whose pictures "<id>_<level>" lie in a sprite library, or a web address,
// which is downloaded once and kept while it is among the most recently shown. The server names the addresses, so
// a picture is kept at the size at which it is shown, and only so many are kept or downloaded at once.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "engine/scene/component.h"

namespace tilehaven::engine {
class Sprite;
}

namespace tilehaven::views {

// The id of the owned avatar that stands for the social network's picture.
inline constexpr std::string_view WEB_AVATAR = "fb";

// Longer than "http" and starting with it: "http" alone is an avatar's id.
bool IsWebAddress(std::string_view path);

class AvatarLibrary final : public engine::Component {
  DECLARE_CLASS(AvatarLibrary, engine::Component);

  // In world units: the shorter side of a downloaded picture, on a sprite renderer that has no size of its own.
  static constexpr float DESIRED_SIZE = 32;
  // Downloaded pictures kept, the least recently shown going first.
  static constexpr size_t CACHED_PICTURES = 32;
  // In pixels: the longest side of a downloaded picture is cut to the longest at which a target shows it, within
  // these, or to the largest on a target without a size of its own.
  static constexpr int SMALLEST_SHOWN = 64;
  static constexpr int LARGEST_SHOWN = 512;
  static constexpr int DOWNLOADS_AT_ONCE = 4;
  static constexpr std::chrono::seconds DOWNLOAD_TIME{20};

  // Made on first need, and kept across scenes.
  static Handle<AvatarLibrary> Instance();

  // Onto the target's image or sprite renderer. The level is cut to the avatar's highest.
  static void SetAvatarImage(Handle<engine::SceneObject> target, const std::string& path, int64_t level);

  // As far as there are pictures; 0 for an avatar that has only one without a level.
  static const OrderedMap<std::string, int64_t>& AvatarMaxLevels();
  static int64_t GetAvatarMaxLevel(std::string_view avatar) { return AvatarMaxLevels().ValueOr(avatar, 1); }

  static std::vector<std::string> UnequippableAvatars();
  static void SetUnequippableAvatars(std::vector<std::string> avatars);

 private:
  void LoadWebTexture(const std::string& address, Handle<engine::SceneObject> target);
  engine::Routine Download(std::string address);
  Shared<engine::Sprite> Cached(const std::string& address);
  void Cache(const std::string& address, Shared<engine::Sprite> picture);

  static inline Handle<AvatarLibrary> instance;

  // The most recently shown last.
  OrderedMap<std::string, Shared<engine::Sprite>> AvatarCache;
  int downloading = 0;
  // Who waits for each address. One that failed stays here, so that it is not asked for again.
  OrderedMap<std::string, std::vector<Handle<engine::SceneObject>>> LoadingSprites;
};

}  // namespace tilehaven::views
