/*
 * Reads scalar fields from text, and builds and searches the table of a class. A table copies the
 * fields of its base with adjusted offsets, so finding a field takes one lookup, while finding a
 * method climbs from base to base. Text that does not parse throws `FormatError`.
 */
#include "base/fields.h"

#include <algorithm>
#include <utility>

#include "base/date_time.h"
#include "base/format.h"
#include "base/text.h"

namespace tilehaven {
namespace {

// `value` must point to a live T. It is written only after the check, so a failed parse leaves it
// as it was.
template <class T>
void Store(std::optional<T>&& parsed, std::string_view text, std::string_view expected, void* value) {
  if (!parsed) throw FormatError(Format("\"{0}\" is not {1}", text, expected));
  *static_cast<T*>(value) = std::move(*parsed);
}

std::optional<std::string> ParseText(std::string_view text) { return std::string(text); }

}  // namespace

#define SCALAR_TYPE(T, parse, expected)                                                                           \
  void TypeFor<T>::Parse(std::string_view text, void* value) const { Store(parse(text), text, expected, value); } \
  void TypeFor<T>::Assign(const void* from, void* to) const { *static_cast<T*>(to) = *static_cast<const T*>(from); }
SCALAR_TYPE(bool, ParseBool, "true or false")
SCALAR_TYPE(int32_t, ParseInt, "a whole number")
SCALAR_TYPE(int64_t, ParseInt64, "a whole number")
SCALAR_TYPE(float, ParseFloat, "a number")
SCALAR_TYPE(double, ParseDouble, "a number")
SCALAR_TYPE(std::string, ParseText, "a text")
SCALAR_TYPE(DateTime, DateTime::ParseIso, "a date")
#undef SCALAR_TYPE

void Type::Parse(std::string_view text, void*) const {
  throw FormatError(Format("this field cannot be given as a text such as \"{0}\"", text));
}

void EnumType::Parse(std::string_view text, void* value) const { Set(value, Table().Parse(text)); }

// `Emplace` runs first, so the inner parser has an object to write to. If that parser throws, the
// field is left holding a default value.
void NullableType::Parse(std::string_view text, void* value) const { Inner().Parse(text, Emplace(value)); }

const ClassInfo& Reflected::Class() {
  static const ClassInfo table("Reflected", nullptr, 0, nullptr, {});
  return table;
}

ClassInfo::ClassInfo(std::string name, const ClassInfo* base, size_t baseOffset, Factory factory,
                     const std::vector<Member>& members)
    : name(std::move(name)), base(base), depth(base ? base->depth + 1 : 0), factory(factory) {
  if (base) ancestry = base->ancestry;
  // Ancestors run from the root to this class, so the entry at `depth` is this table itself.
  ancestry.push_back(this);
  if (base) {
    // A field at offset 8 in a base that starts 16 bytes into this class gets offset 24.
    for (const Field& field : base->fields) fields.push_back({field.name, field.offset + baseOffset, field.type});
  }
  for (const Member& member : members) {
    if (member.method.call) {
      methods.push_back(member.method);
    } else {
      fields.push_back(member.field);
    }
  }
  // A later field takes over the index entry of an earlier one with the same name, so a class's
  // own field wins over an inherited one.
  for (size_t i = 0; i < fields.size(); ++i) fieldIndex[fields[i].name] = i;
}

std::string_view ClassInfo::ShortName() const { return std::string_view(name).substr(name.rfind('.') + 1); }

const Field* ClassInfo::FindField(std::string_view fieldName) const {
  const auto entry = fieldIndex.find(fieldName);
  return entry == fieldIndex.end() ? nullptr : &fields[entry->second];
}

const Method* ClassInfo::FindMethod(std::string_view methodName) const {
  const auto method = std::ranges::find(methods, methodName, &Method::name);
  if (method != methods.end()) return &*method;
  return base ? base->FindMethod(methodName) : nullptr;
}

std::unique_ptr<Reflected> ClassInfo::Create() const {
  if (!factory) throw Error(name + " cannot be created");
  return std::unique_ptr<Reflected>(factory());
}

}  // namespace tilehaven
