/*
 * Fetches the player's name and picture from the social network, keeps both in one per-run
 * Profile, and shares pictures to the network's app. Both getters post the stored value if there
 * is one, and otherwise send a request whose answer is checked, stored and then handed on. A
 * failure reaches onError as text and leaves the stored value as it was.
 */
#include "services/social/facebook_utilities.h"

#include <algorithm>

#include "base/format.h"
#include "base/run_state.h"
#include "engine/render/sprite.h"
#include "model/codec/json_util.h"
#include "platform/device.h"
#include "platform/main_thread.h"
#include "platform/settings.h"
#include "platform/vendors/sign_in.h"
#include "services/device/picture_names.h"

namespace tilehaven::services::FacebookSDK {
namespace {

using engine::Sprite;
using platform::SocialAnswer;
using platform::SocialNetwork;

constexpr int PICTURE_SIDE = 128;

struct Profile {
  std::string profileName;
  Shared<Sprite> profilePicture;
};

struct NameAnswer {
  DECLARE_STRUCT(NameAnswer);
  std::optional<std::string> name;
};
DEFINE_CLASS(NameAnswer, "NameAnswer", FIELD(name));

// An Error from the parser becomes an empty optional, so the caller handles it together with an
// absent name.
std::optional<std::string> NameIn(const std::string& json) {
  try {
    return model::JsonUtil::FromJson<NameAnswer>(json).name;
  } catch (const Error&) {
    return std::nullopt;
  }
}

// Of a larger picture, the lower left corner.
Shared<Sprite> PictureIn(const std::string& encoded) {
  const auto whole = engine::Bitmap::Decode(encoded);
  engine::Bitmap corner(std::min(whole.Width(), PICTURE_SIDE), std::min(whole.Height(), PICTURE_SIDE));
  // A picture 200 wide and 160 high gives a 128 by 128 corner and top = 32, so rows 32 to 159 are
  // copied, each cut to its first 128 pixels. One of 100 by 100 gives top = 0 and is copied whole.
  const int top = whole.Height() - corner.Height();
  for (int y = 0; y < corner.Height(); ++y) {
    std::ranges::copy(whole.Row(top + y).first(corner.Width()), corner.Row(y).begin());
  }
  return MakeShared<Sprite>(std::move(corner));
}

const std::string& PackageName() { return Use<platform::Settings>().socialAppPackage; }

}  // namespace

void Utilities::GetProfileNameAsync(Callback<std::string> onComplete, Callback<std::string> onError,
                                    bool forceRetrieve) {
  const std::string& stored = PerRun<Profile>().profileName;
  // An empty name counts as not stored and is requested again. Posting, instead of calling
  // onComplete here, keeps the answer in a later frame for a known name too.
  if (!forceRetrieve && !stored.empty()) return platform::Post(onComplete, stored);
  const auto receive = [onComplete, onError](const SocialAnswer& answer) {
    if (!answer.error.empty()) return onError(answer.error);
    const std::optional<std::string> name = NameIn(answer.body);
    if (!name) return onError("Cannot find name");
    PerRun<Profile>().profileName = *name;
    onComplete(*name);
  };
  Use<SocialNetwork>().Get("me?fields=name", {NO_OWNER, receive});
}

void Utilities::GetProfilePictureAsync(Callback<Shared<Sprite>> onComplete, Callback<std::string> onError,
                                       bool forceRetrieve) {
  const Shared<Sprite>& stored = PerRun<Profile>().profilePicture;
  if (!forceRetrieve && stored) return platform::Post(onComplete, stored);
  const auto receive = [onComplete, onError](const SocialAnswer& answer) {
    if (!answer.error.empty()) return onError(answer.error);
    try {
      // PictureIn has to succeed before the assignment happens, so an answer that cannot be
      // decoded leaves the earlier picture in place.
      PerRun<Profile>().profilePicture = PictureIn(answer.body);
    } catch (const Error& error) {
      return onError(error.what());
    }
    onComplete(PerRun<Profile>().profilePicture);
  };
  Use<SocialNetwork>().Get("me/picture?type=square&height=128&width=128", {NO_OWNER, receive});
}

bool Utilities::IsFacebookAppInstalled() { return Use<platform::Device>().CanShareTo(PackageName()); }

void Utilities::ShareScreenshot(Callback<bool, std::optional<std::string>> callback,
                                const std::vector<Shared<Sprite>>& textures) {
  if (!Use<SocialNetwork>().IsLoggedIn() || !IsFacebookAppInstalled()) return callback(false, std::nullopt);
  auto& device = Use<platform::Device>();
  std::vector<platform::ImageFile> files;
  // The pictures are encoded before the device is asked to share them. An empty list still goes to
  // ShareImages, which then gets no files.
  for (const Shared<Sprite>& texture : textures) {
    files.push_back({PictureFileName(device.Info().productName, "png"), texture->Pixels().EncodePng()});
  }
  device.ShareImages(PackageName(), std::move(files), std::move(callback));
}

}  // namespace tilehaven::services::FacebookSDK
