/*
 * Checks how typed records are read from JSON text and written back. Most cases wrap one member in
 * braces, read it as a Sample through the fixture and look at the text or fields that result. The
 * fixture builds a virtual platform first, and the expected dates rest on its local zone of
 * +08:00; the tests that loop over zones set their own. Sample and PlainSample cover the two ways
 * a record is held, through a Shared pointer and by value, and the rules for dates differ between
 * them.
 */
#include "model/codec/json_util.h"

#include <gmock/gmock.h>

#include <fstream>

#include "model/codec/json_reader.h"
#include "model/codec/json_value.h"
#include "model/util/value_records.h"
#include "sim/doubles/virtual_platform.h"

namespace tilehaven::model {
namespace {

using testing::HasSubstr;

// Shade lists no UNKNOWN and Mood does, which decides what an unlisted name turns into: "SULKY"
// reads as Mood::UNKNOWN, while "GREY" for a Shade throws FormatError.
enum class Shade { LIGHT, DARK };
ENUM_NAMES(Shade, LIGHT, DARK);
enum class Mood { HAPPY, UNKNOWN };
ENUM_NAMES(Mood, HAPPY, UNKNOWN);

struct PlainSample {
  DECLARE_STRUCT(PlainSample);
  // The -1 shows that a member left out of the JSON keeps its initial value: the "plain" case
  // gives no seat and writes "seat":-1.
  int seat = -1;
  std::optional<DateTime> date;
};
DEFINE_CLASS(PlainSample, "PlainSample", FIELD(seat), FIELD(date));

class Sample : public Model {
  DECLARE_CLASS(Sample, Model);
  int32_t number{};
  int64_t amount{};
  float ratio{};
  bool flag{};
  std::string text;
  DateTime date;
  std::optional<DateTime> maybeDate;
  Shade shade{};
  std::optional<Shade> maybeShade;
  Mood mood{};
  std::optional<std::vector<int>> maybeList;
  // JSON keys are text, so both key types must be parsed from it: "-1" fits int and "DARK" fits
  // Shade, while "one" and "GREY" make the whole read fail.
  OrderedMap<int, OrderedMap<Shade, int>> table;
  Shared<PlainSample> plain;
  std::vector<Shared<Sample>> children;
  OrderedMap<std::string, JsonValue> free;
};
DEFINE_CLASS(Sample, "Sample", FIELD(number), FIELD(amount), FIELD(ratio), FIELD(flag), FIELD(text), FIELD(date),
             FIELD(maybeDate), FIELD(shade), FIELD(maybeShade), FIELD(mood), FIELD(maybeList), FIELD(table),
             FIELD(plain), FIELD(children), FIELD(free));

std::string Repeat(std::string_view text, size_t count) {
  std::string repeated;
  while (count-- > 0) repeated += text;
  return repeated;
}

class JsonUtilTest : public testing::Test {
 protected:
  static Shared<Sample> Read(std::string_view json) { return JsonUtil::FromJson<Sample>(json); }

  sim::VirtualPlatform platform;
};

TEST_F(JsonUtilTest, WritesBackWhatAMemberReadsAs) {
  // An optional that can't be read becomes null, where a required member would throw.
  // "03:04:46.1234Z" moves eight hours to 11:04:46 and drops its fourth decimal; a date with no
  // zone is taken as local. The last moment of year 9999 in UTC can't move eight hours on, so it
  // keeps its clock time. Of a repeated key the later value wins in the earlier one's place. A
  // lone surrogate or a bad byte becomes U+FFFD, one for each.
  const struct {
    std::string name, read, written;
  } cases[] = {
      {"number", "-2147483648", "-2147483648"},
      {"amount", "1e6", "1000000"},
      {"ratio", "0.1", "0.1"},
      {"text", "null", R"("")"},
      {"text", R"("\u0001\"\\\/")", R"("\u0001\"\\/")"},
      {"text", R"("\ud83c|\\ud83c|\ud83c\udc04|\udc04")", "\"\uFFFD|\\\\ud83c|🀄|\uFFFD\""},
      {"text", "\"a\xFF\"", "\"a\uFFFD\""},
      {"text", R"("plain text, then\u001f\"quoted\" \\ 中文 and\u0000more plain text")",
       R"("plain text, then\u001F\"quoted\" \\ 中文 and\u0000more plain text")"},
      {"text", "\"eight or more bytes\xFF\xE4\xB8 before and after\"",
       "\"eight or more bytes\uFFFD\uFFFD\uFFFD before and after\""},
      {"date", R"({"x":1,"$date":"2026-12-18T03:04:46.1234Z"})", R"({"$date":"2026-12-18T11:04:46.123+0800"})"},
      {"date", R"({"$date":"2026-12-18T03:04:46"})", R"({"$date":"2026-12-18T03:04:46.000+0800"})"},
      {"date", "null", R"({"$date":"0001-01-01T00:00:00.000+0800"})"},
      {"date", R"({"$date":"9999-12-31T23:59:59.999Z"})", R"({"$date":"9999-12-31T23:59:59.999+0800"})"},
      {"maybeDate", R"({"$date":1766000000000})", "null"},
      {"maybeDate", R"({"$date":"2026-12-18"})", "null"},
      {"maybeDate", R"({"$date":"2026-12-18T03:04+08:00"})", "null"},
      {"maybeDate", R"("2026-12-18T03:04:46Z")", "null"},
      {"maybeShade", R"("DARK")", R"("DARK")"},
      {"maybeShade", R"("dark")", "null"},
      {"maybeShade", "1", "null"},
      {"mood", R"("SULKY")", R"("UNKNOWN")"},
      {"maybeList", "[]", "[]"},
      {"maybeList", "null", "null"},
      {"table", R"({"9":{"DARK":1},"-1":{},"9":{"LIGHT":2}})", R"({"9":{"LIGHT":2},"-1":{}})"},
      {"plain", R"({"date":"2026-12-18T03:04:46Z"})", R"({"seat":-1,"date":null})"},
      {"free", R"({"a": [1, {"b": "c"}], "d": null})", R"({"a":[1,{"b":"c"}],"d":null})"},
  };
  for (const auto& [name, read, written] : cases) {
    const std::string member = '"' + name + "\":";
    // The remaining members are written too, with their defaults, so the check looks for a part of
    // the text. Name and colon belong to it, or another member's null could satisfy the case.
    EXPECT_THAT(JsonUtil::ToJson(Read('{' + member + read + '}')), HasSubstr(member + written)) << read;
  }
}

// Plain runs are found sixteen and eight bytes at a time: a byte to escape or a longer character, at every place of
// such a run, is written as it is written alone.
TEST_F(JsonUtilTest, EscapesAtEveryPlaceOfAPlainRun) {
  // These 46 characters make two runs of sixteen, one of eight and six left over, so the moving
  // place passes through each kind of run.
  const std::string plain = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJ";
  const std::pair<std::string, std::string> specials[] = {
      {"\x01", "\\u0001"}, {"\x1F", "\\u001F"}, {"\"", "\\\""},     {"\\", "\\\\"},
      {"\x7F", "\x7F"},    {"中", "中"},        {"\xFF", "\uFFFD"},
  };
  // The bound includes plain.size(), which puts the special character directly before the closing
  // quote.
  for (size_t place = 0; place <= plain.size(); ++place) {
    for (const auto& [special, written] : specials) {
      const std::string text = plain.substr(0, place) + special + plain.substr(place);
      EXPECT_EQ(JsonUtil::ToJson(text), '"' + plain.substr(0, place) + written + plain.substr(place) + '"')
          << place << ' ' << written;
    }
  }
}

TEST_F(JsonUtilTest, RefusesWhatDoesNotFit) {
  // Numbers lie just past their type: 2147483648 is one above the int32_t maximum, and 1e39 fits a
  // double but no float. Null is refused for a number or a Shade, though text and date accept it.
  // The last two cases pass the limits: each repeat of the nested one opens an object and an
  // array, and the long list holds MAX_JSON_ITEMS + 1 records.
  const std::string cases[] = {
      "",
      "{",
      "{} x",
      "[]",
      R"({"number":2147483648})",
      R"({"number":1.5})",
      R"({"number":"1"})",
      R"({"number":null})",
      R"({"amount":9223372036854775808})",
      R"({"amount":1e400})",
      R"({"ratio":1e39})",
      R"({"flag":1})",
      R"({"text":{}})",
      R"({"text":"\q"})",
      R"({"shade":"GREY"})",
      R"({"shade":null})",
      R"({"table":{"one":{}}})",
      R"({"table":{"1":{"GREY":1}}})",
      R"({"children":{}})",
      R"({"children":[1]})",
      Repeat(R"({"children":[)", MAX_JSON_DEPTH) + Repeat("]}", MAX_JSON_DEPTH),
      R"({"children":[)" + Repeat("{},", MAX_JSON_ITEMS) + "{}]}",
  };
  // The last two texts are very long, so a failure prints only their first 60 characters.
  for (const std::string& json : cases) EXPECT_THROW(Read(json), FormatError) << json.substr(0, 60);
}

TEST_F(JsonUtilTest, WritesNothingAsNullAndUtcDatesWithoutAnOffset) {
  EXPECT_EQ(JsonUtil::ToJson(Shared<Sample>()), "null");
  EXPECT_FALSE(Read("null"));
  EXPECT_EQ(JsonUtil::ToJson(DateTime::Utc(2026, 1, 2, 3, 4, 5, 6)), R"({"$date":"2026-01-02T03:04:05.006+0000"})");
  EXPECT_EQ(JsonUtil::ToJson(std::string("a\xFF")), "\"a\uFFFD\"");
  EXPECT_EQ(JsonUtil::ToJson(Triple(1, true, Shade::DARK)), R"({"item1":1,"item2":true,"item3":"DARK"})");
}

TEST_F(JsonUtilTest, TheZeroDateSurvivesEveryZone) {
  for (const double hours : {14.0, -11.0}) {
    // At +14:00 the first midnight of year 1 is fourteen hours before the earliest UTC date, so a
    // clone that shifted it through UTC would run out of range.
    TimeZone::SetLocal(TimeZone::Fixed(TimeSpan::FromHours(hours)));
    EXPECT_EQ(JsonUtil::CloneObject(Sample())->date, DateTime::Min());
  }
}

// The wire's dates are written digit by digit: they must read as the date patterns write them, in every zone.
TEST_F(JsonUtilTest, DatesAreWrittenAsTheirPatternsWriteThem) {
  // Year 987 and 10 milliseconds need leading zeros, and the two extremes leave no room for a
  // shift by the offset.
  const DateTime dates[] = {DateTime::Min(), DateTime::Utc(2026, 1, 2, 3, 4, 5, 6),
                            DateTime(2026, 12, 31, 23, 59, 59, 999), DateTime(987, 6, 5, 4, 3, 2, 10), DateTime::Max()};
  for (const double hours : {0.0, 8.0, -3.5, 5.75, -11.0}) {
    TimeZone::SetLocal(TimeZone::Fixed(TimeSpan::FromHours(hours)));
    for (const DateTime date : dates) {
      const TimeSpan offset = date.Kind() == DateTimeKind::Utc ? TimeSpan::Zero() : TimeZone::Local().UtcOffset(date);
      // The sign is chosen here and "hhmm" adds the digits: -3.5 hours gives "-0330".
      const std::string patterned = date.ToString("yyyy-MM-dd'T'HH:mm:ss.fff") +
                                    (offset < TimeSpan::Zero() ? '-' : '+') + offset.ToString("hhmm");
      EXPECT_EQ(JsonUtil::ToJson(date), R"({"$date":")" + patterned + R"("})") << hours;
    }
  }
}

TEST_F(JsonUtilTest, AClonesRecordsAreItsOwn) {
  const Shared<Sample> original = Read(R"({"children":[{"number":3}]})");
  const Shared<Sample> clone = JsonUtil::CloneObject(original);
  // Changed only after cloning: a child shared by both trees would show 4 in the clone.
  original->children.at(0)->number = 4;
  EXPECT_EQ(clone->children.at(0)->number, 3);
}

TEST_F(JsonUtilTest, DatesMayBeBareOutsideRecordsAndInFiles) {
  const DateTime date(2026, 12, 18, 3, 4, 46);
  const std::string json = R"({"date":"2026-12-18T03:04:46"})";
  EXPECT_EQ(JsonUtil::FromJson<PlainSample>(json).date, date);
  // The same bare text is refused inside a Sample read by FromJson, where maybeDate becomes null;
  // a PlainSample read on its own accepts it.
  EXPECT_EQ(JsonUtil::CloneObject(PlainSample{.date = date}).date, date);

  // The process id keeps test processes that run at the same time from using one file.
  const std::filesystem::path file = testing::TempDir() + "sample-" + std::to_string(getpid()) + ".json";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // read below.
  std::ofstream(file) << json;
  EXPECT_EQ(JsonUtil::FromJsonFile<Sample>(file)->date, date);
  std::filesystem::remove(file);
  EXPECT_THROW(JsonUtil::FromJsonFile<Sample>(file), Error);
}

TEST_F(JsonUtilTest, FreeValuesReadAsTextOrAsWhatFits) {
  // 9007199254740993 is 2^53 + 1, which a double can't hold; reading it through one would change
  // the last digit.
  const auto free = Read(R"({"free":{"rank":9007199254740993,"name":"a\"b","won":true,"none":null}})")->free;
  std::vector<std::string> texts;
  for (const JsonValue& value : free.Values()) texts.push_back(value.ToString());
  EXPECT_THAT(texts, testing::ElementsAre("9007199254740993", "a\"b", "True", ""));
  EXPECT_EQ(free.At("rank").TryAs<int64_t>(), 9'007'199'254'740'993);
  // TryAs answers with no value, not an exception, when the number is too large for the type or
  // the value is null.
  EXPECT_FALSE(free.At("rank").TryAs<int32_t>());
  EXPECT_FALSE(free.At("none").TryAs<std::string>());
  EXPECT_EQ(free.At("name"), JsonValue::Of("a\"b"));
}

}  // namespace
}  // namespace tilehaven::model
