/*
 * Shows an avatar on a target, either from the sprite library by id and level or from a web
 * address. A web picture comes from the cache if it is there; otherwise the target joins the list
 * of those waiting for the address, and a single routine downloads, shrinks and shows the picture
 * to all of them. SetAvatarImage first takes the target off every waiting list, so that the last
 * avatar asked for is the one that stays. The level tables are kept per run and filled when the
 * sprite library can be found.
 */
#include "views/badge/avatar_library.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/log.h"
#include "base/run_state.h"
#include "base/text.h"
#include "core/cosmetics/leveled_name.h"
#include "core/cosmetics/unequippable_customizables_map.h"
#include "engine/canvas/rectangle.h"
#include "engine/render/bitmap.h"
#include "engine/render/sprite_renderer.h"
#include "platform/net/http_client.h"
#include "ui/scene_object_extensions.h"
#include "ui/sprites/currency_type_to_currency_sprite.h"
#include "ui/sprites/sprite_library.h"
#include "ui/sprites/sprite_setters.h"

namespace tilehaven::views {

using namespace engine;

namespace {

const std::string& LibraryName() { return ui::CurrencyTypeToCurrencySprite::AvatarLibrary; }

struct AvatarTables {
  OrderedMap<std::string, int64_t> maxLevels;
  std::optional<std::vector<std::string>> unequippable;
};

// The scale that a sprite renderer had before a downloaded picture brought its own.
class OwnScale final : public Component {
  DECLARE_CLASS(OwnScale, Component);

  float pixelsPerUnit = 1;
};

DEFINE_CLASS(OwnScale, "AvatarLibrary.OwnScale", FIELD(pixelsPerUnit));

void ShowDownloaded(const ui::Node& target, const Shared<Sprite>& picture) {
  target.SetSpriteRendeOrImage(picture);
  const Handle<SpriteRenderer> renderer = target.Get<SpriteRenderer>();
  if (!renderer) return;
  // The renderer's own scale is stored only the first time. A second download would otherwise
  // store the scale that the first one set.
  if (!target.Get<OwnScale>()) target->Add<OwnScale>()->pixelsPerUnit = renderer->pixelsPerUnit;
  // A picture of 256 by 128 gets 128 / 32 = 4 pixels per unit, so its shorter side spans 32 units.
  renderer->pixelsPerUnit = std::min(picture->Width(), picture->Height()) / AvatarLibrary::DESIRED_SIZE;
}

// The longest side in pixels at which the targets show a picture.
int ShownSide(const std::vector<Handle<SceneObject>>& targets) {
  float side = 0;
  for (const Handle<SceneObject>& target : targets) {
    const Rectangle* area = target ? Rectangle::Of(*target) : nullptr;
    // A target that is gone is skipped, but a live one without a rectangle gives no size to go by,
    // so the upper limit is taken at once.
    if (target && !area) return AvatarLibrary::LARGEST_SHOWN;
    if (area) side = std::max({side, area->ScreenRect().width, area->ScreenRect().height});
  }
  return std::clamp(static_cast<int>(std::ceil(side)), AvatarLibrary::SMALLEST_SHOWN, AvatarLibrary::LARGEST_SHOWN);
}

// Each pixel is the mean of those that it covers, weighted by their alpha, so that no dark fringe grows around a
// transparent edge.
Bitmap Shrink(const Bitmap& picture, int longest) {
  const int side = std::max(picture.Width(), picture.Height());
  if (side <= longest) return picture;
  // The product is taken in 64 bits so that it cannot overflow. For a limit of 250, 1000 by 500
  // becomes 250 by 125. A side never falls to zero: 2000 by 2 with a limit of 512 gives a height
  // of 1.
  const auto scaled = [&](int length) { return std::max(1, static_cast<int>(int64_t{length} * longest / side)); };
  Bitmap shrunk(scaled(picture.Width()), scaled(picture.Height()));
  const auto from = [](int at, int length, int total) { return static_cast<int>(int64_t{at} * total / length); };
  for (int y = 0; y < shrunk.Height(); ++y) {
    const int top = from(y, shrunk.Height(), picture.Height());
    const int bottom = std::max(top + 1, from(y + 1, shrunk.Height(), picture.Height()));
    for (int x = 0; x < shrunk.Width(); ++x) {
      const int left = from(x, shrunk.Width(), picture.Width());
      const int right = std::max(left + 1, from(x + 1, shrunk.Width(), picture.Width()));
      uint64_t r = 0, g = 0, b = 0, a = 0;
      for (int row = top; row < bottom; ++row) {
        for (const Pixel& pixel : picture.Row(row).subspan(left, right - left)) {
          r += uint64_t{pixel.r} * pixel.a;
          g += uint64_t{pixel.g} * pixel.a;
          b += uint64_t{pixel.b} * pixel.a;
          a += pixel.a;
        }
      }
      const uint64_t count = static_cast<uint64_t>(bottom - top) * (right - left);
      // Half the divisor is added to round to the nearest value, and a fully transparent block
      // gives black instead of a division by zero. One opaque pixel with red 255 beside one
      // transparent pixel keeps red 255 and gets alpha (255 + 1) / 2 = 128.
      const auto mean = [&](uint64_t sum) { return static_cast<uint8_t>(a == 0 ? 0 : (sum + a / 2) / a); };
      shrunk.Row(y)[x] = {mean(r), mean(g), mean(b), static_cast<uint8_t>((a + count / 2) / count)};
    }
  }
  return shrunk;
}

void ShowFromLibrary(const ui::Node& target, const std::string& avatar, int64_t level) {
  // A downloaded picture may have changed the renderer's scale, which would draw the library's
  // sprite at the wrong size.
  if (const auto scale = target.Get<OwnScale>()) target.Get<SpriteRenderer>()->pixelsPerUnit = scale->pixelsPerUnit;

  // With pictures up to level 5, level 7 asks for "<id>_5". If the library has no sprite of that
  // name, or the level is below 1, the plain id is used.
  const std::string leveled = Format("{0}_{1}", avatar, std::min(level, AvatarLibrary::GetAvatarMaxLevel(avatar)));
  const Handle<ui::SpriteLibrary> library = ui::SpriteLibrary::GetLibrary(LibraryName());
  const bool hasLevel = level >= 1 && library && std::ranges::count(library->SpriteNames(), leveled) > 0;
  target.SetImageFromSpriteLibrary(LibraryName(), hasLevel ? leveled : avatar);
}

}  // namespace

bool IsWebAddress(std::string_view path) { return path.size() > 4 && path.starts_with("http"); }

DEFINE_CLASS(AvatarLibrary, "AvatarLibrary");

Handle<AvatarLibrary> AvatarLibrary::Instance() {
  if (!instance) {
    instance = SceneObject::Create("AvatarLibrary")->Add<AvatarLibrary>();
    instance->Owner().KeepAcrossScenes();
  }
  return instance;
}

void AvatarLibrary::SetAvatarImage(Handle<SceneObject> target, const std::string& path, int64_t level) {
  if (!target) return;
  AvatarLibrary& self = *Instance();
  // This comes before the choice between library and web, because a download still under way for
  // this target would otherwise draw over either. Targets that no longer exist are dropped on the
  // way.
  for (auto& [address, waiting] : self.LoadingSprites) {
    std::erase_if(waiting, [&](const Handle<SceneObject>& waiter) { return !waiter || waiter == target; });
  }
  if (!IsWebAddress(path)) return ShowFromLibrary(target, path, level);

  // It may still be loading the previous avatar, which would then cover this one.
  if (const auto setter = target->Get<ui::SetSpriteFromLibrary>()) setter->DestroyNow();
  if (const Shared<Sprite> picture = self.Cached(path)) return ShowDownloaded(target, picture);
  // The old picture is cleared, so that the target does not show the previous avatar while the new
  // one loads.
  ui::Node(target).SetSpriteRendeOrImage(nullptr);
  self.LoadWebTexture(path, target);
}

void AvatarLibrary::LoadWebTexture(const std::string& address, Handle<SceneObject> target) {
  // An address in the map is either loading or has failed, and then the target only joins the
  // list. The entry must exist before the routine starts, since Download looks it up.
  const bool loading = LoadingSprites.Contains(address);
  LoadingSprites[address].push_back(target);
  if (!loading) StartRoutine(Download(address));
}

// The address is taken by value, because the routine outlives the call that started it.
Routine AvatarLibrary::Download(std::string address) {
  // Each may bring a large body, and a server may name many addresses at once.
  co_await Until([this] { return downloading < DOWNLOADS_AT_ONCE; });
  ++downloading;
  const auto transfer = Use<platform::HttpClient>().Send(platform::HttpRequest::Get(address, DOWNLOAD_TIME));
  co_await Until([transfer] { return transfer->IsDone(); });
  // The slot is given back before the response is looked at, so that a failed transfer frees it
  // too.
  --downloading;
  const platform::HttpResponse& response = transfer->Response();
  if (!response.Succeeded()) {
    log::Info("{0}", response.error);
    co_return;
  }

  Shared<Sprite> picture;
  try {
    // The full picture lives only for as long as it takes to shrink it.
    picture = MakeShared<Sprite>(Shrink(Bitmap::Decode(response.body), ShownSide(LoadingSprites.At(address))));
  } catch (const Error& error) {
    log::Info("{0}", error.what());
    co_return;
  }
  for (const Handle<SceneObject>& target : LoadingSprites.At(address)) {
    if (target) ShowDownloaded(target, picture);
  }
  LoadingSprites.Remove(address);
  Cache(address, picture);
}

Shared<Sprite> AvatarLibrary::Cached(const std::string& address) {
  Shared<Sprite> picture = AvatarCache.ValueOr(address);
  // Storing the picture again moves it to the end, which marks it as just shown.
  if (picture) Cache(address, picture);
  return picture;
}

void AvatarLibrary::Cache(const std::string& address, Shared<Sprite> picture) {
  // Assigning to a key that is already there would leave it at its old place, so it is removed
  // first. The front is then the picture shown longest ago.
  AvatarCache.Remove(address);
  AvatarCache[address] = std::move(picture);
  // Those that still show it keep it; a later target downloads it again.
  while (AvatarCache.size() > CACHED_PICTURES) {
    // The key is copied, since removing the entry destroys the string that it refers to.
    const std::string oldest = AvatarCache.begin()->first;
    AvatarCache.Remove(oldest);
  }
}

const OrderedMap<std::string, int64_t>& AvatarLibrary::AvatarMaxLevels() {
  OrderedMap<std::string, int64_t>& levels = PerRun<AvatarTables>().maxLevels;
  const Handle<ui::SpriteLibrary> library = ui::SpriteLibrary::GetLibrary(LibraryName());
  // Without a library the table stays empty, and the next call tries again. Once it has entries it
  // is not built anew in this run.
  if (!levels.empty() || !library) return levels;

  for (const std::string& sprite : library->SpriteNames()) {
    const core::LeveledName name(sprite);
    if (const std::optional<int64_t> level = ParseInt(name.level)) {
      // Sprites "a_2" and "a_5" give "a" the level 5 in whichever order they come. A plain "a"
      // adds 0 only if "a" has no entry yet, and a numbered sprite raises that later.
      levels[name.id] = std::max(*level, levels.ValueOr(name.id, *level));
    } else if (!levels.Contains(sprite)) {
      levels[sprite] = 0;
    }
  }
  return levels;
}

std::vector<std::string> AvatarLibrary::UnequippableAvatars() {
  auto& avatars = PerRun<AvatarTables>().unequippable;
  const auto map = core::UnequippableCustomizablesMap::Current();
  // The map's list is taken over only while no list is set, so one given to SetUnequippableAvatars
  // wins, even an empty one. With neither at hand the result is empty and nothing is remembered.
  if (!avatars && map) avatars = map->unequippableAvatarsList;
  return avatars.value_or(std::vector<std::string>());
}

void AvatarLibrary::SetUnequippableAvatars(std::vector<std::string> avatars) {
  PerRun<AvatarTables>().unequippable = std::move(avatars);
}

}  // namespace tilehaven::views
