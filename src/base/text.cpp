/*
 * Reads and writes UTF-8 by hand, with no shared state. Whatever must see whole characters goes
 * through NextCodePoint, which consumes either one complete valid sequence or exactly one byte, so
 * the loops built on it always advance, even over broken text. The number and bool parsers trim
 * through the same path first. Splitting, case mapping and percent coding work on bytes instead;
 * that cannot cut a character at an ASCII separator, because no byte of a multi-byte sequence is
 * below 0x80.
 */
#include "base/text.h"

#include <algorithm>
#include <charconv>

namespace tilehaven {
namespace {

constexpr char32_t LAST_CODE_POINT = 0x10FFFF;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
// The range cut out holds the surrogates, which stand for halves of a UTF-16 pair and are no
// characters by themselves.
bool IsScalarValue(char32_t c) { return c <= LAST_CODE_POINT && (c < 0xD800 || c > 0xDFFF); }
size_t Utf16Units(char32_t c) { return c > 0xFFFF ? 2 : 1; }

bool IsWhiteSpace(char32_t c) {
  return (c >= '\t' && c <= '\r') || c == ' ' || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

template <typename Number>
std::optional<Number> Parse(std::string_view text) {
  text = Trim(text);
  // Index of the first character after a sign. For "+-5" it is 1, where the "-" is neither digit
  // nor point, so the text is refused.
  const size_t start = text.starts_with('+') || text.starts_with('-') ? 1 : 0;
  // Keeps out a second sign, "inf" and "nan".
  if (start == text.size() || !(IsDigit(text[start]) || text[start] == '.')) return std::nullopt;
  // from_chars understands a leading minus but not a plus.
  if (text.starts_with('+')) text.remove_prefix(1);
  Number number{};
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, number);
  // The pointer check refuses leftovers: "12px" stops at "p", and "1.5" read as an integer stops
  // at the point. A value out of range is reported through ec.
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return number;
}

std::string Mapped(std::string_view text, char (*map)(char)) {
  std::string result(text);
  std::ranges::transform(result, result.begin(), map);
  return result;
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) { return Parse<int>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return Parse<int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return Parse<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return Parse<double>(text); }

std::optional<bool> ParseBool(std::string_view text) {
  text = Trim(text);
  if (EqualsIgnoreCase(text, "true")) return true;
  if (EqualsIgnoreCase(text, "false")) return false;
  return std::nullopt;
}

char32_t NextCodePoint(std::string_view text, size_t& position) {
  // The position passes the lead byte at once and moves further only on success. Each early return
  // below therefore costs one byte, and the next call tries again at the byte after it.
  const auto lead = static_cast<unsigned char>(text.at(position++));
  if (lead < 0x80) return lead;
  // The number of bytes that follow the lead: 0xE2 gives 2. Leads below 0xC0 also get 1 here, but
  // the next line refuses them, or the line above has already returned them as ASCII.
  const size_t followers = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  // 0x80 to 0xBF can only follow a lead, and a lead above 0xF4 would pass the last code point. The
  // size check keeps substr from yielding fewer followers than the shifts below count on.
  if (lead < 0xC0 || lead > 0xF4 || text.size() - position < followers) return REPLACEMENT_CHARACTER;

  // Keeps the payload bits of the lead: with two followers the mask is 0x3F >> 2 = 0x0F.
  char32_t codePoint = lead & (0x3Fu >> followers);
  for (const char follower : text.substr(position, followers)) {
    if ((follower & 0xC0) != 0x80) return REPLACEMENT_CHARACTER;
    codePoint = codePoint << 6 | (follower & 0x3F);
  }
  // Indexed by the number of followers, to refuse forms longer than needed: 0xC0 0x80 decodes to
  // 0, which is below 0x80.
  constexpr char32_t SMALLEST[] = {0, 0x80, 0x800, 0x10000};
  if (codePoint < SMALLEST[followers] || !IsScalarValue(codePoint)) return REPLACEMENT_CHARACTER;
  position += followers;
  return codePoint;
}

void AppendUtf8(std::string& text, char32_t codePoint) {
  // Guarantees valid output for any input, and bounds the number of followers to 3, the last index
  // of the table below.
  if (!IsScalarValue(codePoint)) codePoint = REPLACEMENT_CHARACTER;
  constexpr char32_t LEAD_BITS[] = {0, 0xC0, 0xE0, 0xF0};
  // Each threshold passed adds one byte. U+20AC passes two, so the lead is 0xE0 | 0x2 = 0xE2, and
  // the loop adds 0x82 and 0xAC.
  int followers = (codePoint >= 0x80) + (codePoint >= 0x800) + (codePoint >= 0x10000);
  text += static_cast<char>(LEAD_BITS[followers] | codePoint >> (6 * followers));
  while (followers-- > 0) text += static_cast<char>(0x80 | (codePoint >> (6 * followers) & 0x3F));
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string codePoints;
  for (size_t at = 0; at < text.size();) codePoints += NextCodePoint(text, at);
  return codePoints;
}

std::string EncodeUtf8(std::u32string_view codePoints) {
  std::string text;
  for (const char32_t codePoint : codePoints) AppendUtf8(text, codePoint);
  return text;
}

bool IsValidUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    const size_t start = at;
    // A real replacement character is three bytes long.
    if (NextCodePoint(text, at) == REPLACEMENT_CHARACTER && at == start + 1) return false;
  }
  return true;
}

size_t Utf16Length(std::string_view text) {
  size_t length = 0;
  for (size_t at = 0; at < text.size();) length += Utf16Units(NextCodePoint(text, at));
  return length;
}

std::string_view Utf16Prefix(std::string_view text, size_t length) {
  size_t units = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t start = at;
    units += Utf16Units(NextCodePoint(text, at));
    // The check comes after the character is counted, so a pair that would straddle the limit is
    // left out whole: "a", U+1F600, "b" with a length of 2 counts 1, then 3, and gives "a".
    if (units > length) return text.substr(0, start);
  }
  return text;
}

std::string_view Trim(std::string_view text) { return TrimEnd(TrimStart(text)); }

std::string_view TrimStart(std::string_view text) {
  size_t start = 0;
  while (start < text.size()) {
    const auto byte = static_cast<unsigned char>(text[start]);
    // ASCII is tested without decoding. An invalid byte further down reads as the replacement
    // character, which is not white space, so trimming stops there.
    if (byte < 0x80) {
      if (!IsWhiteSpace(byte)) break;
      ++start;
      continue;
    }
    size_t at = start;
    if (!IsWhiteSpace(NextCodePoint(text, at))) break;
    start = at;
  }
  return text.substr(start);
}

std::string_view TrimEnd(std::string_view text) {
  // An ASCII byte is a character of its own wherever it stands, so blanks are dropped from the end without decoding.
  size_t end = text.size();
  while (end > 0 && static_cast<unsigned char>(text[end - 1]) < 0x80) {
    if (!IsWhiteSpace(static_cast<unsigned char>(text[end - 1]))) return text.substr(0, end);
    --end;
  }
  // Only a forward reading knows where a longer character starts.
  const std::string_view rest = text.substr(0, end);
  // From here on, end marks the position just after the last character that is not white space. It
  // stays 0 when there is none, which gives an empty view.
  end = 0;
  for (size_t at = 0; at < rest.size();) {
    if (!IsWhiteSpace(NextCodePoint(rest, at))) end = at;
  }
  return rest.substr(0, end);
}

bool IsBlank(std::string_view text) { return TrimStart(text).empty(); }

// "a,,b" gives "a", "" and "b", or only "a" and "b" with Drop. An empty text gives one empty piece
// with Keep and none with Drop; an empty separator leaves the text whole.
std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyPieces empty) {
  std::vector<std::string> pieces;
  while (true) {
    const size_t end = separator.empty() ? std::string_view::npos : text.find(separator);
    const std::string_view piece = text.substr(0, end);
    if (!piece.empty() || empty == EmptyPieces::Keep) pieces.emplace_back(piece);
    // Must come before the removal, since npos plus the separator's size would wrap round.
    if (end == std::string_view::npos) return pieces;
    text.remove_prefix(end + separator.size());
  }
}

std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces empty) {
  return Split(text, std::string_view(&separator, 1), empty);
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
  std::string text;
  for (const std::string& piece : pieces) {
    // Compares addresses, not contents, so a later piece equal to the first still gets its
    // separator.
    if (&piece != pieces.data()) text += separator;
    text += piece;
  }
  return text;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  // Relies on Split keeping empty pieces: "aa" with "a" replaced by "b" splits into three empty
  // pieces, which join to "bb".
  return Join(Split(text, from), to);
}

bool Contains(std::string_view text, std::string_view piece) { return text.find(piece) != std::string_view::npos; }

std::string ToLower(std::string_view text) { return Mapped(text, Lower); }
std::string ToUpper(std::string_view text) { return Mapped(text, Upper); }
bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return std::ranges::equal(a, b, {}, Lower, Lower); }

bool ContainsIgnoreCase(std::string_view text, std::string_view piece) {
  return Contains(ToLower(text), ToLower(piece));
}

std::string PercentEncode(std::string_view text) {
  constexpr std::string_view HEX_DIGITS = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Lower and Upper differ only for ASCII letters, so this tests for a letter. Bytes of longer
    // characters are escaped one by one: U+00E9 becomes "%C3%A9".
    if (IsDigit(c) || Lower(c) != Upper(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      encoded += c;
    } else {
      encoded += {'%', HEX_DIGITS[byte >> 4], HEX_DIGITS[byte & 0xF]};
    }
  }
  return encoded;
}

std::string PercentDecode(std::string_view text) {
  std::string decoded;
  for (size_t at = 0; at < text.size(); ++at) {
    const char* digits = text.data() + at + 1;
    unsigned char byte = 0;
    // The length is checked before the digits are read. In "%4G" from_chars stops after one digit,
    // so the "%" is copied as it is and the rest follows in later rounds.
    if (text[at] == '%' && at + 2 < text.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
      decoded += static_cast<char>(byte);
      at += 2;
    } else {
      decoded += text[at];
    }
  }
  return decoded;
}

}  // namespace tilehaven
