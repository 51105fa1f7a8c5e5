// A request to the catalogue, under way or finished. It never finishes inside the call that made it.
//
//   icon = PerRun<Catalog>().Load<Sprite>("art/icons/lock").Then(this, [this](const AssetLoad<Sprite>& load) {
//     if (load.Succeeded()) image->SetSprite(load.Result());
//   });
//   co_await icon;   // in a routine
//
// Copies share one count, which starts at 1. Letting go of a handle releases nothing: what is never released stays
// loaded for the run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "base/callback.h"
#include "engine/content/asset.h"
#include "engine/routines/waits.h"
#include "engine/scene/scene_object.h"

namespace tilehaven::engine {

enum class LoadStatus { None, Succeeded, Failed };
// "None", "Succeeded" or "Failed".
std::string_view StatusName(LoadStatus status);

// An asset as Shared<T>, a template as Handle<SceneObject>.
template <class T>
using Loaded = std::conditional_t<std::is_same_v<T, SceneObject>, Handle<SceneObject>, Shared<T>>;

// One thing that an address stands for.
struct LoadedItem {
  template <class T>
  Loaded<T> As() const {
    if constexpr (std::is_same_v<T, SceneObject>) {
      return object;
    } else {
      return asset.As<T>();
    }
  }

  Shared<Asset> asset;
  Handle<SceneObject> object;
};

struct LoadRequest;

class LoadHandle {
 public:
  LoadHandle() = default;
  explicit LoadHandle(std::shared_ptr<LoadRequest> request) : request(std::move(request)) {}

  // False when empty or released.
  bool IsValid() const;
  // An invalid handle counts as done, so that nobody waits for it for ever.
  bool IsDone() const;
  LoadStatus Status() const;
  bool Succeeded() const { return Status() == LoadStatus::Succeeded; }
  // Not empty exactly when it failed.
  std::string ErrorText() const;
  // From 0 to 1.
  float Progress() const;

  // Raises the count, for one more holder who will release it.
  void Acquire() const;
  // The last release calls off an unfinished request with its callbacks, and unloads the data assets that no other
  // request holds. On an invalid handle it does nothing.
  void Release() const;

  auto operator co_await() const {
    return Until([load = *this] { return load.IsDone(); });
  }
  bool operator==(const LoadHandle&) const = default;

 protected:
  void Listen(Callback<LoadHandle> onDone) const;
  const std::vector<LoadedItem>& Items() const;
  int64_t Bytes() const;

 private:
  std::shared_ptr<LoadRequest> request;
};

template <class Self>
class LoadOf : public LoadHandle {
 public:
  LoadOf() = default;
  explicit LoadOf(const LoadHandle& handle) : LoadHandle(handle) {}

  // Called when it has succeeded or failed; on a finished request, in the next frame.
  Self Then(Callback<Self> onDone) const {
    Listen({NO_OWNER, [onDone](const LoadHandle& done) { onDone(Self(done)); }});
    return Self(static_cast<const LoadHandle&>(*this));
  }
  template <class Owner, class Function>
  Self Then(Owner owner, Function function) const {
    return Then(Callback<Self>(owner, std::move(function)));
  }
};

// Each Result is empty until the request has succeeded.

template <class T>
class AssetLoad : public LoadOf<AssetLoad<T>> {
 public:
  using LoadOf<AssetLoad>::LoadOf;
  Loaded<T> Result() const { return this->Items().empty() ? nullptr : this->Items().front().template As<T>(); }
};

template <class T>
class LabelLoad : public LoadOf<LabelLoad<T>> {
 public:
  using LoadOf<LabelLoad>::LoadOf;
  std::vector<Loaded<T>> Result() const {
    std::vector<Loaded<T>> all;
    for (const LoadedItem& item : this->Items()) all.push_back(item.As<T>());
    return all;
  }
};

class SizeQuery : public LoadOf<SizeQuery> {
 public:
  using LoadOf::LoadOf;
  // In bytes.
  int64_t Result() const { return Bytes(); }
};

// A download or a change of scene.
class PlainLoad : public LoadOf<PlainLoad> {
 public:
  using LoadOf::LoadOf;
};

}  // namespace tilehaven::engine
