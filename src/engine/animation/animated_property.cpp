/*
 * Resolves a track's property name to a property of the object or a field of one of its
 * components, then reads and writes it as four numbers. The constructor settles the kind, field
 * and channel, then keeps the starting value. Set and Restore meet in WriteChannels, which checks
 * that the target still exists, fills in the channels the name leaves out and passes the result to
 * Write. Fields go through VisitNumeric, which finds their real type for ToNumbers and Assign.
 */
#include "engine/animation/animated_property.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/format.h"
#include "base/text.h"

namespace tilehaven::engine {
namespace {

// Calls visit with the value as its own type, or throws when that is not a kind of number.
template <class... Types>
void VisitAs(const Type& type, void* value, auto visit) {
  // The comma with true ends the chain at the first type that matches, so visit runs once at most.
  const bool known = ((&type == &TYPE_OF<Types> && (visit(*static_cast<Types*>(value)), true)) || ...);
  if (!known) throw Error("a field of this type cannot be animated");
}

void VisitNumeric(Component& component, const Field& field, auto visit) {
  const Type* type = field.type;
  void* value = field.In(AddressOf(component));
  if (type->kind == TypeKind::Nullable) {
    const auto& optional = static_cast<const NullableType&>(*type);
    value = const_cast<void*>(optional.Get(value));
    if (!value) throw Error("an optional field needs a value before it can be animated");
    type = &optional.Inner();
  }
  VisitAs<bool, int32_t, float, Vec2, Vec3, Vec4, Color>(*type, value, visit);
}

Vec4 ToNumbers(std::convertible_to<float> auto value) { return Vec4(static_cast<float>(value)); }
Vec4 ToNumbers(Vec2 value) { return {value, 0, 0}; }
Vec4 ToNumbers(Vec3 value) { return {value, 0}; }
Vec4 ToNumbers(Vec4 value) { return value; }
Vec4 ToNumbers(Color value) { return {value.r, value.g, value.b, value.a}; }

void Assign(bool& value, Vec4 numbers) { value = numbers.x != 0; }
// Rounds to the nearest, halves away from zero: 2.5 is stored as 3 and -2.5 as -3.
void Assign(int32_t& value, Vec4 numbers) { value = static_cast<int32_t>(std::lround(numbers.x)); }
void Assign(float& value, Vec4 numbers) { value = numbers.x; }
void Assign(Color& value, Vec4 numbers) { value = {numbers.r, numbers.g, numbers.b, numbers.a}; }
template <int N>
void Assign(glm::vec<N, float>& value, Vec4 numbers) {
  value = glm::vec<N, float>(numbers);
}

std::optional<int> ChannelNamed(std::string_view name) {
  const size_t index = name.size() == 1 ? std::string_view("xyzwrgba").find(name) : std::string_view::npos;
  // Both spellings share four slots: b is found at 6, and 6 % 4 gives 2, the slot of z.
  return index == std::string_view::npos ? std::nullopt : std::optional(static_cast<int>(index % 4));
}

bool HasClassNamed(const Component& component, std::string_view name) {
  for (const ClassInfo* info = &component.GetClass(); info; info = info->BaseClass()) {
    if (info->ShortName() == name) return true;
  }
  return false;
}

}  // namespace

AnimatedProperty::AnimatedProperty(SceneObject& object, std::string_view name) : object(object) {
  // In the order of Kind.
  static constexpr std::array<std::string_view, 5> OF_OBJECT = {"position", "offset", "rotation", "scale", "active"};

  // "Class.field.a" leaves two words and channel 3; "position.x" leaves one word, to be found in
  // OF_OBJECT.
  std::vector<std::string> words = Split(name, '.');
  channel = ChannelNamed(words.back());
  if (channel) words.pop_back();
  if (words.size() == 2) {
    FindField(words[0], words[1]);
  } else if (const auto* found = std::ranges::find(OF_OBJECT, Join(words, ".")); found != OF_OBJECT.end()) {
    kind = static_cast<Kind>(found - OF_OBJECT.begin());
  } else {
    throw Error("there is no such property");
  }
  // Comes last, since Read needs the kind and field. It also tests the field: an unsupported type
  // or an empty optional throws here, where ClipPlayback::Bind catches it for that track alone.
  original = Read();
}

void AnimatedProperty::FindField(std::string_view className, std::string_view fieldName) {
  for (const Handle<Component>& candidate : object->GetAll<Component>()) {
    if (!HasClassNamed(*candidate, className)) continue;
    component = candidate;
    // Looked up in the component's own class, so a track may name a base class and still reach a
    // derived field. If the field is missing, later components are not tried.
    field = component->GetClass().FindField(fieldName);
    if (!field) throw Error(Format("{0} has no field {1}", className, fieldName));
    // This name is written through SetEnabled, not straight into the stored field.
    kind = fieldName == "enabled" ? Kind::Enabled : Kind::Field;
    return;
  }
  throw Error(Format("the object has no {0}", className));
}

bool AnimatedProperty::IsFlag() const { return kind == Kind::Active || (field && field->type->kind == TypeKind::Bool); }

// Goes around Set, which would add the original a second time for an offset.
void AnimatedProperty::Restore() const { WriteChannels(original); }

void AnimatedProperty::WriteChannels(Vec4 value) const {
  // Found once: every frame of every track writes here.
  SceneObject* const target = object.Get();
  if (!target || (field && !component)) return;
  if (channel) {
    // Angles do not always read back as they were written.
    Vec4 merged = kind == Kind::Rotation ? original : Read();
    // For "position.x" at (10, 20, 0), a value of 50 in all four numbers is written as (50, 20,
    // 0).
    merged[*channel] = value[*channel];
    value = merged;
  }
  Write(*target, value);
}

Vec4 AnimatedProperty::Read() const {
  switch (kind) {
    case Kind::Position:
    case Kind::Offset:
      return ToNumbers(object->AnchoredPosition());
    case Kind::Rotation:
      return ToNumbers(object->LocalEuler());
    case Kind::Scale:
      return ToNumbers(object->LocalScale());
    case Kind::Active:
      return ToNumbers(object->IsActive());
    case Kind::Enabled:
    case Kind::Field:
      break;
  }
  Vec4 numbers{0};
  VisitNumeric(*component, *field, [&](const auto& value) { numbers = ToNumbers(value); });
  return numbers;
}

// Its only caller is WriteChannels, where it is in line.
[[gnu::always_inline]] inline void AnimatedProperty::Write(SceneObject& target, Vec4 value) const {
  switch (kind) {
    case Kind::Position:
    case Kind::Offset:
      return target.SetAnchoredPosition(Vec3(value));
    case Kind::Rotation:
      return target.SetLocalEuler(Vec3(value));
    case Kind::Scale:
      return target.SetLocalScale(Vec3(value));
    case Kind::Active:
      return target.SetActive(value.x != 0);
    case Kind::Enabled:
      return component->SetEnabled(value.x != 0);
    case Kind::Field:
      return VisitNumeric(*component, *field, [&](auto& stored) {
        // Compared after the conversion: an int32_t at 1 that is given 1.4 rounds to 1 and reports
        // no change.
        const auto before = stored;
        Assign(stored, value);
        // A track that stands still must not keep a layout busy.
        if (stored != before) component->OnFieldsChanged();
      });
  }
}

}  // namespace tilehaven::engine
