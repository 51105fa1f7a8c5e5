/*
 * Joins four parts into one way to content: the index finds the entries for a key, the shelf opens
 * their bundles, the store makes the assets and the queue takes the requests. A request finds the
 * bundles it needs at once and leaves the rest to the work it gives the queue, while LoadItem and
 * ParseItem go to the store directly. While Note runs, HasAddress, FindColor and LoadItem record
 * their answers, and the other loads mark the record as incomplete. AskAgain compares such a
 * record with the answers of a later time.
 */
#include "engine/content/catalog.h"

#include <algorithm>

#include "base/log.h"
#include "base/run_state.h"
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
  // Entries at the address come first, then those with the label, each once: where "lamp" is the
  // address of A and a label of A and B, the result is A, B.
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

  // Each Hold on the store is matched by one entry in request.held.
  void Deliver(const ContentStore::Found& found, LoadRequest& request) {
    store.Hold(*found.entry);
    request.held.push_back(found.entry);
    request.items.push_back(found.item);
  }

  // The order matters: the store refers to the index and the shelf, the queue to the store and the
  // shelf. Members are destroyed in reverse, so the queue goes before what it uses.
  ContentIndex index;
  BundleShelf shelf;
  ContentStore store{index, shelf};
  LoadQueue queue{store, shelf};
  std::vector<Shared<Asset>> clones;
  // The innermost record being written, or null. It belongs to the caller of Note, so the outer
  // one must be put back before Note returns or throws.
  Questions* noting = nullptr;
};

Catalog::Catalog() : state(std::make_unique<State>()) {}

Catalog::~Catalog() = default;

void Catalog::Open(std::filesystem::path folder) { state->index.Open(std::move(folder)); }

void Catalog::AddFile(std::string path, std::string bytes) { state->index.AddFile(std::move(path), std::move(bytes)); }

void Catalog::AddProvider(Shared<BundleProvider> provider) { state->shelf.AddProvider(std::move(provider)); }

const std::vector<Shared<BundleProvider>>& Catalog::Providers() const { return state->shelf.Providers(); }

bool Catalog::HasAddress(std::string_view address) {
  const bool found = !state->index.AtAddress(address).empty();
  if (state->noting)
    state->noting->asked.push_back({.kind = Question::Kind::Address, .key = std::string(address), .found = found});
  return found;
}

bool Catalog::HasLabel(std::string_view label) {
  Unnoted();
  return !state->index.WithLabel(label).empty();
}

std::vector<std::string> Catalog::Locate(std::string_view key) {
  Unnoted();
  std::vector<std::string> addresses;
  for (const ContentEntry* entry : state->WithKey(key)) addresses.push_back(entry->address);
  return addresses;
}

std::optional<Color> Catalog::FindColor(std::string_view name) {
  const std::optional<Color> color = state->index.FindColor(name);
  if (state->noting)
    state->noting->asked.push_back({.kind = Question::Kind::Color, .key = std::string(name), .color = color});
  return color;
}

// For a question whose answer is not recorded: a record without it cannot show that a build would
// go the same way again.
void Catalog::Unnoted() {
  if (state->noting) state->noting->isComplete = false;
}

// Pass a fresh record: all that it holds goes on to the outer one, not only what was added. If the
// outer one has A and the operation asks B and C, the outer one ends with A, B, C.
void Catalog::Note(Questions& questions, const std::function<void()>& operation) {
  Questions* const outer = std::exchange(state->noting, &questions);
  try {
    operation();
  } catch (...) {
    // Whoever catches it goes on without the questions asked so far.
    state->noting = outer;
    if (outer) outer->isComplete = false;
    throw;
  }
  state->noting = outer;
  if (!outer) return;
  outer->asked.insert(outer->asked.end(), questions.asked.begin(), questions.asked.end());
  outer->isComplete = outer->isComplete && questions.isComplete;
}

// Loads go through LoadItem, so they pin what they load, and an enclosing Note records them in
// turn. Do not pass the record that is being written, since asking appends to it during the loop.
bool Catalog::AskAgain(const Questions& questions) {
  for (const Question& question : questions.asked) {
    switch (question.kind) {
      case Question::Kind::Load: {
        LoadedItem item;
        try {
          item = LoadItem(question.key, *question.wanted);
        } catch (const std::exception&) {
          return false;
        }
        // The class has to be the very same: a class derived from it counts as a difference, and
        // so does a template.
        if (!item.asset || &item.asset->GetClass() != question.given) return false;
        break;
      }
      case Question::Kind::Address:
        if (HasAddress(question.key) != question.found) return false;
        break;
      case Question::Kind::Color:
        if (FindColor(question.key) != question.color) return false;
        break;
    }
  }
  return true;
}

LoadHandle Catalog::StartLoad(std::string_view address, const ClassInfo& wanted) {
  Unnoted();
  // The key is copied, as the work may run after the caller's view is gone. The lookup here serves
  // only to find the bundles; the store is given the key itself.
  return state->Start(state->index.AtAddress(address), [this, key = std::string(address), &wanted](auto& request) {
    state->store.AllOrNothing([&] { state->Deliver(state->store.Load(key, wanted), request); });
  });
}

LoadHandle Catalog::StartLabelLoad(std::string_view label, const ClassInfo& wanted) {
  Unnoted();
  return state->Start(state->index.WithLabel(label), [this, key = std::string(label), &wanted](auto& request) {
    state->store.AllOrNothing([&] {
      for (const ContentStore::Found& found : state->store.LoadAll(key, wanted)) state->Deliver(found, request);
    });
  });
}

AssetLoad<SceneObject> Catalog::Instantiate(std::string_view address, Handle<SceneObject> parent) {
  Unnoted();
  // A parent that dies before the work runs looks the same as none, so whether one was given is
  // noted now. Otherwise the copy would be made without a parent.
  const auto work = [this, key = std::string(address), parent, needsParent = bool(parent)](LoadRequest& request) {
    const Handle<SceneObject> original = LoadNow<SceneObject>(key);
    if (needsParent && !parent) throw Error(Format("the parent for \"{0}\" is gone", key));
    request.items.push_back({nullptr, original->Copy(parent)});
  };
  return AssetLoad<SceneObject>(state->Start(state->index.AtAddress(address), work));
}

PlainLoad Catalog::LoadScene(std::string_view name) {
  Unnoted();
  const std::string key(name);
  const PlainLoad load(state->Start(state->index.AtAddress(key), [this, key](LoadRequest&) {
    std::vector<Handle<SceneObject>> roots;
    state->store.AllOrNothing([&] { roots = state->store.MakeScene(key); });
    // Comes after AllOrNothing has returned, so a failure in MakeScene leaves the running scene
    // alone.
    World::Current().ReplaceScene(key, roots);
  }));
  return load.Then(NO_OWNER, [key](const PlainLoad& done) {
    if (!done.Succeeded()) log::Error("The scene {0} could not be loaded: {1}", key, done.ErrorText());
  });
}

SizeQuery Catalog::GetDownloadSize(std::string_view key) {
  Unnoted();
  // Starts with no entries, or asking for the size would itself fetch the bundles. BundlesOf names
  // a bundle once however many entries share it. An open bundle of 300 bytes and a closed,
  // uncached one of 500 give 500.
  return SizeQuery(state->Start({}, [this, key = std::string(key)](LoadRequest& request) {
    state->RequireKey(key);
    for (const BundleEntry* bundle : state->index.BundlesOf(state->WithKey(key))) {
      request.bytes += state->shelf.DownloadSize(*bundle);
    }
  }));
}

PlainLoad Catalog::DownloadDependencies(std::string_view key) {
  Unnoted();
  // The bundles given to Start are the whole download; the work only turns an unknown key into a
  // failure of the request.
  return PlainLoad(
      state->Start(state->WithKey(key), [this, key = std::string(key)](LoadRequest&) { state->RequireKey(key); }));
}

// The record is set aside during the load and put back even when that throws, or later questions
// would go unrecorded.
LoadedItem Catalog::LoadItem(std::string_view address, const ClassInfo& wanted) {
  if (!state->noting) return LoadPinned(address, wanted);
  // What the load asks in turn belongs to what is loaded.
  Questions& noting = *std::exchange(state->noting, nullptr);
  LoadedItem item;
  try {
    item = LoadPinned(address, wanted);
  } catch (...) {
    state->noting = &noting;
    throw;
  }
  state->noting = &noting;
  // A template's components may be asked for, and they are not noted.
  if (!item.asset) noting.isComplete = false;
  noting.asked.push_back({.kind = Question::Kind::Load,
                          .key = std::string(address),
                          .wanted = &wanted,
                          .given = item.asset ? &item.asset->GetClass() : nullptr});
  return item;
}

LoadedItem Catalog::LoadPinned(std::string_view address, const ClassInfo& wanted) {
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
  Unnoted();
  const XmlElement element = XmlElement::Parse(std::move(text), "text");
  LoadedItem item;
  state->store.AllOrNothing([&] {
    item = state->store.Make(element, std::string(element.Name()));
    // Without an asset the item is a template, so its class is SceneObject. An object that does
    // not fit is destroyed before Fail throws, as no caller would ever get it.
    if ((item.asset ? item.asset->GetClass() : SceneObject::Class()).IsA(wanted)) return;
    if (item.object) item.object->DestroyNow();
    element.Fail(Format("<{0}> is not a {1}", element.Name(), wanted.ShortName()));
  });
  // Reached only by an asset of the right class: after a mismatch Fail has thrown.
  if (item.asset) item.asset->OnEnable();
  return item;
}

// The copy has the exact class of the original, even where the caller knows only a base class. The
// fields are copied before OnEnable, which can therefore read them.
Shared<Asset> Catalog::CloneAsset(const Asset& asset) {
  Unnoted();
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
      // Gives one line for each different text, whether the index noted it already or several
      // entries fail alike.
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

namespace tilehaven {
INSTANTIATE_PER_RUN(engine::Catalog);
}  // namespace tilehaven
