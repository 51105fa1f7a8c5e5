// A named table of sprites by key. Templates carry only a library's name and a key; the picture is loaded when it is
// asked for. A library can be found by its name from its enabling to its disabling.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/asset_ref.h"

namespace tilehaven::engine {
class Sprite;
}

namespace tilehaven::ui {

using SpriteReference = engine::AssetRef<engine::Sprite>;

struct SpriteReferenceItem {
  DECLARE_STRUCT(SpriteReferenceItem);

  std::string Key;
  SpriteReference SpriteRef;
};

class SpriteLibrary final : public engine::Asset {
  DECLARE_CLASS(SpriteLibrary, engine::Asset);

  // Registers the label's libraries for the rest of the run. The callback runs whether or not they loaded.
  static void RegisterSpriteLibraries(std::string_view label, Callback<> onCompleted = nullptr);
  // Empty for a name that is not registered.
  static Handle<SpriteLibrary> GetLibrary(std::string_view name);

  // Through the object's SetSpriteFromLibrary or SetMaterialFromLibrary, which is added when it is missing.
  static void SetSpriteForSceneObject(Handle<engine::SceneObject> object, std::string libraryName,
                                      std::string spriteName, Callback<> onSpriteSet = nullptr);
  static void SetMaterialForSceneObject(Handle<engine::SceneObject> object, std::string libraryName,
                                        std::string spriteName, Callback<> onSpriteSet = nullptr);

  const std::string& LibraryName() const { return libraryName; }
  // Each key once, in the order of the entries. Empty unless the library has `isCacheNames`.
  const std::vector<std::string>& SpriteNames() const { return spriteNames; }
  // Counts the entries that were passed over too.
  int GetSpriteCount() const { return static_cast<int>(spriteList.size()); }
  // The default sprite for a key that the library lacks.
  SpriteReference GetSpriteReference(std::string_view spriteName) const;
  SpriteReference operator[](std::string_view spriteName) const { return GetSpriteReference(spriteName); }

  // Fetches the bundles of all its sprites ahead of use.
  void DownloadDependencies() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string libraryName;
  bool verbose = false;
  SpriteReference defaultSprite;
  std::vector<SpriteReferenceItem> spriteList;
  bool isCacheNames = false;

  std::vector<std::string> spriteNames;
  OrderedMap<std::string, SpriteReference> sprites;
};

}  // namespace tilehaven::ui
