#include "engine/text/line_breaks.h"

#include <string_view>

namespace tilehaven::engine {
namespace {

constexpr std::u32string_view NEVER_FIRST = U"!%),.:;?]}·’”…、。々〉》」』】〕〗！％），．：；？］｝～";
constexpr std::u32string_view NEVER_LAST = U"$([{¥‘“〈《「『【〔〖（［｛￥";

bool Within(char32_t character, char32_t first, char32_t last) { return character >= first && character <= last; }

}  // namespace

bool IsIdeographic(char32_t character) {
  return Within(character, 0x2E80, 0x9FFF) || Within(character, 0xF900, 0xFAFF) || Within(character, 0xFF00, 0xFFEF) ||
         Within(character, 0x20000, 0x3FFFF);
}

bool IsBreakingSpace(char32_t character) {
  return character == ' ' || character == '\t' || character == 0x200B || character == 0x3000;
}

bool IsInvisible(char32_t character) {
  return (character < ' ' && character != '\t') || Within(character, 0x7F, 0x9F) || Within(character, 0x200B, 0x200F) ||
         Within(character, 0x2028, 0x202E) || character == 0x2060 || Within(character, 0xFE00, 0xFE0F) ||
         character == 0xFEFF;
}

bool MayBreakBetween(char32_t before, char32_t after) {
  if (IsBreakingSpace(after)) return false;
  if (IsBreakingSpace(before)) return true;
  // A minus sign stays with its number.
  const bool afterHyphen = before == '-' && !Within(after, '0', '9');
  if (!afterHyphen && !IsIdeographic(before) && !IsIdeographic(after)) return false;
  return NEVER_FIRST.find(after) == NEVER_FIRST.npos && NEVER_LAST.find(before) == NEVER_LAST.npos;
}

}  // namespace tilehaven::engine
