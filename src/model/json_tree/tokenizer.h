// Cuts a JSON text into tokens, with one token of look-ahead. A NUL character ends the text.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/enum_names.h"
#include "base/error.h"

namespace tilehaven::model::NimbraJSON {

enum class ESymbolType {
  EOF_,
  OPEN_SQUARE_BRACKET,
  OPEN_CURLY_BRACKET,
  CLOSE_SQUARE_BRACKET,
  CLOSE_CURLY_BRACKET,
  COLON,
  COMMA,
  LITERAL_TRUE,
  LITERAL_FALSE,
  LITERAL_NULL,
  DOUBLE_QUOTE,
  NUMBER,
  STRING
};
ENUM_NAMES(ESymbolType, EOF_, OPEN_SQUARE_BRACKET, OPEN_CURLY_BRACKET, CLOSE_SQUARE_BRACKET, CLOSE_CURLY_BRACKET, COLON,
           COMMA, LITERAL_TRUE, LITERAL_FALSE, LITERAL_NULL, DOUBLE_QUOTE, NUMBER, STRING);

class TokenizeException : public FormatError {
 public:
  using FormatError::FormatError;
};

struct SymbolToken {
  // Throws for a character other than , : [ ] { } and NUL.
  static SymbolToken FromReserved(char character);
  static SymbolToken FromFlag(bool value);
  // No text is the null literal.
  static SymbolToken FromText(std::optional<std::string> text);
  static SymbolToken FromInt(int value) { return {.symbolType = ESymbolType::NUMBER, .intValue = value}; }
  static SymbolToken FromFloat(float value) { return {.symbolType = ESymbolType::NUMBER, .floatValue = value}; }

  ESymbolType symbolType = ESymbolType::EOF_;
  std::string stringValue;
  int intValue = 0;
  float floatValue = 0;
  bool booleanValue = false;
  int linePos = 0;  // From 1, like the column.
  int colPos = 0;
};

class Tokenizer : public std::enable_shared_from_this<Tokenizer> {
 public:
  // Takes one from the pool; Destroy gives it back.
  static std::shared_ptr<Tokenizer> Create(std::string_view source, int colCount, int lineCount);
  static std::string Escape(std::string_view text);

  Tokenizer() { sb.reserve(1024); }

  void Initialize(std::string_view text, int column, int line);
  void Destroy();

  SymbolToken ExtractNextSymbol();
  const SymbolToken& PeekNextSymbol();

  // The character after the current one, and the one that starts at a byte. Both are NUL outside the text.
  char32_t Peek() const;
  char32_t GetCharAt(size_t index) const;

 private:
  SymbolToken PrepareNextSymbol();
  SymbolToken ExtractSymbol();
  SymbolToken ExtractKeyword(std::string_view keyword, SymbolToken token);
  SymbolToken ExtractNumber();
  SymbolToken ExtractStringLiterals();
  char32_t ExtractEscape();
  // Takes the run of plain characters at the current one into the text; false when there is none.
  bool TakePlainRun();
  char32_t ExtractHexUnit();
  std::string_view ExtractDigits();

  size_t NextPosition() const;
  void Advance();
  bool Skip(char32_t character);
  [[noreturn]] void FailAtCurrentChar() const;

  std::string source;
  int colCount = 1;
  int lineCount = 1;
  size_t pos = 0;
  char32_t currentChar = 0;
  std::string sb;
  bool destroyed = true;
  std::optional<SymbolToken> preparedSymbol;
};

}  // namespace tilehaven::model::NimbraJSON
