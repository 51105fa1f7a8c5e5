#include "engine/scene/copy_fields.h"

#include <algorithm>

#include "engine/field_types.h"
#include "engine/scene/known_cast.h"

namespace tilehaven::engine {
namespace {

void CopyValue(const Type& type, const void* from, void* to, const CopyMap& copies);

void CopyRecord(const ClassInfo& info, const void* from, void* to, const CopyMap& copies) {
  for (const Field& field : info.Fields()) CopyValue(*field.type, field.In(from), field.In(to), copies);
}

void CopyValue(const Type& type, const void* from, void* to, const CopyMap& copies) {
  switch (type.kind) {
    case TypeKind::Record:
      return CopyRecord(static_cast<const RecordType&>(type).Class(), from, to, copies);
    case TypeKind::Nullable: {
      const auto& nullable = static_cast<const NullableType&>(type);
      const void* inner = nullable.Get(from);
      return inner ? CopyValue(nullable.Inner(), inner, nullable.Emplace(to), copies) : nullable.Clear(to);
    }
    case TypeKind::List: {
      const auto& list = static_cast<const ListType&>(type);
      list.Clear(to, list.Size(from));
      for (size_t i = 0; i < list.Size(from); ++i) CopyValue(list.Element(), list.At(from, i), list.Append(to), copies);
      return;
    }
    case TypeKind::Map: {
      const auto& map = static_cast<const MapType&>(type);
      map.Clear(to);
      for (size_t i = 0; i < map.Size(from); ++i) {
        CopyValue(map.Value(), map.ValueAt(from, i), map.Insert(to, map.KeyAt(from, i)), copies);
      }
      return;
    }
    case TypeKind::Custom:
      if (const auto* reference = KnownCast<const ReferenceType>(&type)) {
        if (Entity* copy = copies.Find(reference->Get(from))) return reference->Set(to, copy);
      }
      [[fallthrough]];
    default:
      return type.Assign(from, to);
  }
}

}  // namespace

CopyMap::CopyMap(Pairs pairs) : sorted(std::move(pairs)) { std::ranges::sort(sorted, {}, &Pairs::value_type::first); }

Entity* CopyMap::Find(const Entity* original) const {
  const auto place = std::ranges::lower_bound(sorted, original, {}, &Pairs::value_type::first);
  return place != sorted.end() && place->first == original ? place->second : nullptr;
}

void CopyFields(const Entity& from, Entity& to, const CopyMap& copies) {
  CopyRecord(from.GetClass(), AddressOf(from), AddressOf(to), copies);
}

}  // namespace tilehaven::engine
