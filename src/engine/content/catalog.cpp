#include "engine/content/catalog.h"

#include <algorithm>

#include "base/log.h"
#include "engine/content/load_queue.h"
#include "engine/content/text_asset.h"
#include "engine/registries.h"
#include "engine/scene/copy_fields.h"
#include "engine/scene/world.h"

namespace tilehaven::engine {
namespace {

std::vector<Shared<Asset>> LoadText(const ContentFile& file) {
  constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
  std::string text(file.Read().View());
  if (text.starts_with(BYTE_ORDER_MARK)) text.erase(0, BYTE_ORDER_MARK.size());
  return {MakeShared<TextAsset>(std::move(text))};
}

}  // namespace

struct Catalog::State {
  ContentEntries WithKey(std::string_view key) {
    ContentEntries entries = index.AtAddress(key);
    for (const ContentEntry* entry : index.WithLabel(key)) {
      if (std::ranges::find(entries, entry) == entries.end()) entries.push_back(entry);
    }
    return entries;
  }

  void RequireKey(const std::string& key) {
    if (WithKey(key).empty()) throw Error(Format("unknown address or label \"{0}\"", key));
  }

  LoadHandle Start(const ContentEntries& entries, LoadRequest::Work work) {
    return queue.Start(index.BundlesOf(entries), std::move(work));
  }

  void Deliver(const ContentStore::Found& found, LoadRequest& request) {
    store.Hold(*found.entry);
    request.held.push_back(found.entry);
    request.items.push_back(found.item);
  }

  ContentIndex index;
  BundleShelf shelf;
  ContentStore store{index, shelf};
  LoadQueue queue{store, shelf};
  std::vector<Shared<Asset>> clones;
};

Catalog::Catalog() : state(std::make_unique<State>()) {}

Catalog::~Catalog() = default;

void Catalog::Open(std::filesystem::path folder) { state->index.Open(std::move(folder)); }

void Catalog::AddFile(std::string path, std::string bytes) { state->index.AddFile(std::move(path), std::move(bytes)); }

void Catalog::AddProvider(Shared<BundleProvider> provider) { state->shelf.AddProvider(std::move(provider)); }

const std::vector<Shared<BundleProvider>>& Catalog::Providers() const { return state->shelf.Providers(); }

bool Catalog::HasAddress(std::string_view address) { return !state->index.AtAddress(address).empty(); }

bool Catalog::HasLabel(std::string_view label) { return !state->index.WithLabel(label).empty(); }

std::vector<std::string> Catalog::Locate(std::string_view key) {
  std::vector<std::string> addresses;
  for (const ContentEntry* entry : state->WithKey(key)) addresses.push_back(entry->address);
  return addresses;
}

std::optional<Color> Catalog::FindColor(std::string_view name) { return state->index.FindColor(name); }

LoadHandle Catalog::StartLoad(std::string_view address, const ClassInfo& wanted) {
  return state->Start(state->index.AtAddress(address), [this, key = std::string(address), &wanted](auto& request) {
    state->store.AllOrNothing([&] { state->Deliver(state->store.Load(key, wanted), request); });
  });
}

LoadHandle Catalog::StartLabelLoad(std::string_view label, const ClassInfo& wanted) {
  return state->Start(state->index.WithLabel(label), [this, key = std::string(label), &wanted](auto& request) {
    state->store.AllOrNothing([&] {
      for (const ContentStore::Found& found : state->store.LoadAll(key, wanted)) state->Deliver(found, request);
    });
  });
}

AssetLoad<SceneObject> Catalog::Instantiate(std::string_view address, Handle<SceneObject> parent) {
  const auto work = [this, key = std::string(address), parent, needsParent = bool(parent)](LoadRequest& request) {
    const Handle<SceneObject> original = LoadNow<SceneObject>(key);
    if (needsParent && !parent) throw Error(Format("the parent for \"{0}\" is gone", key));
    request.items.push_back({nullptr, original->Copy(parent)});
  };
  return AssetLoad<SceneObject>(state->Start(state->index.AtAddress(address), work));
}

PlainLoad Catalog::LoadScene(std::string_view name) {
  const std::string key(name);
  const PlainLoad load(state->Start(state->index.AtAddress(key), [this, key](LoadRequest&) {
    std::vector<Handle<SceneObject>> roots;
    state->store.AllOrNothing([&] { roots = state->store.MakeScene(key); });
    World::Current().ReplaceScene(key, roots);
  }));
  return load.Then(NO_OWNER, [key](const PlainLoad& done) {
    if (!done.Succeeded()) log::Error("The scene {0} could not be loaded: {1}", key, done.ErrorText());
  });
}

SizeQuery Catalog::GetDownloadSize(std::string_view key) {
  return SizeQuery(state->Start({}, [this, key = std::string(key)](LoadRequest& request) {
    state->RequireKey(key);
    for (const BundleEntry* bundle : state->index.BundlesOf(state->WithKey(key))) {
      request.bytes += state->shelf.DownloadSize(*bundle);
    }
  }));
}

PlainLoad Catalog::DownloadDependencies(std::string_view key) {
  return PlainLoad(
      state->Start(state->WithKey(key), [this, key = std::string(key)](LoadRequest&) { state->RequireKey(key); }));
}

LoadedItem Catalog::LoadItem(std::string_view address, const ClassInfo& wanted) {
  // Content names the same sprites and fonts thousands of times a build.
  if (const LoadedItem* known = state->store.FindPinned(address, wanted)) return *known;
  LoadedItem item;
  state->store.AllOrNothing([&] {
    const ContentStore::Found found = state->store.Load(address, wanted);
    state->store.Pin(*found.entry);
    state->store.NotePinned(address, wanted, found);
    item = found.item;
  });
  return item;
}

LoadedItem Catalog::ParseItem(std::string text, const ClassInfo& wanted) {
  const XmlElement element = XmlElement::Parse(std::move(text), "text");
  LoadedItem item;
  state->store.AllOrNothing([&] {
    item = state->store.Make(element, std::string(element.Name()));
    if ((item.asset ? item.asset->GetClass() : SceneObject::Class()).IsA(wanted)) return;
    if (item.object) item.object->DestroyNow();
    element.Fail(Format("<{0}> is not a {1}", element.Name(), wanted.ShortName()));
  });
  if (item.asset) item.asset->OnEnable();
  return item;
}

Shared<Asset> Catalog::CloneAsset(const Asset& asset) {
  const Shared<Asset> clone = std::static_pointer_cast<Asset>(std::shared_ptr<Reflected>(asset.GetClass().Create()));
  CopyFields(asset, *clone);
  state->clones.push_back(clone);
  Guard("enabling " + clone->Name(), [&] { clone->OnEnable(); });
  return clone;
}

std::vector<std::string> Catalog::CheckAll(const std::function<void(SceneObject&)>& inspect) {
  std::vector<std::string> faults = state->index.Faults();
  for (const ContentEntry* entry : state->index.All()) {
    if (entry->bundle && !state->shelf.Find(*entry->bundle)) continue;
    try {
      state->store.Check(*entry, inspect);
    } catch (const std::exception& error) {
      if (std::ranges::find(faults, error.what()) == faults.end()) faults.emplace_back(error.what());
    }
  }
  return faults;
}

void RegisterContent(Registries& registries) {
  registries.assets.Add<TextAsset>();
  for (const char* extension : {".txt", ".json", ".tsv"}) registries.loaders.AddFile(extension, LoadText);
}

}  // namespace tilehaven::engine
