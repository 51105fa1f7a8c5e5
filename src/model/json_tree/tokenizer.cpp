/*
 * Turns a text into symbols for the parser. Create takes a pooled tokenizer and Initialize gives
 * it the text; from then on peeking and extracting share preparedSymbol, which PrepareNextSymbol
 * fills by skipping blanks, choosing a reader by the first character and stamping the start
 * position. The readers move through Skip and Advance, which keep pos, currentChar and the line
 * and column counters in step; code that sets pos itself must do the same. Destroy ends the use.
 */
#include "model/json_tree/tokenizer.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <utility>

#include "base/format.h"
#include "base/text.h"
#include "model/json_tree/object_pool.h"

namespace tilehaven::model::NimbraJSON {
namespace {

// A backslash and a letter of the first stand for the character at the same place in the second.
constexpr std::string_view ESCAPE_LETTERS = "btnfr\"\\";
// Escape searches this table and ExtractEscape the other, so a new entry must go into both at the
// same index.
constexpr std::string_view ESCAPED_CHARACTERS = "\b\t\n\f\r\"\\";

// More digits than these cannot change a single-precision value.
constexpr size_t FRACTION_DIGITS = 9;

bool IsDigit(char32_t character) { return character >= '0' && character <= '9'; }
bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

size_t IndexIn(std::string_view ascii, char32_t character) {
  // Without the range test the cast would let other characters pass as ASCII: U+0130 cut to one
  // byte is 0x30, the digit 0.
  return character < 0x80 ? ascii.find(static_cast<char>(character)) : std::string_view::npos;
}

double ValueOf(std::string_view digits, double limit) {
  double value = 0;
  // Capped at each digit, so a long run cannot reach infinity: with limit 99, the digits 1234 give
  // 1, 12, 99, 99. No digits give 0.
  for (const char digit : digits) value = std::min(value * 10 + (digit - '0'), limit);
  return value;
}

// Clamped before the cast, so that a number too large for a float becomes FLT_MAX and not
// infinity.
float ToFiniteFloat(double value) { return static_cast<float>(std::clamp<double>(value, -FLT_MAX, FLT_MAX)); }

}  // namespace

SymbolToken SymbolToken::FromReserved(char character) {
  using enum ESymbolType;
  static constexpr std::pair<char, ESymbolType> RESERVED[] = {
      {',', COMMA},
      {':', COLON},
      {'[', OPEN_SQUARE_BRACKET},
      {']', CLOSE_SQUARE_BRACKET},
      {'{', OPEN_CURLY_BRACKET},
      {'}', CLOSE_CURLY_BRACKET},
      {'\0', EOF_},
  };
  for (const auto& [reserved, type] : RESERVED) {
    if (reserved == character) return {.symbolType = type};
  }
  throw TokenizeException(Format("{0} is not a reserved character", character));
}

SymbolToken SymbolToken::FromFlag(bool value) {
  return {.symbolType = value ? ESymbolType::LITERAL_TRUE : ESymbolType::LITERAL_FALSE, .booleanValue = value};
}

SymbolToken SymbolToken::FromText(std::optional<std::string> text) {
  // An empty string is still a STRING symbol; only a missing one is null.
  if (!text) return {.symbolType = ESymbolType::LITERAL_NULL};
  return {.symbolType = ESymbolType::STRING, .stringValue = std::move(*text)};
}

std::shared_ptr<Tokenizer> Tokenizer::Create(std::string_view source, int colCount, int lineCount) {
  std::shared_ptr<Tokenizer> tokenizer = Utilities::ObjectPool<Tokenizer>::Spawn();
  // A pooled tokenizer arrives with its last user's state. This resets all of it but sb, which
  // ExtractStringLiterals clears itself.
  tokenizer->Initialize(source, colCount, lineCount);
  return tokenizer;
}

std::string Tokenizer::Escape(std::string_view text) {
  std::string escaped;
  for (const char character : text) {
    // Works byte by byte: the bytes of a multi-byte UTF-8 character are 0x80 or higher and match
    // nothing in the table, so they pass unchanged.
    const size_t index = ESCAPED_CHARACTERS.find(character);
    if (index == std::string_view::npos) {
      escaped += character;
    } else {
      escaped.append({'\\', ESCAPE_LETTERS[index]});
    }
  }
  return escaped;
}

void Tokenizer::Initialize(std::string_view text, int column, int line) {
  // Copies the text, so the caller's buffer need not outlive this call.
  source = text;
  colCount = column;
  lineCount = line;
  pos = 0;
  currentChar = GetCharAt(0);
  preparedSymbol.reset();
  destroyed = false;
}

void Tokenizer::Destroy() {
  // The exchange makes a second call do nothing; otherwise the pool would hold the tokenizer twice
  // and could hand it to two parsers at once. shared_from_this needs an owning shared_ptr, as
  // Create provides.
  if (!std::exchange(destroyed, true)) Utilities::ObjectPool<Tokenizer>::Despawn(shared_from_this());
}

SymbolToken Tokenizer::ExtractNextSymbol() {
  PeekNextSymbol();
  return *std::exchange(preparedSymbol, std::nullopt);
}

// The reference holds only until the symbol is extracted. Symbols are read on demand, so a bad
// character throws only when its symbol is asked for, and text behind the parsed value is never
// looked at.
const SymbolToken& Tokenizer::PeekNextSymbol() {
  if (destroyed) throw TokenizeException("Tokenizer has not been initialized or has been destroyed");
  if (!preparedSymbol) preparedSymbol = PrepareNextSymbol();
  return *preparedSymbol;
}

char32_t Tokenizer::Peek() const { return GetCharAt(NextPosition()); }

char32_t Tokenizer::GetCharAt(size_t index) const { return index < source.size() ? NextCodePoint(source, index) : 0; }

SymbolToken Tokenizer::PrepareNextSymbol() {
  // White space of one byte, as Advance would step over it.
  for (; currentChar == ' ' || (currentChar >= '\t' && currentChar <= '\r'); currentChar = GetCharAt(++pos)) {
    if (currentChar == '\n') {
      colCount = 1;
      ++lineCount;
    } else {
      ++colCount;
    }
  }
  while (currentChar != 0 && IsBlank(std::string_view(source).substr(pos, NextPosition() - pos))) Advance();
  // A string counts from behind its opening quote.
  const bool isString = Skip('"');
  // Saved before a reader runs, since it moves the counters to the end of the symbol.
  const int line = lineCount;
  const int column = colCount;
  SymbolToken token = isString ? ExtractStringLiterals() : ExtractSymbol();
  token.linePos = line;
  token.colPos = column;
  return token;
}

SymbolToken Tokenizer::ExtractSymbol() {
  // Nothing is consumed, so further extractions keep giving EOF_.
  if (currentChar == 0) return SymbolToken::FromReserved('\0');
  if (currentChar == '-' || IsDigit(currentChar)) return ExtractNumber();
  if (currentChar == 'f') return ExtractKeyword("false", SymbolToken::FromFlag(false));
  if (currentChar == 't') return ExtractKeyword("true", SymbolToken::FromFlag(true));
  if (currentChar == 'n') return ExtractKeyword("null", SymbolToken::FromText(std::nullopt));
  for (const char reserved : std::string_view(",:[]{}")) {
    if (Skip(reserved)) return SymbolToken::FromReserved(reserved);
  }
  FailAtCurrentChar();
}

SymbolToken Tokenizer::ExtractKeyword(std::string_view keyword, SymbolToken token) {
  for (const char letter : keyword) {
    // Fails at the first letter that differs: in nul1, at the 1.
    if (!Skip(letter)) FailAtCurrentChar();
  }
  return token;
}

// Reads the whole part, the fraction and the exponent as runs of digits, where an empty run counts
// as 0: 007 gives 7, and a 1 with a bare point gives the integer 1.
SymbolToken Tokenizer::ExtractNumber() {
  const float sign = Skip('-') ? -1 : 1;
  const double whole = ValueOf(ExtractDigits(), FLT_MAX);
  const std::string_view fraction = Skip('.') ? ExtractDigits() : "";
  double exponent = 0;
  if (Skip('e') || Skip('E')) {
    const bool isNegative = !Skip('+') && Skip('-');
    exponent = ValueOf(ExtractDigits(), 99) * (isNegative ? -1 : 1);
  }

  const std::string_view significant = fraction.substr(0, FRACTION_DIGITS);
  // Nine digits make at most 999999999, so the INT_MAX cap does not take effect here.
  const double numerator = ValueOf(significant, INT_MAX);
  const double divisor = std::pow(10.0, significant.size());
  const double power = std::pow(10.0, exponent);
  // A number is a float when it has more fraction digits than its exponent shifts, counting those
  // beyond FRACTION_DIGITS too. 1.5 (1 against 0) and 5e-1 (0 against -1) are floats; 12 (0
  // against 0) and 1.50e2 (2 against 2) become the integers 12 and 150.
  if (static_cast<double>(fraction.size()) > exponent) {
    const float mantissa = ToFiniteFloat(numerator) / ToFiniteFloat(divisor) + ToFiniteFloat(whole);
    return SymbolToken::FromFloat(sign * ToFiniteFloat(double{mantissa} * ToFiniteFloat(power)));
  }

  // Rounded, not cut: 0.53e2 comes out a little below 53.
  const double value = sign * std::round((numerator / divisor + whole) * power);
  // Tested before the cast, which is undefined outside the range of int: 3000000000 becomes a
  // float.
  if (value < INT_MIN || value > INT_MAX) return SymbolToken::FromFloat(ToFiniteFloat(value));
  return SymbolToken::FromInt(static_cast<int>(value));
}

SymbolToken Tokenizer::ExtractStringLiterals() {
  sb.clear();
  char32_t pendingHigh = 0;  // The first half of a surrogate pair.
  while (currentChar != 0 && !Skip('"')) {
    // While a high half is pending the run must wait, since the next character decides whether the
    // pair is completed or replaced.
    if (pendingHigh == 0 && TakePlainRun()) continue;
    char32_t character = currentChar;
    Advance();
    if (character == '\\') character = ExtractEscape();

    const char32_t high = std::exchange(pendingHigh, 0);
    if (high != 0 && IsLowSurrogate(character)) {
      // For d83d followed by de00 this is 0x10000 + 0xF400 + 0x200 = 0x1F600.
      character = 0x10000 + ((high - 0xD800) << 10) + (character - 0xDC00);
    } else if (high != 0) {
      // The high half stayed alone and is replaced; the character just read is still handled
      // below.
      AppendUtf8(sb, REPLACEMENT_CHARACTER);
    }
    if (IsHighSurrogate(character)) {
      pendingHigh = character;
    } else {
      AppendUtf8(sb, IsLowSurrogate(character) ? REPLACEMENT_CHARACTER : character);
    }
  }
  if (pendingHigh != 0) AppendUtf8(sb, REPLACEMENT_CHARACTER);
  // Copies sb, which keeps its buffer for the next string.
  return SymbolToken::FromText(sb);
}

bool Tokenizer::TakePlainRun() {
  // Characters that stand for themselves, each a column, go in whole: one by one, a long text costs dearly.
  size_t end = pos;
  int columns = 0;
  while (end < source.size()) {
    const auto byte = static_cast<unsigned char>(source[end]);
    if (byte < 0x80) {
      // A line break is left to Advance, which counts lines; the quote, the backslash and NUL are
      // for the caller.
      if (byte == '"' || byte == '\\' || byte == '\n' || byte == 0) break;
      ++end;
    } else {
      size_t next = end;
      // A replacement character that came from one byte marks malformed input, as a real U+FFFD
      // takes three. The caller takes such a byte singly.
      if (NextCodePoint(source, next) == REPLACEMENT_CHARACTER && next == end + 1) break;
      end = next;
    }
    ++columns;
  }
  if (end == pos) return false;
  sb.append(source, pos, end - pos);
  colCount += columns;
  pos = end;
  currentChar = GetCharAt(pos);
  return true;
}

char32_t Tokenizer::ExtractEscape() {
  if (Skip('u')) return ExtractHexUnit();
  if (Skip('/')) return '/';
  const size_t index = IndexIn(ESCAPE_LETTERS, currentChar);
  // Fails before Advance, so that the message shows the offending letter and its position.
  if (index == std::string_view::npos) FailAtCurrentChar();
  Advance();
  return ESCAPED_CHARACTERS[index];
}

char32_t Tokenizer::ExtractHexUnit() {
  char32_t unit = 0;
  for (int i = 0; i < 4; ++i) {
    // npos is the largest size_t, so min picks whichever table has the digit. The digits 00e9 end
    // as 14 * 16 + 9 = 233.
    const size_t digit = std::min(IndexIn("0123456789abcdef", currentChar), IndexIn("0123456789ABCDEF", currentChar));
    if (digit == std::string_view::npos) FailAtCurrentChar();
    unit = unit * 16 + static_cast<char32_t>(digit);
    Advance();
  }
  return unit;
}

std::string_view Tokenizer::ExtractDigits() {
  const size_t start = pos;
  while (IsDigit(currentChar)) Advance();
  // The view points into source, so it holds until the next Initialize.
  return std::string_view(source).substr(start, pos - start);
}

size_t Tokenizer::NextPosition() const {
  size_t next = pos;
  if (next < source.size()) NextCodePoint(source, next);
  return next;
}

void Tokenizer::Advance() {
  if (currentChar == '\n') {
    colCount = 1;
    ++lineCount;
  } else {
    ++colCount;
  }
  // At the end of the text NextPosition gives pos again and currentChar stays 0, so this cannot
  // run past the end.
  pos = NextPosition();
  currentChar = GetCharAt(pos);
}

bool Tokenizer::Skip(char32_t character) {
  // A mismatch moves nothing, so callers can try one character after another.
  if (currentChar != character) return false;
  Advance();
  return true;
}

void Tokenizer::FailAtCurrentChar() const {
  throw TokenizeException(
      Format("At ({0},{1}): Unknown character {2}", lineCount, colCount, EncodeUtf8({&currentChar, 1})));
}

}  // namespace tilehaven::model::NimbraJSON
