// Classes of characters that need the Unicode tables.
#pragma once

namespace tilehaven {

// Of any script.
bool IsDecimalDigit(char32_t codePoint);

}  // namespace tilehaven
