// The field types that the engine adds to those of base/fields.h, and their text forms in content:
//
//   Vec2, Vec3, Vec4, Rect   numbers apart by blanks: "0 1.5 0"; one number stands for all of a vector's, and
//                            two leave the z of a Vec3 as it is
//   Quat                     Euler degrees: "0 90 0"; one number turns about z
//   Color                    "#rrggbb", "#rrggbbaa" or a name from the palette; "gold 40%" scales the alpha
//   Handle<T>                a reference to a scene object, or to its component of class T
#pragma once

#include <string_view>

#include "base/fields.h"
#include "base/handle.h"
#include "engine/math.h"
#include "engine/scene/entity.h"

namespace tilehaven::engine {

// A field that points into the scene. Loading resolves it, and a copy redirects it when its target is copied too.
class ReferenceType : public Type {
 public:
  // SceneObject or a class of component.
  virtual const ClassInfo& TargetClass() const = 0;
  virtual Entity* Get(const void* value) const = 0;
  // A target of another class leaves the field empty.
  virtual void Set(void* value, Entity* target) const = 0;

 protected:
  constexpr ReferenceType() : Type(TypeKind::Custom) {}
};

void ParseValue(std::string_view text, Vec2& value);
void ParseValue(std::string_view text, Vec3& value);
void ParseValue(std::string_view text, Vec4& value);
void ParseValue(std::string_view text, Quat& value);
void ParseValue(std::string_view text, Rect& value);
void ParseValue(std::string_view text, Color& value);

template <class T>
concept Geometry = std::same_as<T, Vec2> || std::same_as<T, Vec3> || std::same_as<T, Vec4> || std::same_as<T, Quat> ||
                   std::same_as<T, Rect> || std::same_as<T, Color>;

}  // namespace tilehaven::engine

namespace tilehaven {

template <engine::Geometry T>
struct TypeFor<T> final : Describes<T> {
  constexpr TypeFor() : Describes<T>(TypeKind::Custom) {}
  void Parse(std::string_view text, void* value) const override { engine::ParseValue(text, this->Cast(value)); }
};

template <class T>
struct TypeFor<Handle<T>> final : Describes<Handle<T>, engine::ReferenceType> {
  const ClassInfo& TargetClass() const override { return T::Class(); }
  engine::Entity* Get(const void* value) const override { return this->Cast(value).Get(); }
  void Set(void* value, engine::Entity* target) const override { this->Cast(value) = dynamic_cast<T*>(target); }
};

}  // namespace tilehaven
