/*
 * Starts catalogue loads for scene components and deals with their answers. InstantiateSceneObject
 * hands its load to ObjectAsyncOpReleaser along with the copy, while CatalogSprite keeps the load
 * of the sprite on show in lastHandle until another replaces it.
 */
#include "services/catalog/catalog_components.h"

#include "base/log.h"
#include "engine/render/sprite_renderer.h"
#include "services/catalog/load_failure.h"
#include "services/catalog/object_async_op_releaser.h"

namespace tilehaven::services {

DEFINE_CLASS(DownloadDependencies, "Nimbra.Catalog.Components.DownloadDependencies", FIELD(labelName));
DEFINE_CLASS(InstantiateSceneObject, "Nimbra.Catalog.Components.InstantiateSceneObject", FIELD(address), FIELD(verbose),
             METHOD(InstantiateSceneObjectFromAddress));
DEFINE_CLASS(CatalogSprite, "CatalogSprite", METHOD(LoadAsset), METHOD(ReleaseAsset));
DEFINE_CLASS(AvatarSpriteLibrary, "AvatarSpriteLibrary");

void DownloadDependencies::OnFirstRun() { PerRun<engine::Catalog>().DownloadDependencies(labelName); }

void InstantiateSceneObject::SetTemplateAddress(engine::TemplateRef newAddress, bool alsoInstantiate) {
  address = std::move(newAddress);
  if (alsoInstantiate) InstantiateSceneObjectFromAddress();
}

void InstantiateSceneObject::InstantiateSceneObjectFromAddress() {
  // Lets the component run first with no address and be given one later through
  // SetTemplateAddress.
  if (!address) return;
  // The address is captured now because SetTemplateAddress may change the member during the load,
  // and the error must name what was asked for.
  address.Load().Then(this, [this, key = address.Address()](const auto& load) {
    if (load.Succeeded()) {
      const Handle<engine::SceneObject> copy = ObjectAsyncOpReleaser::CopyHolding(load);
      if (verbose) log::Info("SceneObject {0} instantiated", copy->Name());
    } else if (verbose) {
      log::Error("{0} ({1})", LoadFailure::Of(load).Describe("SceneObject " + key), Owner().Path());
    }
  });
}

void CatalogSprite::LoadAsset(const std::string& spritename) {
  lastLoadedName = spritename;
  PerRun<engine::Catalog>().Load<engine::Sprite>(spritename).Then(this, &CatalogSprite::Show);
}

void CatalogSprite::Show(const engine::AssetLoad<engine::Sprite>& load) {
  // The sprite on show and its load stay in place after a failure, though lastLoadedName already
  // holds the new name.
  if (!load.Result()) return log::Error("Unable to load Catalog Sprite: {0}", lastLoadedName);
  ReleaseAsset();
  lastHandle = load;
  Get<engine::SpriteRenderer>()->SetSprite(load.Result());
}

}  // namespace tilehaven::services
