// Two or three values that belong together and never travel.
#pragma once

namespace tilehaven::model {

template <class T1, class T2, class T3 = void>
struct Tuple {
  T1 Item1{};
  T2 Item2{};
  T3 Item3{};

  bool operator==(const Tuple&) const = default;
};

template <class T1, class T2>
struct Tuple<T1, T2, void> {
  T1 Item1{};
  T2 Item2{};

  bool operator==(const Tuple&) const = default;
};

}  // namespace tilehaven::model
