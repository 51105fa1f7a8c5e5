/*
 * Lets content fetch and register the sprite libraries of a label, and start fetching the sprites
 * of one registered library by name. Both actions do their work on entry through SpriteLibrary's
 * static methods. RegisterSprites adds them to the registries, together with the library asset and
 * the setter components.
 */
#include "ui/sprites/register.h"

#include "engine/graph/action.h"
#include "engine/registries.h"
#include "ui/sprites/sprite_library.h"
#include "ui/sprites/sprite_setters.h"

namespace tilehaven::ui {

using namespace engine;

namespace {

class RegisterSpriteLibraries final : public Action {
  DECLARE_CLASS(RegisterSpriteLibraries, Action);

  std::string label;
  bool warmup = false;  // Makes no difference: every library fetches its sprites ahead.
  bool waiUntilLoaded = false;

 private:
  void OnEnter() override {
    // Finishes at once unless there is a load to wait for; in that case FinishLater is handed over
    // as the load's callback. An empty label starts no load, so it must finish here even when
    // waiUntilLoaded is set.
    if (label.empty() || !waiUntilLoaded) Finish();
    if (!label.empty()) SpriteLibrary::RegisterSpriteLibraries(label, waiUntilLoaded ? FinishLater() : nullptr);
  }
};

class DownloadAllSprites final : public Action {
  DECLARE_CLASS(DownloadAllSprites, Action);

  std::string libraryName;

 private:
  void OnEnter() override {
    if (const auto library = SpriteLibrary::GetLibrary(libraryName)) library->DownloadDependencies();
    Finish();
  }
};

DEFINE_CLASS(RegisterSpriteLibraries, "UIToolKit.Actions.RegisterSpriteLibraries", FIELD(label), FIELD(warmup),
             FIELD(waiUntilLoaded));
DEFINE_CLASS(DownloadAllSprites, "UIToolKit.Actions.DownloadAllSprites", FIELD(libraryName));

}  // namespace

void RegisterSprites(Registries& registries) {
  registries.assets.Add<SpriteLibrary>();
  registries.components.Add<SetSpriteFromLibrary, SetMaterialFromLibrary, SetSpriteFromAtlas>();
  registries.actions.Add<RegisterSpriteLibraries, DownloadAllSprites>();
}

}  // namespace tilehaven::ui
