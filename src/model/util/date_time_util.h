// Dates as the configuration screens and the analytics show them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"

namespace tilehaven::model {

class DateTimeUtil {
 public:
  static std::string GetDateTimeString(std::optional<DateTime> date, std::string_view format) {
    return date ? date->ToString(format) : "-";
  }
  // A date that is not marked UTC counts as local.
  static int64_t GetDateTimeInUnixMilliseconds(DateTime date) { return date.ToUnixMilliseconds(); }
};

}  // namespace tilehaven::model
