// Reads JSON into values by walking their field tables. Callers use JsonUtil.
#pragma once

#include <cstddef>
#include <string_view>

#include "base/shared.h"
#include "base/type_info.h"

namespace tilehaven::model {

class Model;

// Texts beyond these limits throw. "{}," is three bytes and a record can be thousands, so the length of a text alone
// does not bound what it allocates.
inline constexpr size_t MAX_JSON_DEPTH = 128;
inline constexpr size_t MAX_JSON_ITEMS = 300'000;  // Records, list elements and map entries together.

// Where a date may be a bare ISO 8601 text instead of the wire's "$date" object.
enum class BareDates { OutsideRecords, Everywhere };

// Bytes past a text's end that the reader may read. A text that has this much room after it, such as an inflated one,
// is read where it lies; any other is copied first.
inline constexpr size_t JSON_READ_PADDING = 64;

void ReadJson(std::string_view json, const Type& type, void* value, BareDates bareDates);
// Of the class that the type tag chooses; empty for "null". `roomAfter` is how many bytes past the end may be read.
Shared<Model> ReadJsonRecord(std::string_view json, const ClassInfo& requested, size_t roomAfter = 0);

}  // namespace tilehaven::model
