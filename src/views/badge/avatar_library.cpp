#include "views/badge/avatar_library.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "base/run_state.h"
#include "base/text.h"
#include "core/cosmetics/leveled_name.h"
#include "core/cosmetics/unequippable_customizables_map.h"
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
  if (!target.Get<OwnScale>()) target->Add<OwnScale>()->pixelsPerUnit = renderer->pixelsPerUnit;
  renderer->pixelsPerUnit = std::min(picture->Width(), picture->Height()) / AvatarLibrary::DESIRED_SIZE;
}

void ShowFromLibrary(const ui::Node& target, const std::string& avatar, int64_t level) {
  if (const auto scale = target.Get<OwnScale>()) target.Get<SpriteRenderer>()->pixelsPerUnit = scale->pixelsPerUnit;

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
  for (auto& [address, waiting] : self.LoadingSprites) {
    std::erase_if(waiting, [&](const Handle<SceneObject>& waiter) { return !waiter || waiter == target; });
  }
  if (!IsWebAddress(path)) return ShowFromLibrary(target, path, level);

  // It may still be loading the previous avatar, which would then cover this one.
  if (const auto setter = target->Get<ui::SetSpriteFromLibrary>()) setter->DestroyNow();
  if (const Shared<Sprite> picture = self.AvatarCache.ValueOr(path)) return ShowDownloaded(target, picture);
  ui::Node(target).SetSpriteRendeOrImage(nullptr);
  self.LoadWebTexture(path, target);
}

void AvatarLibrary::LoadWebTexture(const std::string& address, Handle<SceneObject> target) {
  const bool loading = LoadingSprites.Contains(address);
  LoadingSprites[address].push_back(target);
  if (!loading) StartRoutine(Download(address));
}

Routine AvatarLibrary::Download(std::string address) {
  const auto transfer = Use<platform::HttpClient>().Send(platform::HttpRequest::Get(address));
  co_await Until([transfer] { return transfer->IsDone(); });
  const platform::HttpResponse& response = transfer->Response();
  if (!response.Succeeded()) {
    log::Info("{0}", response.error);
    co_return;
  }

  Shared<Sprite> picture;
  try {
    picture = Sprite::Decode(response.body);
  } catch (const Error& error) {
    log::Info("{0}", error.what());
    co_return;
  }
  for (const Handle<SceneObject>& target : LoadingSprites.At(address)) {
    if (target) ShowDownloaded(target, picture);
  }
  LoadingSprites.Remove(address);
  AvatarCache[address] = picture;
}

const OrderedMap<std::string, int64_t>& AvatarLibrary::AvatarMaxLevels() {
  OrderedMap<std::string, int64_t>& levels = PerRun<AvatarTables>().maxLevels;
  const Handle<ui::SpriteLibrary> library = ui::SpriteLibrary::GetLibrary(LibraryName());
  if (!levels.empty() || !library) return levels;

  for (const std::string& sprite : library->SpriteNames()) {
    const core::LeveledName name(sprite);
    if (const std::optional<int64_t> level = ParseInt(name.level)) {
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
  if (!avatars && map) avatars = map->unequippableAvatarsList;
  return avatars.value_or(std::vector<std::string>());
}

void AvatarLibrary::SetUnequippableAvatars(std::vector<std::string> avatars) {
  PerRun<AvatarTables>().unequippable = std::move(avatars);
}

}  // namespace tilehaven::views
