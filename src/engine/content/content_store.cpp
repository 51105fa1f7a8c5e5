/*
 * Turns entries of the index into assets, templates and scenes. A load goes from an address or a
 * label through LoadAs, which passes over entries of the wrong class, to LoadEntry, which makes an
 * entry unless it is already stored. XML entries made that way wait in fresh until the outermost
 * AllOrNothing enables them, or a failure takes them back, so loads belong inside one. Hold and
 * Drop count the holders, and an unpinned entry goes when the count runs out. Templates and scenes
 * are built through recipes, which a table shared by the whole process keeps for later stores.
 */
#include "engine/content/content_store.h"

#include <algorithm>
#include <mutex>

#include "base/format.h"
#include "base/run_state_fwd.h"
#include "engine/content/field_reader.h"
#include "engine/registries.h"

namespace tilehaven::engine {
namespace {

// The limit on entries being made inside one another: 32 may be under way, and a 33rd throws.
constexpr size_t LONGEST_CHAIN = 32;
constexpr std::string_view TEMPLATE = "Template";
constexpr std::string_view SCENE = "Scene";

// Whether it is worth making an element of that name. An unknown one is, since making it reports the fault.
bool MayBe(std::string_view elementName, const ClassInfo& wanted) {
  // A scene is never a loaded item; MakeScene builds it anew at each call.
  if (elementName == SCENE) return false;
  const ClassInfo* info = &SceneObject::Class();
  if (elementName != TEMPLATE) info = FindAssetClass(elementName);
  return !info || info->IsA(wanted);
}

void Enable(const LoadedItem& item) {
  if (item.asset) Guard("enabling " + item.asset->Name(), [&] { item.asset->OnEnable(); });
}

// With is_transparent here and std::equal_to<> in the map, find takes a string_view without making
// a string of it.
struct ByText {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

// The recipe of a scene or a template from an earlier start of the application, with what its build read: the
// element, the template that each address gave, and the classes. Files read again with the same text give the same
// elements.
struct EarlierBuild {
  XmlElement element;
  std::unordered_map<std::string, TemplateSource, ByText, std::equal_to<>> templates;
  std::vector<const ClassInfo*> classes;
  const ClassInfo* implicitComponent = nullptr;
  std::shared_ptr<const SceneRecipe> recipe;
};

// Shared by all stores of the process, so the map is touched only under the mutex. The builds are
// const once they are in it, and a reader that has copied the pointer may go on without the lock.
struct EarlierBuilds {
  std::mutex mutex;
  std::unordered_map<std::string, std::shared_ptr<const EarlierBuild>> byEntry;
};

EarlierBuilds& Earlier() {
  static EarlierBuilds kept;
  return kept;
}

// Text rather than the entry's pointer, since another index has other entries. The children of one
// <Assets> file share its path, so the address is needed to tell them apart.
std::string KeyOf(const ContentEntry& entry) { return entry.path + '\n' + entry.address; }

}  // namespace

platform::SharedBytes ContentFile::Read() const {
  std::optional<platform::SharedBytes> bytes = source(path);
  if (!bytes) throw Error(path + " cannot be read");
  return std::move(*bytes);
}

// Swaps the last extension for the given one, which brings its own dot: "a/tree.png" with ".xml"
// asks for "a/tree.xml". Unlike Read, it returns nothing when there is no such file.
std::optional<platform::SharedBytes> ContentFile::ReadBeside(std::string_view extension) const {
  return source(path.substr(0, path.rfind('.')).append(extension));
}

void ContentStore::AllOrNothing(const std::function<void()>& operation) {
  // Calls nest, and a failure takes back only what was loaded since its own start. With 3 entries
  // in fresh at the start and 5 at the throw, the last 2 go and the outer call keeps its 3.
  const size_t earlier = fresh.size();
  ++depth;
  try {
    operation();
  } catch (...) {
    --depth;
    // Newest first: an entry joins fresh after those it loaded while being made, so it goes before
    // what it needs. OnDisable is not called, as OnEnable has not run for these yet. Only XML
    // entries are in fresh, and they have exactly one item, hence front().
    for (; fresh.size() > earlier; fresh.pop_back()) {
      if (const Handle<SceneObject> object = stored.at(fresh.back()).items.front().object) object->DestroyNow();
      stored.erase(fresh.back());
    }
    throw;
  }
  // An inner call leaves its entries in fresh, because the outer operation may still fail and take
  // them back too.
  if (--depth > 0) return;
  // A hook may load and release too.
  std::vector<LoadedItem> items;
  // fresh is emptied and the items are copied before the first hook runs. A load in a hook then
  // starts with a list of its own, and a release in a hook cannot pull an item out of this loop.
  for (const ContentEntry* entry : std::exchange(fresh, {})) items.push_back(stored.at(entry).items.front());
  for (const LoadedItem& item : items) Enable(item);
}

ContentEntries ContentStore::Require(std::string_view address) {
  ContentEntries entries = index.AtAddress(address);
  if (entries.empty()) throw Error(Format("unknown address \"{0}\"", address));
  return entries;
}

ContentStore::Found ContentStore::Load(std::string_view address, const ClassInfo& wanted) {
  // Several entries may share the address; the first that gives the wanted class wins. An entry
  // that throws ends the search.
  for (const ContentEntry* entry : Require(address)) {
    if (std::optional<LoadedItem> item = LoadAs(*entry, wanted)) return {entry, std::move(*item)};
  }
  throw Error(
      Format("\"{0}\" is not a {1}", address, &wanted == &SceneObject::Class() ? "template" : wanted.ShortName()));
}

std::vector<ContentStore::Found> ContentStore::LoadAll(std::string_view label, const ClassInfo& wanted) {
  const ContentEntries entries = index.WithLabel(label);
  if (entries.empty()) throw Error(Format("unknown label \"{0}\"", label));
  std::vector<Found> found;
  for (const ContentEntry* entry : entries) {
    if (std::optional<LoadedItem> item = LoadAs(*entry, wanted)) found.push_back({entry, std::move(*item)});
  }
  return found;
}

std::optional<LoadedItem> ContentStore::LoadAs(const ContentEntry& entry, const ClassInfo& wanted) {
  // Rules out the wrong class by the element's name, before anything is made. An entry already
  // stored skips this, as its items can be asked directly.
  if (entry.IsXml() && !stored.contains(&entry)) {
    const std::string_view name = entry.element.empty() ? ElementOf(entry).Name() : entry.element;
    if (!MayBe(name, wanted)) return std::nullopt;
  }
  for (const LoadedItem& item : LoadEntry(entry).items) {
    if ((item.asset ? item.asset->GetClass() : SceneObject::Class()).IsA(wanted)) return item;
  }
  return std::nullopt;
}

const ContentStore::Stored& ContentStore::LoadEntry(const ContentEntry& entry) {
  if (const auto known = stored.find(&entry); known != stored.end()) return known->second;
  // If A needs B and B needs A, underWay holds A and B when A is asked for again. Without this the
  // two would recurse until the chain limit, and the error would not name the culprit.
  if (std::ranges::find(underWay, &entry) != underWay.end()) {
    throw Error(Format("\"{0}\" needs itself in order to load", entry.address));
  }
  if (underWay.size() == LONGEST_CHAIN) throw Error("the chain of assets that need each other is too long");

  Stored made;
  underWay.push_back(&entry);
  try {
    made.items = entry.IsXml() ? std::vector{MakeOf(entry)} : MakeFromFile(entry);
  } catch (...) {
    underWay.pop_back();
    throw;
  }
  underWay.pop_back();

  // Only a data asset from XML that is not resident starts unpinned. The order of the tests
  // matters: a file loader may give no items, and front() is reached only for XML, which has one.
  made.isPinned = entry.resident || !entry.IsXml() || made.items.front().object;
  made.serial = ++serials;
  // Comes after the making, so that whatever this entry loaded on the way stands before it.
  if (entry.IsXml()) fresh.push_back(&entry);
  return stored[&entry] = std::move(made);
}

const LoadedItem* ContentStore::FindPinned(std::string_view address, const ClassInfo& wanted) const {
  const auto known = pinnedItems.find(address);
  if (known == pinnedItems.end()) return nullptr;
  for (const KnownItem& item : known->second) {
    if (item.wanted != &wanted) continue;
    // Another file, alias or loader may change what the address stands for.
    if (item.generation != index.Generation() || item.loaderCount != PerRun<Registries>().loaders.files.size()) break;
    // The serial catches an entry that was taken back and made again since it was noted. The
    // pointer returned leads into stored and holds only as long as the entry stays there.
    const auto held = stored.find(item.entry);
    if (held == stored.end() || held->second.serial != item.serial || !held->second.isPinned) break;
    return &held->second.items[item.item];
  }
  return nullptr;
}

void ContentStore::NotePinned(std::string_view address, const ClassInfo& wanted, const Found& found) {
  // Entries before it would be asked again.
  if (index.AtAddress(address).front() != found.entry) return;
  const Stored& held = stored.at(found.entry);
  // A file may give several items, so the position of the one found is kept, not just its entry.
  const auto item = std::ranges::find_if(held.items, [&](const LoadedItem& each) {
    return each.asset == found.item.asset && each.object.Get() == found.item.object.Get();
  });
  if (item == held.items.end()) return;
  std::vector<KnownItem>& known = pinnedItems[std::string(address)];
  // Leaves at most one note for each wanted class, which is why FindPinned may stop at the first
  // that matches.
  std::erase_if(known, [&](const KnownItem& each) { return each.wanted == &wanted; });
  known.push_back({.wanted = &wanted,
                   .entry = found.entry,
                   .serial = held.serial,
                   .item = static_cast<size_t>(item - held.items.begin()),
                   .generation = index.Generation(),
                   .loaderCount = PerRun<Registries>().loaders.files.size()});
}

LoadedItem ContentStore::MakeOf(const ContentEntry& entry) {
  const XmlElement element = ElementOf(entry);
  if (element.Name() != TEMPLATE && element.Name() != "Object") return Make(element, entry.Name());
  // Each start of the application builds the same templates from the same files.
  std::shared_ptr<const SceneRecipe> recipe = EarlierRecipe(entry, element);
  // EarlierRecipe has already compared all the templates that the recipe was built with, so the
  // plain finder will do and nothing is recorded again.
  if (recipe) return {nullptr, BuildTemplate({element, entry.Name()}, Finder(), &recipe)};
  Handle<SceneObject> object;
  Recorded(entry, element, recipe,
           [&](const TemplateFinder& finder) { object = BuildTemplate({element, entry.Name()}, finder, &recipe); });
  return {nullptr, object};
}

LoadedItem ContentStore::Make(const XmlElement& element, const std::string& name) {
  if (element.Name() == TEMPLATE || element.Name() == "Object") {
    return {nullptr, BuildTemplate({element, name}, Finder())};
  }
  const ClassInfo* info = element.Blame([&] { return FindAssetClass(element.Name()); });
  if (!info) element.Fail(Format("unknown asset class \"{0}\"", element.Name()));
  const Shared<Asset> asset = FieldReader().ReadAsset(element, *info, {"address", "labels", "resident"});
  // A name that the element gave itself wins over the one from the address.
  if (asset->Name().empty()) asset->SetName(name);
  return {asset, nullptr};
}

std::vector<LoadedItem> ContentStore::MakeFromFile(const ContentEntry& entry) {
  const Loaders::FileLoader& load = PerRun<Registries>().loaders.files.at(std::string(entry.Extension()));
  std::vector<LoadedItem> items;
  try {
    for (const Shared<Asset>& asset : load(FileOf(entry))) {
      if (asset->Name().empty()) asset->SetName(entry.Name());
      // Enabled at once, as these entries never enter fresh. They stay loaded even if the
      // operation around them fails.
      Enable(items.emplace_back(asset, nullptr));
    }
  } catch (const std::exception& error) {
    throw Error(Format("{0}: {1}", entry.path, error.what()));
  }
  return items;
}

std::vector<Handle<SceneObject>> ContentStore::MakeScene(std::string_view address) {
  const TemplateSource source = SourceOf(address, SCENE);
  const size_t classCount = PerRun<Registries>().components.All().size();
  const ContentEntry& entry = *Require(address).front();
  // The reference stays good while the build runs, since an unordered_map does not move its
  // elements when it grows.
  KeptRecipe& kept = recipes[&entry];
  if (kept.generation != index.Generation() || kept.classCount != classCount) {
    kept = {.generation = index.Generation(), .classCount = classCount, .recipe = EarlierRecipe(entry, source.element)};
  }
  if (kept.recipe) return BuildScene(source.element, Finder(), &kept.recipe);

  // Each start of the application builds the same scenes from the same files.
  std::vector<Handle<SceneObject>> roots;
  Recorded(entry, source.element, kept.recipe,
           [&](const TemplateFinder& finder) { roots = BuildScene(source.element, finder, &kept.recipe); });
  return roots;
}

// The recipe is taken by reference because the build fills it in: it is null on entry and is
// looked at only after the build.
void ContentStore::Recorded(const ContentEntry& entry, const XmlElement& element,
                            const std::shared_ptr<const SceneRecipe>& recipe,
                            const std::function<void(const TemplateFinder&)>& build) {
  auto earlier = std::make_shared<EarlierBuild>(EarlierBuild{.element = element});
  build([&](std::string_view name) {
    // A template is included many times a build, and gives the same each time.
    if (const auto known = earlier->templates.find(name); known != earlier->templates.end()) return known->second;
    return earlier->templates.emplace(name, SourceOf(name, TEMPLATE)).first->second;
  });
  if (!recipe) return;
  const Registries& registries = PerRun<Registries>();
  earlier->classes = registries.components.All();
  earlier->implicitComponent = registries.loaders.implicitComponent;
  earlier->recipe = recipe;
  EarlierBuilds& builds = Earlier();
  const std::lock_guard lock(builds.mutex);
  builds.byEntry[KeyOf(entry)] = std::move(earlier);
}

std::shared_ptr<const SceneRecipe> ContentStore::EarlierRecipe(const ContentEntry& entry, const XmlElement& element) {
  std::shared_ptr<const EarlierBuild> earlier;
  {
    EarlierBuilds& builds = Earlier();
    const std::lock_guard lock(builds.mutex);
    const auto known = builds.byEntry.find(KeyOf(entry));
    if (known == builds.byEntry.end()) return nullptr;
    // Copying the pointer keeps the build alive if another store replaces it, and lets the slow
    // comparison below run without the lock.
    earlier = known->second;
  }
  const Registries& registries = PerRun<Registries>();
  if (!earlier->element.IsSameNode(element) || earlier->implicitComponent != registries.loaders.implicitComponent ||
      earlier->classes != registries.components.All()) {
    return nullptr;
  }
  // One template that now gives another element or name is enough to refuse the recipe. SourceOf
  // throws if the address is gone or no longer leads to a template.
  for (const auto& [name, source] : earlier->templates) {
    try {
      const TemplateSource now = SourceOf(name, TEMPLATE);
      if (!now.element.IsSameNode(source.element) || now.name != source.name) return nullptr;
    } catch (const std::exception&) {
      // The build reports it.
      return nullptr;
    }
  }
  return earlier->recipe;
}

void ContentStore::Check(const ContentEntry& entry, const std::function<void(SceneObject&)>& inspect) {
  if (entry.IsXml() && ElementOf(entry).Name() == SCENE) {
    return AllOrNothing([&] {
      for (const Handle<SceneObject>& root : BuildScene(ElementOf(entry), Finder())) {
        inspect(*root);
        root->DestroyNow();
      }
    });
  }
  AllOrNothing([&] {
    LoadEntry(entry);
    // Held before the hooks run, so that a release in one of them cannot unload the entry before
    // it is inspected. The Drop below gives this hold back.
    Hold(entry);
  });
  if (const Handle<SceneObject> object = stored.at(&entry).items.front().object) inspect(*object);
  Drop(entry);
}

void ContentStore::Drop(const ContentEntry& entry) {
  Stored& held = stored.at(&entry);
  // The count goes down for pinned entries too, so each Hold needs its Drop. With 2 holders the
  // first Drop leaves 1 and the entry stays; the second unloads it if it is not pinned.
  if (--held.holders > 0 || held.isPinned) return;
  // An unpinned entry always has an asset, as LoadEntry pins templates. It is copied and erased
  // before the hook, so a load of the same address from OnDisable makes a new one instead of
  // finding this one.
  const Shared<Asset> asset = held.items.front().asset;
  stored.erase(&entry);
  Guard("disabling " + asset->Name(), [&] { asset->OnDisable(); });
}

ContentFile ContentStore::FileOf(const ContentEntry& entry) const {
  if (!entry.bundle) {
    return {entry.path, [files = Handle<const ContentIndex>(index)](const auto& path) { return files->Read(path); }};
  }
  const Shared<Bundle> bundle = shelf.Find(*entry.bundle);
  if (!bundle) {
    throw Error(
        Format("\"{0}\" lies in the bundle \"{1}\", which is not open", entry.address, entry.bundle->location.name));
  }
  // The function shares ownership of the bundle, which therefore lives as long as the ContentFile
  // does.
  return {entry.path, [bundle](const std::string& path) -> std::optional<platform::SharedBytes> {
            std::optional<std::string> bytes = bundle->Read(path);
            return bytes ? std::optional(platform::SharedBytes(std::move(*bytes))) : std::nullopt;
          }};
}

// Dropping an entry leaves its element in parsed, so loading it again does not read the file
// again.
XmlElement ContentStore::ElementOf(const ContentEntry& entry) {
  if (const auto known = parsed.find(&entry); known != parsed.end()) return known->second;
  const XmlElement element =
      entry.child ? *entry.child : XmlElement::Parse(std::string(FileOf(entry).Read().View()), entry.path);
  return parsed.emplace(&entry, element).first->second;
}

TemplateSource ContentStore::SourceOf(std::string_view address, std::string_view elementName) {
  // Looks at the first entry only, where Load would go on to the others.
  const ContentEntry& entry = *Require(address).front();
  if (!entry.IsXml() || ElementOf(entry).Name() != elementName) {
    throw Error(Format("\"{0}\" is not a <{1}>", address, elementName));
  }
  return {ElementOf(entry), entry.Name()};
}

TemplateFinder ContentStore::Finder() {
  // Captures the store itself, so a finder must not outlive it.
  return [this](std::string_view address) { return SourceOf(address, TEMPLATE); };
}

}  // namespace tilehaven::engine
