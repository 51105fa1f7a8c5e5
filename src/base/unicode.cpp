/*
 * Classifies a character by matching its UTF-8 form against a Unicode category in RE2.
 */
#include "base/unicode.h"

#include <re2/re2.h>

#include "base/text.h"

namespace tilehaven {

bool IsDecimalDigit(char32_t codePoint) {
  static const RE2 digit(R"(\p{Nd})");
  return RE2::FullMatch(EncodeUtf8({&codePoint, 1}), digit);
}

}  // namespace tilehaven
