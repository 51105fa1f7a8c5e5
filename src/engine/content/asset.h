// Content that is not part of a scene: pictures, sounds, fonts, clips and data records. Assets are held as Shared<T>.
// In content, a field of that type is given the asset's address, and is filled before its holder is created.
#pragma once

#include <string>

#include "engine/field_types.h"
#include "engine/scene/entity.h"

namespace tilehaven::engine {

class Asset : public Entity {
  DECLARE_CLASS(Asset, Entity);

  const std::string& Name() const { return name; }
  void SetName(std::string newName) { name = std::move(newName); }

  // Runs once the fields are set, after a load and after a copy.
  virtual void OnEnable() {}
  // Runs when a data asset is unloaded, which is when the last request for it is released.
  virtual void OnDisable() {}

 private:
  std::string name;
};

class AssetType : public Type {
 public:
  virtual const ClassInfo& TargetClass() const = 0;
  virtual Shared<Asset> Get(const void* value) const = 0;
  // An asset of another class leaves the field empty.
  virtual void Set(void* value, const Shared<Asset>& asset) const = 0;

 protected:
  constexpr AssetType() : Type(TypeKind::Custom) {}
};

}  // namespace tilehaven::engine

namespace tilehaven {

template <class T>
  requires std::is_base_of_v<engine::Asset, T>
struct TypeFor<Shared<T>> final : Describes<Shared<T>, engine::AssetType> {
  const ClassInfo& TargetClass() const override { return T::Class(); }
  Shared<engine::Asset> Get(const void* value) const override { return this->Cast(value); }
  void Set(void* value, const Shared<engine::Asset>& asset) const override { this->Cast(value) = asset.As<T>(); }
};

}  // namespace tilehaven
