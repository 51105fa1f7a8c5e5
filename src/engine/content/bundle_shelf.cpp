/*
 * Shares each attempt to get a bundle among the requests that need it. Acquire gives back a slot
 * that is running or open, or else makes one and passes its handle to a provider, whose first
 * Complete fills the state that slot and handle share. Find and DownloadSize read that state.
 * ReleaseUnused drops a slot once it has ended and only the shelf still holds it.
 */
#include "engine/content/bundle_shelf.h"

#include "base/format.h"
#include "engine/math.h"

namespace tilehaven::engine {
namespace {

class SingleAttempt final : public BundleResource {
 public:
  Shared<Bundle> GetAssetBundle() override { return request->GetBundle(); }

  Shared<BundleRequest> request;
};

class SingleAttemptProvider final : public BundleProvider {
 public:
  std::string ProviderId() const override { return {}; }

  void Provide(ProvideHandle handle) override {
    const auto attempt = std::make_shared<SingleAttempt>();
    // The request belongs to the attempt and keeps this callback, so a strong pointer here would
    // make a ring that holds both.
    const BundleRequest::Done done{NO_OWNER, [handle, weak = std::weak_ptr(attempt)] {
                                     const std::shared_ptr<SingleAttempt> self = weak.lock();
                                     const std::string& error = self->request->ErrorText();
                                     handle.Complete(error.empty() ? self : nullptr, error.empty(), error);
                                   }};
    const std::string& source = handle.Location().internalId;
    const BundleOptions options = handle.Location().options.value_or(BundleOptions());
    attempt->request = source.starts_with("http") ? BundleRequest::FromWeb(source, options, done)
                                                  : BundleRequest::FromFile(source, options.crc, done);
    // Once Provide returns, this source is all that holds the attempt; without it the request
    // would be dropped and so called off.
    handle.SetProgressSource([attempt] { return attempt->request->Progress(); });
  }

  void Release(const BundleLocation*, Shared<BundleResource>) override {}
};

}  // namespace

struct ProvideHandle::State {
  BundleLocation location;
  std::function<float()> progress;
  bool isDone = false;
  Shared<BundleResource> resource;
  Shared<Bundle> bundle;
  std::string error;
};

ProvideHandle::ProvideHandle(BundleLocation location) : state(MakeShared<State>()) {
  state->location = std::move(location);
}

const BundleLocation& ProvideHandle::Location() const { return state->location; }

void ProvideHandle::SetProgressSource(std::function<float()> source) const { state->progress = std::move(source); }

void ProvideHandle::Complete(Shared<BundleResource> resource, bool succeeded, std::string error) const {
  // Marks it done before anything else, so a second answer changes nothing, nor does one that
  // comes after the slot is gone.
  if (std::exchange(state->isDone, true)) return;
  if (succeeded && resource) {
    state->bundle = resource->GetAssetBundle();
    state->resource = std::move(resource);
  }
  // A success that brings no bundle gets an error text as well, so a finished state never lacks
  // both.
  if (state->bundle) return;
  state->error = error.empty() ? Format("the bundle \"{0}\" could not be loaded", Location().name) : std::move(error);
}

BundleShelf::Slot::Slot(const BundleEntry& entry, Shared<BundleProvider> provider)
    : entry(entry), provider(std::move(provider)), handle(entry.location) {}

BundleShelf::Slot::~Slot() {
  // A provider's worker holds the handle, and these hold the worker.
  handle.state->isDone = true;
  handle.state->progress = nullptr;
  handle.state->resource = nullptr;
}

bool BundleShelf::Slot::IsDone() const { return handle.state->isDone; }

float BundleShelf::Slot::Progress() const {
  if (IsDone()) return 1;
  return handle.state->progress ? Clamp01(handle.state->progress()) : 0;
}

const std::string& BundleShelf::Slot::ErrorText() const { return handle.state->error; }

// Entries are told apart by their address in memory, so they must stay in place while a slot
// refers to them. A failed slot is passed over but stays in the list until ReleaseUnused.
Shared<BundleShelf::Slot> BundleShelf::Acquire(const BundleEntry& entry) {
  for (const Shared<Slot>& slot : slots) {
    if (&slot->entry == &entry && slot->ErrorText().empty()) return slot;
  }
  const auto slot = MakeShared<Slot>(entry, ProviderFor(entry.location));
  // Goes before the slot joins the list: if the provider throws, no half-made slot is left behind.
  slot->provider->Provide(slot->handle);
  return slots.emplace_back(slot);
}

Shared<BundleProvider> BundleShelf::ProviderFor(const BundleLocation& location) const {
  if (location.providerId.empty()) return MakeShared<SingleAttemptProvider>();
  for (const Shared<BundleProvider>& provider : providers) {
    if (provider->ProviderId() == location.providerId) return provider;
  }
  throw Error(Format("there is no provider \"{0}\" for the bundle \"{1}\"", location.providerId, location.name));
}

Shared<Bundle> BundleShelf::Find(const BundleEntry& entry) const {
  for (const Shared<Slot>& slot : slots) {
    if (&slot->entry == &entry && slot->handle.state->bundle) return slot->handle.state->bundle;
  }
  return nullptr;
}

// An open bundle, or one whose cache file exists, costs 0; one that is still on its way counts in
// full. An error in looking for the file counts as not cached.
int64_t BundleShelf::DownloadSize(const BundleEntry& entry) const {
  const auto cached = entry.location.options ? CachedBundlePath(entry.location.options->hash) : std::nullopt;
  std::error_code ignored;
  return Find(entry) || (cached && std::filesystem::exists(*cached, ignored)) ? 0 : entry.location.size;
}

void BundleShelf::ReleaseUnused() {
  if (slots.empty()) return;
  std::erase_if(slots, [](const Shared<Slot>& slot) {
    // A count of 1 is the shelf's own pointer.
    if (slot.Pointer().use_count() > 1 || !slot->IsDone()) return false;
    Guard("a bundle provider", [&] { slot->provider->Release(&slot->entry.location, slot->handle.state->resource); });
    return true;
  });
}

}  // namespace tilehaven::engine
