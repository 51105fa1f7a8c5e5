// The typed variables of a flow graph.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/content/asset.h"
#include "engine/scene/scene_object.h"

namespace tilehaven::engine {

// A value of any enum, by name.
struct EnumValue {
  std::string name;

  bool operator==(const EnumValue&) const = default;
};

// What an object variable holds: an asset, which it keeps loaded, or a component.
class ObjectValue {
 public:
  ObjectValue() = default;
  ObjectValue(std::nullptr_t) {}
  template <std::derived_from<Asset> T>
  ObjectValue(Shared<T> held) : asset(held), entity(held.Get()) {}
  template <std::derived_from<Entity> T>
  ObjectValue(Handle<T> target) : entity(target) {}

  explicit operator bool() const { return bool(entity); }
  template <class T>
  Shared<T> AsAsset() const {
    return asset.As<T>();
  }
  template <class T>
  Handle<T> As() const {
    return entity.As<T>();
  }

  bool operator==(const ObjectValue& other) const { return entity == other.entity; }

 private:
  Shared<Asset> asset;
  Handle<Entity> entity;
};

using Value = std::variant<bool, int, float, std::string, EnumValue, Vec2, Vec3, Quat, Rect, Color, Handle<SceneObject>,
                           ObjectValue, std::vector<std::string>, std::vector<int>, std::vector<ObjectValue>>;

// Reads a text as the type that the value holds already. A list is its elements with commas between them, an object
// the address of an asset, and a scene object "." for the graph's owner, the name or path of an object in the scene, or
// the address of a template. Throws when it does not fit. With no owner, scene objects are left empty.
void ParseInto(Value& value, std::string_view text, Handle<SceneObject> owner = nullptr);
// Numbers, bools, texts and enums. Throws for the other types.
std::string TextOf(const Value& value);

// Its value keeps the type that it was declared with.
struct Variable {
  std::string name;
  Value value;
};

}  // namespace tilehaven::engine
