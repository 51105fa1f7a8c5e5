// Numbered slots that are reused lowest first. An item keeps its number for as long as it stays.
// T is something that can be empty, such as a Shared or a Handle.
#pragma once

#include <algorithm>
#include <iterator>
#include <list>
#include <optional>
#include <utility>
#include <vector>

namespace tilehaven::model {

template <class T>
class RandomAccessBag {
 public:
  // It grows by doubling up to this many slots, so that a wild index cannot take all memory or overflow.
  static constexpr int MAX_LENGTH = 1 << 20;

  explicit RandomAccessBag(int capacity) : array(std::clamp(capacity, 1, MAX_LENGTH)), freeIndexStrips{{0, Length()}} {
    allItems.reserve(array.size());
  }

  // The item's slot, or -1 for an empty item or a full bag.
  int Set(T item) { return Set(std::move(item), freeIndexStrips.empty() ? Length() : freeIndexStrips.front().start); }

  // Also -1 when the index is negative, not below MAX_LENGTH, or the slot is taken.
  int Set(T item, int index) {
    if (!item || index < 0 || index >= MAX_LENGTH || IsTaken(index)) return -1;
    while (index >= Length()) Grow();
    array[index] = std::move(item);
    isAllItemsListDirty = true;

    const auto strip = std::prev(FirstStripAbove(index));
    if (index + 1 < strip->end) freeIndexStrips.insert(std::next(strip), {index + 1, strip->end});
    strip->end = index;
    if (strip->start == index) freeIndexStrips.erase(strip);
    return index;
  }

  T Get(int index) const { return IsTaken(index) ? *array[index] : T{}; }

  // Empties the slot and gives what it held.
  T Free(int index) {
    if (!IsTaken(index)) return T{};
    isAllItemsListDirty = true;

    const auto strip = freeIndexStrips.insert(FirstStripAbove(index), {index, index + 1});
    MergeWithNext(strip);
    if (strip != freeIndexStrips.begin()) MergeWithNext(std::prev(strip));
    return *std::exchange(array[index], std::nullopt);
  }

  // In slot order. The list stays as it is until this is called again after a change.
  const std::vector<T>& ToReadOnlyList() {
    if (std::exchange(isAllItemsListDirty, false)) {
      allItems.clear();
      for (const std::optional<T>& slot : array) {
        if (slot) allItems.push_back(*slot);
      }
    }
    return allItems;
  }

 private:
  // Free slots from `start` up to but without `end`.
  struct Strip {
    int start;
    int end;
  };
  using StripIterator = typename std::list<Strip>::iterator;

  int Length() const { return static_cast<int>(array.size()); }
  bool IsTaken(int index) const { return index >= 0 && index < Length() && array[index]; }

  void Grow() {
    const int length = std::min(2 * Length(), MAX_LENGTH);
    freeIndexStrips.push_back({Length(), length});
    array.resize(length);
  }

  StripIterator FirstStripAbove(int index) {
    return std::ranges::find_if(freeIndexStrips, [index](const Strip& strip) { return strip.start > index; });
  }

  void MergeWithNext(StripIterator strip) {
    const auto next = std::next(strip);
    if (next == freeIndexStrips.end() || next->start != strip->end) return;
    strip->end = next->end;
    freeIndexStrips.erase(next);
  }

  std::vector<std::optional<T>> array;  // A handle whose target is gone still holds its slot.
  std::list<Strip> freeIndexStrips;     // Ascending.
  std::vector<T> allItems;
  bool isAllItemsListDirty = false;
};

}  // namespace tilehaven::model
