/*
 * Copies the fields of one entity into another of its class, and redirects references to entities
 * that were copied along with it. The first copy of a class on a thread flattens its field table
 * into steps, which later copies walk over the raw bytes of both entities. Nullables, lists and
 * maps depend on the value at hand, so their steps hand over to CopyValue, which recurses through
 * the types. Both routes look references up in the same CopyMap and must treat them alike.
 */
#include "engine/scene/copy_fields.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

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
      // Append adds to what is there, so elements the target already holds have to go first.
      list.Clear(to, list.Size(from));
      for (size_t i = 0; i < list.Size(from); ++i) CopyValue(list.Element(), list.At(from, i), list.Append(to), copies);
      return;
    }
    case TypeKind::Map: {
      const auto& map = static_cast<const MapType&>(type);
      map.Clear(to);
      for (size_t i = 0; i < map.Size(from); ++i) {
        // Only the value is copied in depth; the key goes to Insert as it is, without a lookup in
        // `copies`.
        CopyValue(map.Value(), map.ValueAt(from, i), map.Insert(to, map.KeyAt(from, i)), copies);
      }
      return;
    }
    case TypeKind::Custom:
      if (const auto* reference = KnownCast<const ReferenceType>(&type)) {
        // A reference to something that was not copied finds nothing here and falls through to
        // plain assignment, so it keeps its original target.
        if (Entity* copy = copies.Find(reference->Get(from))) return reference->Set(to, copy);
      }
      [[fallthrough]];
    default:
      return type.Assign(from, to);
  }
}

// A class's fields as copying meets them, nested records laid out in place, and whether each is a reference: worked
// out once for each class, since every copy of a template copies the same few classes thousands of times.
struct CopyStep {
  enum class Action : uint8_t { Assign, Reference, Deep };
  // Counted from the start of the entity, also for a field inside nested records.
  size_t offset;
  const Type* type;
  Action action;
  // Set for Reference steps only, so that copying need not repeat the cast.
  const ReferenceType* reference = nullptr;
};

void Plan(const ClassInfo& info, size_t base, std::vector<CopyStep>& steps) {
  for (const Field& field : info.Fields()) {
    const Type& type = *field.type;
    // A record at offset 16 whose field lies at 8 yields a step at 24, so CopyFields needs no
    // recursion for records.
    const size_t offset = base + field.offset;
    switch (type.kind) {
      case TypeKind::Record:
        Plan(static_cast<const RecordType&>(type).Class(), offset, steps);
        break;
      case TypeKind::Nullable:
      case TypeKind::List:
      case TypeKind::Map:
        steps.push_back({offset, &type, CopyStep::Action::Deep});
        break;
      case TypeKind::Custom:
        if (const auto* reference = KnownCast<const ReferenceType>(&type)) {
          steps.push_back({offset, &type, CopyStep::Action::Reference, reference});
        } else {
          steps.push_back({offset, &type, CopyStep::Action::Assign});
        }
        break;
      default:
        steps.push_back({offset, &type, CopyStep::Action::Assign});
        break;
    }
  }
}

// Class tables live as long as the process and never change, so their plans are kept by address.
const std::vector<CopyStep>& PlanOf(const ClassInfo& info) {
  // One cache for each thread needs no lock. References to its values survive a rehash, so a
  // returned plan stays valid while others are added.
  thread_local std::unordered_map<const ClassInfo*, std::vector<CopyStep>> plans;
  auto [place, isNew] = plans.try_emplace(&info);
  if (isNew) Plan(info, 0, place->second);
  return place->second;
}

}  // namespace

CopyMap::CopyMap(Pairs pairs) : sorted(std::move(pairs)) { std::ranges::sort(sorted, {}, &Pairs::value_type::first); }

Entity* CopyMap::Find(const Entity* original) const {
  // This gives the first key not below `original`: among addresses 10, 20 and 30, a search for 25
  // lands on 30, which the equality test below rejects.
  const auto place = std::ranges::lower_bound(sorted, original, {}, &Pairs::value_type::first);
  return place != sorted.end() && place->first == original ? place->second : nullptr;
}

void CopyFields(const Entity& from, Entity& to, const CopyMap& copies) {
  const auto* source = static_cast<const std::byte*>(AddressOf(from));
  auto* target = static_cast<std::byte*>(AddressOf(to));
  // The plan comes from the class of `from` alone, and its offsets hold for `to` only because both
  // are of one class.
  for (const CopyStep& step : PlanOf(from.GetClass())) {
    const void* value = source + step.offset;
    void* copy = target + step.offset;
    switch (step.action) {
      case CopyStep::Action::Assign:
        step.type->Assign(value, copy);
        break;
      case CopyStep::Action::Reference:
        if (Entity* copied = copies.Find(step.reference->Get(value))) {
          step.reference->Set(copy, copied);
        } else {
          step.type->Assign(value, copy);
        }
        break;
      case CopyStep::Action::Deep:
        CopyValue(*step.type, value, copy, copies);
        break;
    }
  }
}

}  // namespace tilehaven::engine
