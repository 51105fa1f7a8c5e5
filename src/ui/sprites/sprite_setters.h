// Components that load a sprite by name, put it on their object and hold it until another takes its place.
//
// Asking again for the same names loads nothing: the sprite is applied again, and the callback that runs is the one
// of the request that loaded it. A load that fails leaves the sprite on show.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/content/load_handle.h"
#include "engine/scene/component.h"

namespace tilehaven::engine {
class Sprite;
}

namespace tilehaven::ui {

class SpriteSetter : public engine::Component {
  DECLARE_CLASS(SpriteSetter, engine::Component);

  // Not the destruction hook, which an object that was never active does not get.
  ~SpriteSetter() override;

 protected:
  void Request(std::string source, std::string name, Callback<> onSet);

  // Where the requested sprite lies; empty when there is none to load.
  virtual std::string Address() const;
  // Puts it on the object's image and sprite renderer.
  virtual void Show(const Shared<engine::Sprite>& sprite) const;

  std::string sourceName;  // Of a library or an atlas.
  std::string spriteName;

 private:
  using Load = engine::AssetLoad<engine::Sprite>;

  // Names stored in content load here; a request made before would only be repeated.
  void OnFirstRun() override {
    if (!previousNames) Request(sourceName, spriteName, nullptr);
  }
  void OnLoaded(const Load& load);
  void Apply() const;

  std::optional<std::pair<std::string, std::string>> previousNames;
  Load currentHandle;
  Load loadingHandle;
  Callback<> onSpriteSet;
};

class SetSpriteFromLibrary final : public SpriteSetter {
  DECLARE_CLASS(SetSpriteFromLibrary, SpriteSetter);

  void SetSprite(std::string library, std::string name, Callback<> onSet = nullptr) {
    Request(std::move(library), std::move(name), std::move(onSet));
  }
  const std::string& LibraryName() const { return sourceName; }
  const std::string& SpriteName() const { return spriteName; }
};

// For an image, or the main texture of a mesh.
class SetMaterialFromLibrary final : public SpriteSetter {
  DECLARE_CLASS(SetMaterialFromLibrary, SpriteSetter);

  void SetMaterial(std::string library, std::string name, Callback<> onSet = nullptr) {
    Request(std::move(library), std::move(name), std::move(onSet));
  }
  const std::string& LibraryName() const { return sourceName; }
  const std::string& MaterialName() const { return spriteName; }

 private:
  void Show(const Shared<engine::Sprite>& sprite) const override;
};

class SetSpriteFromAtlas final : public SpriteSetter {
  DECLARE_CLASS(SetSpriteFromAtlas, SpriteSetter);

  void SetSprite(std::string atlas, std::string name) { Request(std::move(atlas), std::move(name), nullptr); }

 private:
  std::string Address() const override { return sourceName + "[" + spriteName + "]"; }
};

}  // namespace tilehaven::ui
