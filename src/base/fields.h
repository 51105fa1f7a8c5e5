// Field tables: one for each class, in its source file, mapping names to members. They serve wire records, component
// and asset settings, and action parameters alike.
//
//   class Lantern : public Component {        // lantern.h
//     DECLARE_CLASS(Lantern, Component);
//     void Dim(float amount);
//    private:
//     float brightness = 1;
//     bool friend_ = false;
//   };
//
//   DEFINE_CLASS(Lantern, "Lantern", FIELD(brightness), FIELD_AS(friend_, "friend"), METHOD(Dim));  // lantern.cpp
//
// A field may be a bool, an int32_t, an int64_t, a float, a double, a text, a date, a named enum, a class with a table,
// or a std::optional, Shared, std::vector or OrderedMap of those. A higher floor adds a type by specialising TypeFor.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "base/error.h"
#include "base/ordered_map.h"
#include "base/shared.h"
#include "base/type_info.h"

namespace tilehaven {

// A declaration is enough here, since the members of its `TypeFor` are defined in the source file.
class DateTime;

// Specialisations derive from Describes<T, ...>.
template <class T>
struct TypeFor;

// Being inline, this is one object per T across the program. `FIELD_AS` stores its address in the
// tables, so it must have static lifetime.
template <class T>
inline constexpr TypeFor<T> TYPE_OF{};

// Reads map keys and method arguments. What the parser throws passes through to the caller.
template <class T>
T ParseAs(std::string_view text) {
  T value{};
  TYPE_OF<T>.Parse(text, &value);
  return value;
}

// What every description of a T shares.
template <class T, class Interface = Type>
struct Describes : Interface {
  constexpr Describes() = default;
  constexpr explicit Describes(TypeKind kind) : Interface(kind) {}

  static T& Cast(void* value) { return *static_cast<T*>(value); }
  static const T& Cast(const void* value) { return *static_cast<const T*>(value); }

  // The override has to compile for each T, so a type without copy assignment gets a body that
  // throws when it is called.
  void Assign([[maybe_unused]] const void* from, [[maybe_unused]] void* to) const override {
    if constexpr (std::is_copy_assignable_v<T>) {
      Cast(to) = Cast(from);
    } else {
      throw Error("a field of this type cannot be copied");
    }
  }
};

// Only declares `Parse` and `Assign`. Each type listed here needs a matching `SCALAR_TYPE` line in
// the source file, or the program does not link.
#define TILEHAVEN_SCALAR_TYPE(T, KIND)                             \
  template <>                                                      \
  struct TypeFor<T> final : Type {                                 \
    constexpr TypeFor() : Type(TypeKind::KIND) {}                  \
    void Parse(std::string_view text, void* value) const override; \
    void Assign(const void* from, void* to) const override;        \
  }
TILEHAVEN_SCALAR_TYPE(bool, Bool);
TILEHAVEN_SCALAR_TYPE(int32_t, Int32);
TILEHAVEN_SCALAR_TYPE(int64_t, Int64);
TILEHAVEN_SCALAR_TYPE(float, Float);
TILEHAVEN_SCALAR_TYPE(double, Double);
TILEHAVEN_SCALAR_TYPE(std::string, String);
TILEHAVEN_SCALAR_TYPE(DateTime, Date);
#undef TILEHAVEN_SCALAR_TYPE

template <NamedEnum E>
struct TypeFor<E> final : Describes<E, EnumType> {
  const EnumTable& Table() const override { return EnumTableOf(E{}); }
  int64_t Get(const void* value) const override { return static_cast<int64_t>(this->Cast(value)); }
  // Does not check that the enum declares the number. `EnumType::Parse` gets its number from the
  // table, so it passes declared values only; other callers must check for themselves.
  void Set(void* value, int64_t number) const override { this->Cast(value) = static_cast<E>(number); }
};

template <class T>
  requires requires { T::Class(); }
// Having a static `Class()` is what makes a type a record, so `DEFINE_CLASS` is enough and no
// specialisation has to be written by hand.
struct TypeFor<T> final : Describes<T, RecordType> {
  const ClassInfo& Class() const override { return T::Class(); }
};

template <class T>
struct TypeFor<std::optional<T>> final : Describes<std::optional<T>, NullableType> {
  const Type& Inner() const override { return TYPE_OF<T>; }
  // Null means that the optional is empty. Otherwise the pointer leads into the optional itself
  // and is good only until it is reset or refilled.
  const void* Get(const void* value) const override { return this->Cast(value) ? &*this->Cast(value) : nullptr; }
  // Replaces a value already held with a default one, so nothing of the old value is left to merge
  // with.
  void* Emplace(void* value) const override { return &this->Cast(value).emplace(); }
  void Clear(void* value) const override { this->Cast(value).reset(); }
};

template <class T>
struct TypeFor<Shared<T>> final : Describes<Shared<T>, NullableType> {
  const Type& Inner() const override { return TYPE_OF<T>; }
  const void* Get(const void* value) const override { return this->Cast(value).Get(); }
  // Puts a new object in the handle and does not touch the old one, which others may still hold.
  void* Emplace(void* value) const override { return (this->Cast(value) = MakeShared<T>()).Get(); }
  void Clear(void* value) const override { this->Cast(value) = nullptr; }
};

template <class T>
struct TypeFor<std::vector<T>> final : Describes<std::vector<T>, ListType> {
  static_assert(!std::is_same_v<T, bool>, "the elements of a std::vector<bool> have no address");

  const Type& Element() const override { return TYPE_OF<T>; }
  size_t Size(const void* list) const override { return this->Cast(list).size(); }
  const void* At(const void* list, size_t index) const override { return &this->Cast(list)[index]; }
  // The next append may move the elements, so fill this one before adding another.
  void* Append(void* list) const override { return &this->Cast(list).emplace_back(); }
  // `room` only reserves memory and the size stays 0. Elements come in through `Append`.
  void Clear(void* list, size_t room) const override {
    this->Cast(list).clear();
    this->Cast(list).reserve(room);
  }
};

template <class Key, class T>
struct TypeFor<OrderedMap<Key, T>> final : Describes<OrderedMap<Key, T>, MapType> {
  const Type& Value() const override { return TYPE_OF<T>; }
  size_t Size(const void* map) const override { return this->Cast(map).size(); }
  // Turns a key into the text that `Insert` reads back: the integer 42 becomes "42", and an enum
  // value its declared name. The index must be below `Size`.
  std::string KeyAt(const void* map, size_t index) const override {
    const Key& key = this->Cast(map).begin()[index].first;
    if constexpr (std::is_enum_v<Key>) {
      return EnumName(key);
    } else if constexpr (std::is_integral_v<Key>) {
      return std::to_string(key);
    } else {
      return key;
    }
  }
  const void* ValueAt(const void* map, size_t index) const override { return &this->Cast(map).begin()[index].second; }
  // The key is parsed before the map is touched, so a malformed key throws and adds nothing.
  void* Insert(void* map, std::string_view key) const override { return &this->Cast(map)[ParseAs<Key>(key)]; }
  void Clear(void* map) const override { this->Cast(map).clear(); }
};

namespace detail {

// Overloads choose by the number of parameters, so a method with two or more does not compile in
// `METHOD`. This one ignores the text. The cast is unchecked: the object must really be an
// `Owner`.
template <class Owner, class Result>
void CallMethod(Reflected& object, Result (Owner::*method)(), std::string_view) {
  (static_cast<Owner&>(object).*method)();
}

// A `const std::string&` parameter is parsed as a plain `std::string`. That temporary dies when
// the call returns, so the method must not keep a reference to it.
template <class Owner, class Result, class Argument>
void CallMethod(Reflected& object, Result (Owner::*method)(Argument), std::string_view argument) {
  (static_cast<Owner&>(object).*method)(ParseAs<std::remove_cvref_t<Argument>>(argument));
}

}  // namespace detail

// The table of T. For classes whose name or members are worked out, as in a template; others use DEFINE_CLASS.
template <class T>
ClassInfo DescribeClass(std::string name, const std::vector<Member>& members) {
  // Stays null for a class that is abstract, lacks a default constructor or does not derive from
  // `Reflected`. `ClassInfo::Create` then throws.
  ClassInfo::Factory factory = nullptr;
  if constexpr (std::is_base_of_v<Reflected, T> && std::is_default_constructible_v<T>) {
    factory = []() -> Reflected* { return new T(); };
  }
  if constexpr (std::is_void_v<typename T::Base>) {
    // Both branches must return the table as an unnamed temporary. It is then constructed directly
    // in the caller's static, and the `this` that its constructor stores in the ancestry remains
    // valid.
    return ClassInfo(std::move(name), nullptr, 0, factory, members);
  } else {
    // The nearest base with a table of its own; templates in between need none.
    using Described = typename T::Base::Self;
    // Measures where the base lies inside T without constructing a T: the cast shifts the pointer,
    // and the difference is the offset. It is 0 for a base at the very start, and 16 if another
    // base of 16 bytes comes first.
    alignas(T) std::byte storage[sizeof(T)];
    const auto* base = reinterpret_cast<std::byte*>(static_cast<Described*>(reinterpret_cast<T*>(storage)));
    return ClassInfo(std::move(name), &Described::Class(), base - storage, factory, members);
  }
}

}  // namespace tilehaven

// The member list expands inside a member function, so it can use `Self` and private members. The
// table is built on the first call and asks for its base's table on the way, so the order in which
// source files are initialised does not matter.
#define DEFINE_CLASS(Name, dottedName, ...)                                                                  \
  const ::tilehaven::ClassInfo& Name::Class() {                                                              \
    static const ::tilehaven::ClassInfo table = ::tilehaven::DescribeClass<Self>(dottedName, {__VA_ARGS__}); \
    return table;                                                                                            \
  }                                                                                                          \
  static_assert(true)

// The member's declared type selects its description, so changing that type also changes how the
// field is read.
#define FIELD_AS(member, name) \
  ::tilehaven::Field { name, offsetof(Self, member), &::tilehaven::TYPE_OF<decltype(Self::member)> }
#define FIELD(member) FIELD_AS(member, #member)

// Hides the method's signature behind one form that takes an object and a text, so methods of
// different classes fit in one list.
#define METHOD_AS(function, name)                                         \
  ::tilehaven::Method {                                                   \
    name, [](::tilehaven::Reflected& object, std::string_view argument) { \
      ::tilehaven::detail::CallMethod(object, &Self::function, argument); \
    }                                                                     \
  }
#define METHOD(function) METHOD_AS(function, #function)
