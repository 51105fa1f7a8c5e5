/*
 * Builds a node tree from a text by recursive descent. StartParse opens a tokenizer, and Parse
 * peeks at the next symbol to choose between an array, an object and a plain value; the containers
 * call Parse again for what they hold. One Reading goes by reference through the whole descent, so
 * its count covers the full text, while the depth grows by one per container.
 */
#include "model/json_tree/json.h"

#include <re2/re2.h>

#include "base/format.h"
#include "model/json_tree/tokenizer.h"

namespace tilehaven::model::NimbraJSON {
namespace {

using enum ESymbolType;
using Node = Shared<JSONNode>;

[[noreturn]] void FailUnexpected(const SymbolToken& token) {
  throw JSONException(token, "Unexpected symbol type " + EnumName(token.symbolType));
}

void ExpectSymbol(Tokenizer& tokenizer, ESymbolType expected) {
  const SymbolToken token = tokenizer.ExtractNextSymbol();
  if (token.symbolType == expected) return;
  throw JSONException(
      token, Format("Expecting symbol type {0}. Instead get {1}", EnumName(expected), EnumName(token.symbolType)));
}

// Items with a comma after each, which the last may lack.
void ParseItems(Tokenizer& tokenizer, ESymbolType open, ESymbolType close, int depth, auto parseItem) {
  // The root has depth 0, so 256 containers fit inside each other. The check limits the recursion,
  // which could otherwise use up the stack.
  if (depth >= JSON::MAX_DEPTH) throw JSONException(tokenizer.PeekNextSymbol(), "Nested too deeply");
  ExpectSymbol(tokenizer, open);
  while (tokenizer.PeekNextSymbol().symbolType != close) {
    parseItem();
    const SymbolToken next = tokenizer.ExtractNextSymbol();
    if (next.symbolType == close) return;
    if (next.symbolType != COMMA) FailUnexpected(next);
  }
  // Reached for an empty container and after a trailing comma: in [1,] the loop sees the bracket
  // and ends, but the bracket is still to be taken.
  tokenizer.ExtractNextSymbol();
}

// Values read so far, against JSON::MAX_VALUES.
struct Reading {
  Tokenizer& tokenizer;
  size_t values = 0;
};

Node Parse(Reading& reading, int depth);

Node ParseJsonArray(Reading& reading, int depth) {
  const auto array = MakeShared<JSONArray>();
  ParseItems(reading.tokenizer, OPEN_SQUARE_BRACKET, CLOSE_SQUARE_BRACKET, depth,
             [&] { array->Add(Parse(reading, depth + 1)); });
  return array;
}

Node ParseJsonClass(Reading& reading, int depth) {
  Tokenizer& tokenizer = reading.tokenizer;
  const auto object = MakeShared<JSONClass>();
  ParseItems(tokenizer, OPEN_CURLY_BRACKET, CLOSE_CURLY_BRACKET, depth, [&] {
    const SymbolToken key = tokenizer.ExtractNextSymbol();
    if (key.symbolType != STRING) FailUnexpected(key);
    ExpectSymbol(tokenizer, COLON);
    object->Add(key.stringValue, Parse(reading, depth + 1));
  });
  return object;
}

Node ParseJsonData(Tokenizer& tokenizer) {
  SymbolToken token = tokenizer.ExtractNextSymbol();
  switch (token.symbolType) {
    case LITERAL_TRUE:
    case LITERAL_FALSE:
      return MakeShared<JSONBoolean>(token.booleanValue);
    case LITERAL_NULL:
      return MakeShared<JSONNull>();
    case STRING:
      return MakeShared<JSONString>(std::move(token.stringValue));
    case NUMBER:
      // A zero floatValue means an integer symbol or a real zero, and intValue is right for both.
      // Large integers lose digits: 16777217 becomes 16777216.
      return MakeShared<JSONNumber>(token.floatValue != 0 ? token.floatValue : static_cast<float>(token.intValue));
    default:
      FailUnexpected(token);
  }
}

Node Parse(Reading& reading, int depth) {
  Tokenizer& tokenizer = reading.tokenizer;
  // Containers count as well as their contents, but keys do not: [1,2] counts 3.
  if (++reading.values > JSON::MAX_VALUES) {
    throw JSONException(tokenizer.PeekNextSymbol(), Format("More than {0} values", JSON::MAX_VALUES));
  }
  switch (tokenizer.PeekNextSymbol().symbolType) {
    case EOF_:
      // Reached only when a text breaks off inside a container. The null does not survive, as
      // ParseItems then extracts EOF_ and throws.
      return MakeShared<JSONNull>();
    case OPEN_SQUARE_BRACKET:
      return ParseJsonArray(reading, depth);
    case OPEN_CURLY_BRACKET:
      return ParseJsonClass(reading, depth);
    default:
      return ParseJsonData(tokenizer);
  }
}

}  // namespace

JSONException::JSONException(const SymbolToken& token, std::string_view text)
    : FormatError(Format("At ({0}, {1}): {2}", token.linePos, token.colPos, text)) {}

// A comment leaves group 1 empty and so vanishes. A // comment takes its line break along, so
// later error positions count lines of the stripped text.
std::string JSON::StripComments(std::string_view text) {
  // Strings match too and are put back, so that comment markers inside them survive.
  static const RE2 commentOrString(
      R"re((?s)/\*.*?\*/|//.*?\n|("(?:\\[^\n]|[^"\n])*"|'(?:\\[^\n]|[^"\n])*'|@(?:"[^"]*")+))re", RE2::Latin1);
  std::string stripped(text);
  RE2::GlobalReplace(&stripped, commentOrString, R"(\1)");
  return stripped;
}

Node JSON::StartParse(std::string_view text) {
  const std::shared_ptr<Tokenizer> tokenizer = Tokenizer::Create(text, 1, 1);
  Reading reading{*tokenizer};
  // No value gives nullptr, while the literal null gives a JSONNull. The call is qualified because
  // JSON::Parse would hide the free function.
  Node root = tokenizer->PeekNextSymbol().symbolType == EOF_ ? nullptr : NimbraJSON::Parse(reading, 0);
  tokenizer->Destroy();
  return root;
}

}  // namespace tilehaven::model::NimbraJSON
