// A field that holds an address, or nothing, and is loaded on demand. A Shared<T> field is loaded with its holder
// instead. T is a class of asset, or SceneObject for a template.
#pragma once

#include <string>

#include "base/run_state_fwd.h"
#include "engine/content/catalog.h"

namespace tilehaven::engine {

template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  explicit AssetRef(std::string address) : address(std::move(address)) {}

  const std::string& Address() const { return address; }
  // Whether it names something. Content that names an unknown address does not load at all.
  explicit operator bool() const { return !address.empty(); }
  bool operator==(const AssetRef& other) const { return address == other.address; }

  // A new request, which is the caller's to release.
  AssetLoad<T> Load() const { return PerRun<Catalog>().Load<T>(address); }

  // The reference's own request, started unless it holds a valid one.
  AssetLoad<T> Hold() const { return held.IsValid() ? held : (held = Load()); }
  // Invalid when it holds none.
  const AssetLoad<T>& Held() const { return held; }
  void Release() const { std::exchange(held, {}).Release(); }

 private:
  std::string address;
  mutable AssetLoad<T> held;
};

using TemplateRef = AssetRef<SceneObject>;

class AddressType : public Type {
 protected:
  constexpr AddressType() : Type(TypeKind::Custom) {}
};

}  // namespace tilehaven::engine

namespace tilehaven {

template <class T>
struct TypeFor<engine::AssetRef<T>> final : Describes<engine::AssetRef<T>, engine::AddressType> {
  void Parse(std::string_view text, void* value) const override {
    this->Cast(value) = engine::AssetRef<T>(std::string(text));
  }
  // A held request is run state, which a copy does not get.
  void Assign(const void* from, void* to) const override { Parse(this->Cast(from).Address(), to); }
};

}  // namespace tilehaven
