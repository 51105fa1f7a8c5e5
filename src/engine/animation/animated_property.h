// The property of one object that a track of a clip names, read and written as four numbers whatever its type.
#pragma once

#include <optional>
#include <string_view>

#include "engine/scene/component.h"

namespace tilehaven::engine {

class AnimatedProperty {
 public:
  // Throws when the object has no such property, or one that cannot be animated.
  AnimatedProperty(SceneObject& object, std::string_view name);

  // A switch, which has no values in between.
  bool IsFlag() const;
  bool IsOffset() const { return kind == Kind::Offset; }
  bool IsActivityOf(const SceneObject& other) const { return kind == Kind::Active && object.Get() == &other; }

  // These do nothing once the object or the component is gone.
  void Set(Vec4 value) const { WriteChannels(IsOffset() ? original + value : value); }
  // Back to the value that it had when this was made.
  void Restore() const;

 private:
  enum class Kind { Position, Offset, Rotation, Scale, Active, Enabled, Field };

  void FindField(std::string_view className, std::string_view fieldName);
  bool Exists() const { return object && (!field || component); }
  Vec4 Read() const;
  // Of the object, which exists.
  void Write(SceneObject& target, Vec4 value) const;
  // Writes the value, or just the channel of it that the name picks.
  void WriteChannels(Vec4 value) const;

  Handle<SceneObject> object;
  Kind kind = Kind::Field;
  Handle<Component> component;
  const Field* field = nullptr;
  std::optional<int> channel;
  Vec4 original{0};
};

}  // namespace tilehaven::engine
