/*
 * Turns a pair of names into an address, loads the sprite there and shows it on the renderers of
 * the object. Request starts the load, OnLoaded takes its result, and Apply shows it and runs the
 * callback. Subclasses vary the steps by overriding Address or Show. The loads are released when
 * they are replaced, when they fail or when the component is destroyed.
 */
#include "ui/sprites/sprite_setters.h"

#include "engine/canvas/image.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "ui/sprites/sprite_library.h"

namespace tilehaven::ui {

using namespace engine;

DEFINE_CLASS(SpriteSetter, "UIToolKit.SpriteSetter");
// The subclasses share sourceName and spriteName, but each gives them to content under its own
// field names.
DEFINE_CLASS(SetSpriteFromLibrary, "UIToolKit.SetSpriteFromLibrary", FIELD_AS(sourceName, "LibraryName"),
             FIELD_AS(spriteName, "SpriteName"));
DEFINE_CLASS(SetMaterialFromLibrary, "UIToolKit.SetMaterialFromLibrary", FIELD_AS(sourceName, "LibraryName"),
             FIELD_AS(spriteName, "MaterialName"));
DEFINE_CLASS(SetSpriteFromAtlas, "UIToolKit.SetSpriteFromAtlas", FIELD_AS(sourceName, "atlasName"), FIELD(spriteName));

SpriteSetter::~SpriteSetter() {
  loadingHandle.Release();
  currentHandle.Release();
}

void SpriteSetter::Request(std::string source, std::string name, Callback<> onSet) {
  sourceName = std::move(source);
  spriteName = std::move(name);
  const std::pair names(sourceName, spriteName);
  if (previousNames == names) {
    if (currentHandle.IsValid()) Apply();
    return;
  }

  onSpriteSet = std::move(onSet);
  const std::string address = Address();
  // Returns before previousNames is updated, so the same names can be asked for again once their
  // library is registered.
  if (address.empty()) return;
  loadingHandle.Release();
  loadingHandle = PerRun<Catalog>().Load<Sprite>(address).Then(this, &SpriteSetter::OnLoaded);
  previousNames = names;
}

std::string SpriteSetter::Address() const {
  const Handle<SpriteLibrary> library = SpriteLibrary::GetLibrary(sourceName);
  return library ? library->GetSpriteReference(spriteName).Address() : std::string();
}

void SpriteSetter::OnLoaded(const Load& load) {
  if (!load.IsValid()) return;
  // Cleared without a release, since the load is either released below or handed on to
  // currentHandle.
  loadingHandle = {};
  if (!load.Succeeded()) {
    load.Release();
    // Forgetting the names lets the same request load again instead of being taken for a repeat.
    previousNames.reset();
    return;
  }
  std::exchange(currentHandle, load).Release();
  Apply();
}

void SpriteSetter::Apply() const {
  Show(currentHandle.Result());
  onSpriteSet();
}

void SpriteSetter::Show(const Shared<Sprite>& sprite) const {
  if (const auto image = Get<Image>()) image->SetSprite(sprite);
  if (const auto renderer = Get<SpriteRenderer>()) renderer->SetSprite(sprite);
}

void SetMaterialFromLibrary::Show(const Shared<Sprite>& sprite) const {
  SpriteSetter::Show(sprite);
  if (const auto mesh = Get<MeshRenderer>()) mesh->SetMainTexture(sprite);
}

}  // namespace tilehaven::ui
