// A map that keeps its entries in the order they were added, for integer keys too. Small maps are searched in place;
// a larger one keeps an index. Adding or removing an entry invalidates references to the others.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/error.h"

namespace tilehaven {

template <class Key, class Value>
class OrderedMap {
 public:
  using value_type = std::pair<Key, Value>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;
  using KeyView = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, Key>;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> initial) {
    for (const auto& [key, value] : initial) (*this)[key] = value;
  }

  // Null when the key is not there.
  Value* Find(KeyView key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
  const Value* Find(KeyView key) const {
    const size_t position = PositionOf(key);
    return position == NONE ? nullptr : &entries[position].second;
  }
  bool Contains(KeyView key) const { return PositionOf(key) != NONE; }
  Value ValueOr(KeyView key, Value fallback = {}) const {
    const Value* value = Find(key);
    return value ? *value : fallback;
  }

  // Throws when the key is not there.
  Value& At(KeyView key) { return const_cast<Value&>(std::as_const(*this).At(key)); }
  const Value& At(KeyView key) const {
    if (const Value* value = Find(key)) return *value;
    if constexpr (std::is_integral_v<Key>) {
      ThrowMissing("map key " + std::to_string(key));
    } else if constexpr (std::is_same_v<Key, std::string>) {
      ThrowMissing("map key " + std::string(key));
    } else {
      ThrowMissing("map key");
    }
  }

  // A new key goes last; a known one keeps its place.
  Value& operator[](KeyView key) {
    if (Value* value = Find(key)) return *value;
    entries.emplace_back(Key(key), Value());
    if (entries.size() * 2 > index.size()) {
      Reindex();
    } else {
      AddToIndex(entries.size() - 1);
    }
    return entries.back().second;
  }

  bool Remove(KeyView key) {
    const size_t position = PositionOf(key);
    if (position == NONE) return false;
    entries.erase(entries.begin() + position);
    Reindex();
    return true;
  }

  std::vector<Key> Keys() const {
    std::vector<Key> keys;
    for (const value_type& entry : entries) keys.push_back(entry.first);
    return keys;
  }
  std::vector<Value> Values() const {
    std::vector<Value> values;
    for (const value_type& entry : entries) values.push_back(entry.second);
    return values;
  }

  size_t size() const { return entries.size(); }
  bool empty() const { return entries.empty(); }
  void clear() {
    entries.clear();
    index.clear();
  }
  // Values may be changed through these, keys not.
  iterator begin() { return entries.begin(); }
  iterator end() { return entries.end(); }
  const_iterator begin() const { return entries.begin(); }
  const_iterator end() const { return entries.end(); }

  bool operator==(const OrderedMap& other) const { return entries == other.entries; }

 private:
  static constexpr size_t NONE = static_cast<size_t>(-1);
  static constexpr size_t SMALL = 16;

  size_t FirstSlot(KeyView key) const { return (std::hash<KeyView>()(key) * 0x9E3779B97F4A7C15 >> 32) % index.size(); }

  size_t PositionOf(KeyView key) const {
    if (index.empty()) {
      for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].first == key) return i;
      }
      return NONE;
    }
    size_t slot = FirstSlot(key);
    while (index[slot] != NONE && !(entries[index[slot]].first == key)) slot = (slot + 1) % index.size();
    return index[slot];
  }

  void AddToIndex(size_t position) {
    size_t slot = FirstSlot(entries[position].first);
    while (index[slot] != NONE) slot = (slot + 1) % index.size();
    index[slot] = position;
  }

  void Reindex() {
    index.clear();
    if (entries.size() <= SMALL) return;
    index.resize(entries.size() * 4, NONE);
    for (size_t i = 0; i < entries.size(); ++i) AddToIndex(i);
  }

  std::vector<value_type> entries;
  std::vector<size_t> index;  // Open addressing, at most half full.
};

}  // namespace tilehaven
