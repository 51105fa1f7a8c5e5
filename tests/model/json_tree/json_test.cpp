/*
 * Checks a lenient JSON tree: what its parser accepts and refuses, how nodes convert to plain
 * types, and how containers are edited. Text passes through a tokenizer, which reports bad
 * characters, and then a parser, which reports symbols out of place and enforces limits on depth
 * and number of values. The later tests work on the parsed nodes, and the last one covers the
 * reuse of tokenizers.
 */
#include "model/json_tree/json.h"

#include <gmock/gmock.h>

#include <cfloat>
#include <climits>

#include "model/json_tree/tokenizer.h"
#include "sim/doubles/virtual_platform.h"

namespace tilehaven::model::NimbraJSON {
namespace {

using Case = std::pair<std::string, std::string>;

Shared<JSONNode> Parse(std::string_view text) { return JSON::Parse<JSONNode>(text); }

TEST(JsonTree, ReadsWhatContentMayHold) {
  // Leading zeros and a comma before a closing bracket are accepted, and text after the first
  // value is ignored. Numbers are kept with the precision of a float, so 16777217, which is 2^24 +
  // 1, comes back as 16777216. A string without its closing quote ends with the text, and a null
  // root is written as nothing.
  const Case cases[] = {
      {R"({"b": [1, true, null,], "a": {},} trailing @)", R"({"b":[1,true,null],"a":{}})"},
      {"\u3000[007, -1.5, 25e-1, 1E+2, -0]", "[7,-1.5,2.5,100,0]"},
      {"[0.53e2, -0.53e2, 1.2345678e7, 16777217]", "[53,-53,12345678,16777216]"},
      {R"("\"\/\\\b\f\n\r\t")", R"("\"/\\\b\f\n\r\t")"},
      {R"("\u9ebb\u5C06\ud83c\udc04")", "\"麻将🀄\""},
      {R"("\ud83cx\udc04\ud83c")", "\"\uFFFDx\uFFFD\uFFFD\""},
      {"\"unterminated", "\"unterminated\""},
      {"\"a\xFF"
       "b麻\xE4\xB8\"",
       "\"a\uFFFDb麻\uFFFD\uFFFD\""},
      {"null", ""},
  };
  for (const auto& [text, written] : cases) EXPECT_EQ(Parse(text)->Serialize(), written) << text;
  EXPECT_FALSE(Parse(" \n"));
}

TEST(JsonTree, ErrorsSayWhereAndWhat) {
  // Columns count characters, not bytes: 麻 is one column, and so is a tab, while \r\n is one line
  // break. A string is reported at the column after its opening quote. The 257th open bracket
  // fails, so 256 levels are allowed.
  const Case cases[] = {
      {"[\n ,1]", "At (2, 2): Unexpected symbol type COMMA"},
      {"[\t\r\n\t,1]", "At (2, 2): Unexpected symbol type COMMA"},
      {"[1,", "At (1, 4): Unexpected symbol type EOF"},
      {R"(["麻" "b"])", "At (1, 7): Unexpected symbol type STRING"},
      {R"(["plain 中文, \"quoted\" text" 1])", "At (1, 30): Unexpected symbol type NUMBER"},
      {"[\"x\",\n  \"麻将 and more\" 1]", "At (2, 17): Unexpected symbol type NUMBER"},
      {"{1:2}", "At (1, 2): Unexpected symbol type NUMBER"},
      {R"({"a" 1})", "At (1, 6): Expecting symbol type COLON. Instead get NUMBER"},
      {R"({"a":1,"a":2})", "Exception while trying to add a to JSONClass. "},
      {"trUe", "At (1,3): Unknown character U"},
      {"+1", "At (1,1): Unknown character +"},
      {"/**/1", "At (1,1): Unknown character /"},
      {R"("\x")", "At (1,3): Unknown character x"},
      {R"("\u12g4")", "At (1,6): Unknown character g"},
      {std::string(100'000, '['), "At (1, 257): Nested too deeply"},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_THAT([&] { Parse(text); }, testing::ThrowsMessage<Error>(testing::StrEq(message)));
  }
  EXPECT_THROW(JSON::Parse<JSONClass>("[]"), FormatError);
}

// Outside replies are read too: many small values make a tree many times the text's size.
TEST(JsonTree, ATextOfTooManyValuesFails) {
  const auto list = [](size_t values) {
    std::string text = "[";
    for (size_t i = 0; i < values; ++i) text += "1,";
    return text + "]";
  };
  // The array counts as a value too: MAX_VALUES - 1 elements and their array reach the limit
  // exactly, and one more element passes it.
  EXPECT_EQ(Parse(list(JSON::MAX_VALUES - 1))->Count(), static_cast<int>(JSON::MAX_VALUES - 1));
  EXPECT_THAT([&] { Parse(list(JSON::MAX_VALUES)); },
              testing::ThrowsMessage<Error>(testing::EndsWith("): More than 300000 values")));
  EXPECT_THAT([&] { Parse(list(5'000'000)); }, testing::Throws<JSONException>());
}

TEST(JsonTree, ValuesConvert) {
  // Numbers too large stop at the type's maximum. Text converts to int only when it is a whole
  // number, so "1.5" gives 0 but 1.5 as a float. As a bool, text is false when empty or some
  // spelling of false with spaces around it, and a container is false when it is empty.
  const struct {
    const char* json;
    int asInt;
    float asFloat;
    bool asBool;
  } cases[] = {
      {"-2.75", -2, -2.75f, true},   {"1e999", INT_MAX, FLT_MAX, true},
      {"0e999", 0, 0, false},        {R"("1.5")", 0, 1.5f, true},
      {R"("12")", 12, 12, true},     {R"("yes")", 0, 0, true},
      {R"(" False ")", 0, 0, false}, {R"("")", 0, 0, false},
      {"true", 1, 1, true},          {"null", 0, 0, false},
      {"[0]", 0, 0, true},           {"{}", 0, 0, false},
  };
  for (const auto& [json, asInt, asFloat, asBool] : cases) {
    const Shared<JSONNode> node = Parse(json);
    EXPECT_EQ(std::tuple(node->AsInt(), node->AsFloat(), node->AsBool()), std::tuple(asInt, asFloat, asBool)) << json;
  }
}

TEST(JsonTree, ToStringIndentsAndStopsAtFiveLevels) {
  EXPECT_EQ(Parse(R"({"a":[1,{}],"b":null})")->ToString(),
            "{\n    \"a\": [\n        1,\n        {}\n    ],\n    \"b\": null\n}");
  std::string deep = Parse("[[[[[[1],{},2]]]]]")->ToString();
  // Removes the indentation so that only the structure is compared. Containers on the sixth level
  // appear as their type names, and the plain 2 beside them as nothing.
  std::erase_if(deep, [](char c) { return c == ' ' || c == '\n'; });
  EXPECT_EQ(deep, "[[[[[JSONArray,JSONClass,]]]]]");
}

TEST(JsonTree, ContainersAreEditedInPlace) {
  const sim::VirtualPlatform platform;
  const Shared<JSONClass> object = JSON::Parse<JSONClass>(R"({"a":1,"list":["x",[],"x"],"c":3,"d":4})");
  const Shared<JSONArray> list = object->Get("list")->AsArray();
  // In an array a plain value is matched by content, so this removes the first "x". The new []
  // below doesn't match the one held, so nothing is removed.
  list->Remove(Parse("\"x\""));
  list->Remove(Parse("[]"));
  list->Add("ignored", Parse("5"));
  // Index 3 is just past the end of the three elements, and the list is left unchanged.
  list->SetAt(3, Parse("6"));
  EXPECT_TRUE(list->Remove("x").As<JSONNull>());
  EXPECT_FALSE(list->Remove(-1));
  EXPECT_FALSE(object->At(4));
  // An object matches the node itself and not its content: a new 1 removes nothing, while the node
  // fetched for "d" is found and removed.
  EXPECT_FALSE(object->Remove(Parse("1")));
  EXPECT_EQ(object->Remove(2)->AsInt(), 3);
  EXPECT_EQ(object->Remove(object->Get("d"))->AsInt(), 4);
  object->SetAt(0, Parse("7"));
  EXPECT_EQ(object->Serialize(), R"({"a":7,"list":[[],"x",5]})");

  // Added without a key, the list gets a generated one of 36 characters, the length of a GUID with
  // its hyphens.
  object->Add(list);
  EXPECT_EQ(object->GetKeys().back().size(), 36u);
  EXPECT_EQ(JSONExtension::GetEntry(object, "a", 9), 7);
  EXPECT_EQ(JSONExtension::GetEntry(object, "missing", 9), 9);
  EXPECT_EQ(JSONExtension::GetIndex<std::string>(list, 1), "x");
  EXPECT_THROW(JSONExtension::GetJson<JSONClass>(object, "list"), FormatError);
}

TEST(JsonTree, CommentsAreStrippedOutsideStrings) {
  // Double-quoted, single-quoted and @ strings keep their comment marks, even across a line break.
  // A line comment is removed together with its line end, so the last one, which has none, stays.
  EXPECT_EQ(JSON::StripComments("a/* 1\n */b// 2\r\n\"/*\\\"*/\" '//' @\"//\n\" // last"),
            "ab\"/*\\\"*/\" '//' @\"//\n\" // last");
  // This form of Parse strips comments first; Parse<JSONNode> refuses the slash, as the error
  // cases show.
  EXPECT_EQ(JSON::Parse("[1, /* 2, */ 3]")->Count(), 2);
}

TEST(JsonTree, ADestroyedTokenizerRefusesAndAReusedOneStartsAfresh) {
  const std::shared_ptr<Tokenizer> tokenizer = Tokenizer::Create("[1]", 1, 1);
  // Leaves a peeked symbol behind, which must be gone when the tokenizer is used again.
  tokenizer->PeekNextSymbol();
  tokenizer->Destroy();
  EXPECT_THROW(tokenizer->ExtractNextSymbol(), TokenizeException);
  // The same object is handed out again after Destroy, so a pointer kept from before now reads the
  // new text: the next symbol is 2 and not a bracket from "[1]".
  EXPECT_EQ(Tokenizer::Create("2", 1, 1), tokenizer);
  EXPECT_EQ(tokenizer->ExtractNextSymbol().intValue, 2);
}

}  // namespace
}  // namespace tilehaven::model::NimbraJSON
