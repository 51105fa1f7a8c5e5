// Lookups in the configuration's tables, whose rows are keyed by numbers and kept in the server's order.
//
//   const auto row = FloorEntry(rewardsByLevel, level);
//   if (DictionaryUtil::NotDefault(row)) Give(row.value);
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/error.h"
#include "base/ordered_map.h"

namespace tilehaven::model {

// A lookup that finds nothing gives the entry as it is here.
template <class Key, class Value>
struct Entry {
  Key key{};
  Value value{};
};

namespace detail {

// Among the rows whose key is `wanted`, the one that is `nearer` than all others.
template <std::integral Key, class Value>
Entry<Key, Value> NearestEntry(const OrderedMap<Key, Value>& map, int64_t key, auto wanted, auto nearer) {
  const std::pair<Key, Value>* best = nullptr;
  for (const auto& row : map) {
    if (wanted(row.first, key) && (!best || nearer(row.first, best->first))) best = &row;
  }
  if (!best) return {};
  return {best->first, best->second};
}

}  // namespace detail

// The greatest key that is not above `key`.
template <class Key, class Value>
Entry<Key, Value> FloorEntry(const OrderedMap<Key, Value>& map, int64_t key) {
  return detail::NearestEntry(map, key, std::less_equal(), std::greater());
}

// The least key that is not below `key`.
template <class Key, class Value>
Entry<Key, Value> CeilingEntry(const OrderedMap<Key, Value>& map, int64_t key) {
  return detail::NearestEntry(map, key, std::greater_equal(), std::less());
}

template <class Key, class Value>
Entry<Key, Value> LowerEntry(const OrderedMap<Key, Value>& map, int64_t key) {
  return detail::NearestEntry(map, key, std::less(), std::greater());
}

template <class Key, class Value>
Entry<Key, Value> HigherEntry(const OrderedMap<Key, Value>& map, int64_t key) {
  return detail::NearestEntry(map, key, std::greater(), std::less());
}

template <class Key, class Value>
Value TryGetValue(const OrderedMap<Key, Value>& map, typename OrderedMap<Key, Value>::KeyView key,
                  std::type_identity_t<Value> fallback = {}) {
  return map.ValueOr(key, std::move(fallback));
}

class DictionaryUtil {
 public:
  // Whether a lookup missed. A real row {0: 0} or {0: null} counts as a miss too. A value that cannot be absent, such
  // as a plain list, counts as absent when it is empty: hold it in a std::optional where the two differ.
  template <class Key, class Value>
  static bool IsDefault(const Entry<Key, Value>& entry) {
    return IsEmpty(entry.key) && IsEmpty(entry.value);
  }
  template <class Key, class Value>
  static bool NotDefault(const Entry<Key, Value>& entry) {
    return !IsDefault(entry);
  }

  // Throws when the value is present and the key is taken.
  template <class Key, class Value>
  static Value AddIfNotNull(OrderedMap<Key, Value>& map, typename OrderedMap<Key, Value>::KeyView key,
                            std::type_identity_t<Value> value) {
    if (!value) return value;
    if (map.Contains(key)) throw Error("the map already has this key");
    return map[key] = value;
  }

  // Follows the keys through nested maps. Gives an empty T where the way ends early or leads to something else.
  template <class T, class Map, class Key, class... Keys>
  static T ChainGet(const Map& map, const Key& key, const Keys&... rest) {
    if constexpr (requires { map.Find(key); }) {
      const auto* value = map.Find(key);
      if constexpr (sizeof...(rest) > 0) {
        if (value) return ChainGet<T>(*value, rest...);
      } else if constexpr (std::same_as<decltype(value), const T*>) {
        if (value) return *value;
      }
    } else if constexpr (requires { map->Find(key); }) {
      if (map) return ChainGet<T>(*map, key, rest...);
    }
    return T{};
  }

  // The new count, or 0 without a map.
  static int IncrementCount(OrderedMap<std::string, int>* counts, std::string_view key, int increment);

 private:
  template <class T>
  static bool IsEmpty(const T& value) {
    if constexpr (requires { value.empty(); }) {
      return value.empty();
    } else {
      return !value;
    }
  }
};

}  // namespace tilehaven::model
