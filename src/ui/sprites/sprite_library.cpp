/*
 * Keeps a table of the enabled sprite libraries by name and answers lookups of a key within one of
 * them. RegisterSpriteLibraries loads a label's libraries and clones them; OnEnable builds a
 * library's key map and enters it in the table, and OnDisable takes it out again. The static
 * setters pass a library name and a key on to a component of the object, which does the loading.
 */
#include "ui/sprites/sprite_library.h"

#include "base/log.h"
#include "base/run_state.h"
#include "ui/sprites/sprite_setters.h"

namespace tilehaven::ui {

using namespace engine;

namespace {

struct AllLibraries : OrderedMap<std::string, Handle<SpriteLibrary>> {};

}  // namespace

DEFINE_CLASS(SpriteReferenceItem, "UIToolKit.SpriteReferenceItem", FIELD(Key), FIELD(SpriteRef));
DEFINE_CLASS(SpriteLibrary, "UIToolKit.SpriteLibrary", FIELD(libraryName), FIELD(verbose), FIELD(defaultSprite),
             FIELD(spriteList), FIELD(isCacheNames));

void SpriteLibrary::RegisterSpriteLibraries(std::string_view label, Callback<> onCompleted) {
  PerRun<Catalog>().LoadAll<SpriteLibrary>(label).Then(NO_OWNER, [onCompleted](const LabelLoad<SpriteLibrary>& load) {
    // The copies take the place of the originals, which are unloaded with the request.
    for (const Shared<SpriteLibrary>& library : load.Result()) PerRun<Catalog>().Clone(library)->DownloadDependencies();
    // Comes after the loop, because the clones are made from what this request holds.
    load.Release();
    onCompleted();
  });
}

Handle<SpriteLibrary> SpriteLibrary::GetLibrary(std::string_view name) {
  return name.empty() ? nullptr : PerRun<AllLibraries>().ValueOr(name);
}

void SpriteLibrary::SetSpriteForSceneObject(Handle<SceneObject> object, std::string libraryName, std::string spriteName,
                                            Callback<> onSpriteSet) {
  if (!object) return;
  object->GetOrAdd<SetSpriteFromLibrary>()->SetSprite(std::move(libraryName), std::move(spriteName),
                                                      std::move(onSpriteSet));
}

void SpriteLibrary::SetMaterialForSceneObject(Handle<SceneObject> object, std::string libraryName,
                                              std::string spriteName, Callback<> onSpriteSet) {
  if (!object) return;
  object->GetOrAdd<SetMaterialFromLibrary>()->SetMaterial(std::move(libraryName), std::move(spriteName),
                                                          std::move(onSpriteSet));
}

SpriteReference SpriteLibrary::GetSpriteReference(std::string_view spriteName) const {
  // With verbose off, a miss is silent and gives defaultSprite, which may itself be unset.
  if (const SpriteReference* reference = sprites.Find(spriteName)) return *reference;
  if (verbose) log::Info("SpriteLibrary {0} cannot get sprite reference {1}", libraryName, spriteName);
  return defaultSprite;
}

void SpriteLibrary::DownloadDependencies() const {
  // Goes through the raw entries and not the key map, so a sprite whose key is empty or repeated
  // is fetched too. The default sprite is not.
  for (const SpriteReferenceItem& item : spriteList) {
    if (item.SpriteRef) PerRun<Catalog>().DownloadDependencies(item.SpriteRef.Address());
  }
}

void SpriteLibrary::OnEnable() {
  if (verbose) log::Info("SpriteLibrary {0} registered", libraryName);
  for (const SpriteReferenceItem& item : spriteList) {
    // A later entry with the same key replaces the earlier reference. Two entries for one key thus
    // give one name in spriteNames, while GetSpriteCount still says 2.
    if (!item.Key.empty() && item.SpriteRef) sprites[item.Key] = item.SpriteRef;
  }
  spriteNames = isCacheNames ? sprites.Keys() : std::vector<std::string>();
  // A library enabled under a name already in use takes that name over.
  PerRun<AllLibraries>()[libraryName] = this;
}

void SpriteLibrary::OnDisable() {
  AllLibraries* libraries = TryUse<AllLibraries>();
  // Only the library that holds the name may remove it. Without the comparison, disabling one that
  // had been replaced would unregister its successor.
  if (libraries && libraries->ValueOr(libraryName).Get() == this) {
    libraries->Remove(libraryName);
    if (verbose) log::Info("SpriteLibrary {0} unregistered", libraryName);
  }
  if (verbose) log::Info("SpriteLibrary {0} destroyed", libraryName);
}

}  // namespace tilehaven::ui
