// Rotation of lists. A shift by the whole length or more changes nothing, and a negative one throws.
#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

#include "base/error.h"

namespace tilehaven::model {

template <class T>
[[nodiscard]] std::vector<T> ShiftLeft(std::vector<T> list, int shift) {
  if (shift < 0) throw Error("a list cannot be shifted by a negative count");
  if (shift < std::ssize(list)) std::rotate(list.begin(), list.begin() + shift, list.end());
  return list;
}

template <class T>
[[nodiscard]] std::vector<T> ShiftRight(const std::vector<T>& list, int shift) {
  const int size = static_cast<int>(list.size());
  return ShiftLeft(list, shift > 0 && shift < size ? size - shift : shift);
}

}  // namespace tilehaven::model
