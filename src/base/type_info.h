// Run-time descriptions of the types that fields can have. Readers, writers and copiers walk these descriptions, so
// each is compiled once instead of once for every class.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/enum_names.h"
#include "base/reflected.h"

namespace tilehaven {

enum class TypeKind {
  Bool,
  Int32,
  Int64,
  Float,
  Double,
  String,
  Date,
  Enum,      // EnumType
  Nullable,  // NullableType: std::optional and Shared
  List,      // ListType: std::vector
  Map,       // MapType: OrderedMap
  Record,    // RecordType: a class with a field table
  Custom,    // Described by a higher floor: vectors, colours, references, graph parameters
};

// Every `void*` here points to a value of the described type.
class Type {
 public:
  const TypeKind kind;

  // Sets the value from its text. Throws FormatError when the text does not fit or the type has no text form.
  virtual void Parse(std::string_view text, void* value) const;
  // Plain assignment: shared records stay shared. Throws for a type that cannot be assigned.
  virtual void Assign(const void* from, void* to) const = 0;

 protected:
  constexpr explicit Type(TypeKind kind) : kind(kind) {}
  ~Type() = default;
};

class EnumType : public Type {
 public:
  virtual const EnumTable& Table() const = 0;
  virtual int64_t Get(const void* value) const = 0;
  virtual void Set(void* value, int64_t number) const = 0;
  void Parse(std::string_view text, void* value) const override;

 protected:
  constexpr EnumType() : Type(TypeKind::Enum) {}
};

class NullableType : public Type {
 public:
  virtual const Type& Inner() const = 0;
  // The inner value, or null.
  virtual const void* Get(const void* value) const = 0;
  // Puts a fresh, value-initialised inner value in place and returns it.
  virtual void* Emplace(void* value) const = 0;
  virtual void Clear(void* value) const = 0;
  void Parse(std::string_view text, void* value) const override;

 protected:
  constexpr NullableType() : Type(TypeKind::Nullable) {}
};

class ListType : public Type {
 public:
  virtual const Type& Element() const = 0;
  virtual size_t Size(const void* list) const = 0;
  virtual const void* At(const void* list, size_t index) const = 0;
  // Adds a value-initialised element and returns it.
  virtual void* Append(void* list) const = 0;
  // Empties the list and makes room, so that this many elements can be appended without moving.
  virtual void Clear(void* list, size_t room) const = 0;

 protected:
  constexpr ListType() : Type(TypeKind::List) {}
};

// Keys are texts, integers or enums, and are handled here as their text.
class MapType : public Type {
 public:
  virtual const Type& Value() const = 0;
  virtual size_t Size(const void* map) const = 0;
  virtual std::string KeyAt(const void* map, size_t index) const = 0;
  virtual const void* ValueAt(const void* map, size_t index) const = 0;
  // The key's value, added when new. Throws FormatError for a text that is no key of this map.
  virtual void* Insert(void* map, std::string_view key) const = 0;
  virtual void Clear(void* map) const = 0;

 protected:
  constexpr MapType() : Type(TypeKind::Map) {}
};

class RecordType : public Type {
 public:
  virtual const ClassInfo& Class() const = 0;

 protected:
  constexpr RecordType() : Type(TypeKind::Record) {}
};

struct Field {
  std::string_view name;
  size_t offset;
  const Type* type;

  // `object` points to the class whose table holds this field; for a Reflected, see AddressOf.
  void* In(void* object) const { return static_cast<std::byte*>(object) + offset; }
  const void* In(const void* object) const { return static_cast<const std::byte*>(object) + offset; }
};

// A member function that content can call by name, with no argument or with one given as text.
struct Method {
  std::string_view name;
  void (*call)(Reflected& object, std::string_view argument);
};

// One line of a class's table.
struct Member {
  Member(Field field) : field(field) {}
  Member(Method method) : method(method) {}

  Field field{};
  Method method{};
};

class ClassInfo {
 public:
  using Factory = Reflected* (*)();

  ClassInfo(std::string name, const ClassInfo* base, size_t baseOffset, Factory factory,
            const std::vector<Member>& members);
  ClassInfo(const ClassInfo&) = delete;

  // The full, dotted name by which the wire or the content knows the class.
  const std::string& Name() const { return name; }
  // What follows the last dot.
  std::string_view ShortName() const;
  const ClassInfo* BaseClass() const { return base; }
  // Whether other is this class or one of its bases: then it stands at its own depth in this line of bases.
  bool IsA(const ClassInfo& other) const { return other.depth <= depth && ancestry[other.depth] == &other; }

  // Those of the base classes first.
  const std::vector<Field>& Fields() const { return fields; }
  const Field* FindField(std::string_view fieldName) const;
  const Method* FindMethod(std::string_view methodName) const;

  // Whether the class is a Reflected that has a public default constructor.
  bool CanCreate() const { return factory != nullptr; }
  // A value-initialised object. Throws when the class cannot be created.
  std::unique_ptr<Reflected> Create() const;

 private:
  std::string name;
  const ClassInfo* base;
  // The root first and this class last; `depth` is this class's index.
  std::vector<const ClassInfo*> ancestry;
  size_t depth;
  Factory factory;
  std::vector<Field> fields;
  std::vector<Method> methods;
  std::unordered_map<std::string_view, size_t> fieldIndex;
};

// The address that goes with the fields of object.GetClass().
inline void* AddressOf(Reflected& object) { return dynamic_cast<void*>(&object); }
inline const void* AddressOf(const Reflected& object) { return dynamic_cast<const void*>(&object); }

}  // namespace tilehaven
