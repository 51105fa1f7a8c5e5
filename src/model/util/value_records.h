// The generic records of the wire: two values, three values and a range.
#pragma once

#include <utility>

#include "base/fields.h"
#include "model/model.h"

namespace tilehaven::model {

template <class T1, class T2>
class Pair : public Model {
  // The body stands in the header because this is a template. Each instantiation builds its own
  // table on first use, all under the same name.
  DECLARE_CLASS(Pair, Model) {
    static const ClassInfo table = DescribeClass<Self>("com.qrv.common.model.util.Pair", {FIELD(item1), FIELD(item2)});
    return table;
  }

  Pair() = default;
  Pair(T1 item1, T2 item2) : item1(std::move(item1)), item2(std::move(item2)) {}

  T1 item1{};
  T2 item2{};
};

template <class T1, class T2, class T3>
class Triple : public Pair<T1, T2> {
  DECLARE_CLASS(Triple, Pair<T1, T2>) {
    // Lists item3 alone, as item1 and item2 are in the table of Pair, the base.
    static const ClassInfo table = DescribeClass<Self>("com.qrv.common.model.util.Triple", {FIELD(item3)});
    return table;
  }

  Triple() = default;
  Triple(T1 item1, T2 item2, T3 item3) : Base(std::move(item1), std::move(item2)), item3(std::move(item3)) {}

  T3 item3{};
};

// Both bounds start value-initialised, 0 for a number. Nothing here keeps min at or below max, or
// decides whether max itself is inside.
template <class T>
class NumberRange : public Model {
  DECLARE_CLASS(NumberRange, Model) {
    static const ClassInfo table =
        DescribeClass<Self>("com.qrv.common.model.util.NumberRange", {FIELD(min), FIELD(max)});
    return table;
  }

  T min{};
  T max{};
};

}  // namespace tilehaven::model
