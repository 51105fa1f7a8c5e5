// The number formatter behind `Format` and `FormatNumber`. It works on decimal digits, so that a number is rounded
// as it reads: 1.15 to one decimal is 1.2, although the nearest double lies just below 1.15.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tilehaven::detail {

std::string NumberText(int64_t number, std::string_view format);
std::string NumberText(uint64_t number, std::string_view format);
std::string NumberText(float number, std::string_view format);
std::string NumberText(double number, std::string_view format);

}  // namespace tilehaven::detail
