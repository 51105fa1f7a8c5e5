// Arithmetic on a server's numbers is done wide and then narrowed, so that no value can overflow.
#pragma once

#include <algorithm>
#include <limits>

namespace tilehaven::model {

using WideInt = __int128;

template <class T>
constexpr T Saturate(WideInt value) {
  return static_cast<T>(std::clamp<WideInt>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

}  // namespace tilehaven::model
