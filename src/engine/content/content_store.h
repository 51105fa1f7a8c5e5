// Makes assets, templates and scenes of the entries of the index, at once, and keeps what it has made and parsed.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/bundle_shelf.h"
#include "engine/content/content_index.h"
#include "engine/content/load_handle.h"
#include "engine/content/loaders.h"
#include "engine/content/object_builder.h"

namespace tilehaven::engine {

class ContentStore {
 public:
  struct Found {
    const ContentEntry* entry;
    LoadedItem item;
  };

  ContentStore(ContentIndex& index, const BundleShelf& shelf) : index(index), shelf(shelf) {}

  // Runs the operation, and then enables the assets that it loaded. If it throws, they are dropped instead.
  void AllOrNothing(const std::function<void()>& operation);

  // These five throw. A Found is to be held or pinned in the AllOrNothing that loaded it.
  Found Load(std::string_view address, const ClassInfo& wanted);
  std::vector<Found> LoadAll(std::string_view label, const ClassInfo& wanted);
  LoadedItem Make(const XmlElement& element, const std::string& name);
  std::vector<Handle<SceneObject>> MakeScene(std::string_view address);
  // Makes it and lets go of it again.
  void Check(const ContentEntry& entry, const std::function<void(SceneObject&)>& inspect);

  // What an earlier Load of the address gave and pinned, as long as a Load would give it again. Null otherwise.
  const LoadedItem* FindPinned(std::string_view address, const ClassInfo& wanted) const;
  void NotePinned(std::string_view address, const ClassInfo& wanted, const Found& found);

  // A data asset is unloaded when nothing holds it any more, unless it is pinned.
  void Hold(const ContentEntry& entry) { ++stored.at(&entry).holders; }
  void Drop(const ContentEntry& entry);
  void Pin(const ContentEntry& entry) { stored.at(&entry).isPinned = true; }

 private:
  struct Stored {
    std::vector<LoadedItem> items;
    int holders = 0;
    bool isPinned = false;
    // Tells a remade entry from the one that was dropped before it.
    uint64_t serial = 0;
  };

  // The pinned item that an address gave as the first of its entries, for the same index and file loaders.
  struct KnownItem {
    const ClassInfo* wanted;
    const ContentEntry* entry;
    uint64_t serial;
    size_t item;
    size_t generation;
    size_t loaderCount;
  };
  struct ByText {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };

  ContentEntries Require(std::string_view address);
  std::optional<LoadedItem> LoadAs(const ContentEntry& entry, const ClassInfo& wanted);
  const Stored& LoadEntry(const ContentEntry& entry);
  std::vector<LoadedItem> MakeFromFile(const ContentEntry& entry);
  ContentFile FileOf(const ContentEntry& entry) const;
  XmlElement ElementOf(const ContentEntry& entry);
  TemplateSource SourceOf(std::string_view address, std::string_view elementName);
  TemplateFinder Finder();
  LoadedItem MakeOf(const ContentEntry& entry);
  // The recipe that an earlier build of the entry left, while what that build read gives the same now; or null.
  std::shared_ptr<const SceneRecipe> EarlierRecipe(const ContentEntry& entry, const XmlElement& element);
  // Runs the build with a finder that notes what it gives, and keeps the recipe that the build leaves for later.
  void Recorded(const ContentEntry& entry, const XmlElement& element, const std::shared_ptr<const SceneRecipe>& recipe,
                const std::function<void(const TemplateFinder&)>& build);

  ContentIndex& index;
  const BundleShelf& shelf;
  std::unordered_map<const ContentEntry*, Stored> stored;
  std::unordered_map<const ContentEntry*, XmlElement> parsed;
  std::unordered_map<std::string, std::vector<KnownItem>, ByText, std::equal_to<>> pinnedItems;
  uint64_t serials = 0;
  // A scene is built again from what its first build did, while the index and the classes stay as they were.
  struct KeptRecipe {
    size_t generation = 0;
    size_t classCount = 0;
    std::shared_ptr<const SceneRecipe> recipe;
  };
  std::unordered_map<const ContentEntry*, KeptRecipe> recipes;
  // Those that are being made, and those made but not yet enabled.
  ContentEntries underWay;
  ContentEntries fresh;
  int depth = 0;
};

}  // namespace tilehaven::engine
