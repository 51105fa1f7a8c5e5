// Components through which a scene loads from the catalogue without a graph.
#pragma once

#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"

namespace tilehaven::engine {
class Sprite;
}

namespace tilehaven::services {

// Starts downloading the bundles of a label.
class DownloadDependencies final : public engine::Component {
  DECLARE_CLASS(DownloadDependencies, engine::Component);

  std::string labelName;

 private:
  void OnFirstRun() override;
};

// Copies a template to the scene's root.
class InstantiateSceneObject final : public engine::Component {
  DECLARE_CLASS(InstantiateSceneObject, engine::Component);

  void SetTemplateAddress(engine::TemplateRef newAddress, bool alsoInstantiate);
  void InstantiateSceneObjectFromAddress();

  engine::TemplateRef address;
  bool verbose = false;

 private:
  void OnFirstRun() override { InstantiateSceneObjectFromAddress(); }
};

// Shows a sprite, loaded by address, on its object's sprite renderer.
class CatalogSprite final : public engine::Component {
  DECLARE_CLASS(CatalogSprite, engine::Component);

  void LoadAsset(const std::string& spritename);
  void ReleaseAsset() { std::exchange(lastHandle, {}).Release(); }

  const engine::LoadHandle& LastHandle() const { return lastHandle; }
  const std::string& LastLoadedName() const { return lastLoadedName; }

 private:
  void OnDestroy() override { ReleaseAsset(); }
  void Show(const engine::AssetLoad<engine::Sprite>& load);

  engine::LoadHandle lastHandle;
  std::string lastLoadedName;
};

class AvatarSpriteLibrary final : public engine::Component {
  DECLARE_CLASS(AvatarSpriteLibrary, engine::Component);
};

}  // namespace tilehaven::services
