// Small operations on UTF-8 text. None depends on the process locale, and all of them accept invalid UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tilehaven {

// Decimal digits with an optional sign and outer blanks. Anything else, or a value that does not fit, gives nothing.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
// The same with an optional fraction and exponent. The result is always finite.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
// "true" or "false" in any case, with outer blanks.
std::optional<bool> ParseBool(std::string_view text);

inline constexpr char32_t REPLACEMENT_CHARACTER = U'\uFFFD';

// Reads the character at `position`, which must lie inside the text, and moves past it. An invalid byte reads as
// `REPLACEMENT_CHARACTER`.
char32_t NextCodePoint(std::string_view text, size_t& position);
void AppendUtf8(std::string& text, char32_t codePoint);
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codePoints);
bool IsValidUtf8(std::string_view text);

// The length as the server counts it: a character beyond U+FFFF counts twice.
size_t Utf16Length(std::string_view text);
// The longest start of the text that has at most `length` UTF-16 units and cuts no character in two.
std::string_view Utf16Prefix(std::string_view text, size_t length);

// These remove Unicode white space, the ideographic space included. The result points into the argument.
std::string_view Trim(std::string_view text);
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);
// Empty, or nothing but white space.
bool IsBlank(std::string_view text);

enum class EmptyPieces { Keep, Drop };
// With `Keep`, n separators always give n + 1 pieces.
std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               EmptyPieces empty = EmptyPieces::Keep);
std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces empty = EmptyPieces::Keep);
std::string Join(std::span<const std::string> pieces, std::string_view separator);
// Replaces every occurrence, left to right. An empty `from` changes nothing.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
bool Contains(std::string_view text, std::string_view piece);

// Case is changed and ignored for ASCII letters only.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool ContainsIgnoreCase(std::string_view text, std::string_view piece);

// Writes every byte but letters, digits and "-._~" as "%XX".
std::string PercentEncode(std::string_view text);
// A "%" that two hexadecimal digits do not follow stays as it is, and so does "+".
std::string PercentDecode(std::string_view text);

}  // namespace tilehaven
