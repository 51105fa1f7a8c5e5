/*
 * Checks the text produced for numbers, dates, spans and whole format strings, along with the
 * rounding helpers. Format splits a string into literal text and items, and the part of an item
 * after the colon follows the same rules as the format given to FormatArg::ToString, which
 * ExpectAll calls directly. An empty format means the default text of the value.
 */
#include "base/format.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/error.h"

namespace tilehaven {
namespace {

struct Case {
  FormatArg value;
  const char* format;
  const char* expected;
};

void ExpectAll(std::initializer_list<Case> cases) {
  for (const Case& each : cases) EXPECT_EQ(each.value.ToString(each.format), each.expected) << each.format;
}

TEST(Format, FillsItemsByPosition) {
  const std::optional<std::string> absent;
  // An empty optional prints as nothing, and an item may be used more than once and in any order.
  EXPECT_EQ(Format("{1} {0:N0} {1}{2}", 1234567, "筹码", absent), "筹码 1,234,567 筹码");
  // Doubled braces are literal, so the three on each side are one printed brace and the edge of
  // item 0.
  EXPECT_EQ(Format("{{{0}}} {1} {2}", true, 'x', std::optional(7)), "{True} x 7");
  // A positive width pads on the left, a negative one on the right, and a longer text is not cut.
  // Width counts characters, not bytes: the Chinese sign takes several bytes but gets two spaces
  // to reach three.
  EXPECT_EQ(Format("[{0,4}][{1,-3}][{0,1:D2}]", 5, "胡"), "[   5][胡  ][05]");
  // Inserted text is not scanned for items again, so an argument may contain braces.
  EXPECT_EQ(Format("{0}", "{1}"), "{1}");
  EXPECT_EQ(Format(R"({0:mm\:ss})", TimeSpan::FromSeconds(65)), "01:05");
}

TEST(Format, AMalformedFormatThrows) {
  // The single argument is 1.5, so {1} points past the end, and D2 fails because it wants an
  // integer.
  for (const char* format :
       {"{", "}", "{0", "{}", "{name}", "{1}", "{-1}", "{0,x}", "{0,2000000000}", "{0:Q}", "{0:D2}", "{0:0-0}"}) {
    EXPECT_THROW(Format(format, 1.5), FormatError) << format;
  }
  EXPECT_THROW(TimeSpan().ToString("mm\\"), FormatError);
  EXPECT_THROW(DateTime().ToString("'open"), FormatError);
}

TEST(Format, StandardNumberFormats) {
  // Halves round away from zero, so -2.5 gives -3, and a result that rounds to zero loses its
  // minus sign. G2 turns to an exponent once the rounded number needs more than two integer
  // digits: 99.5 becomes 100 and so 1E+02, while 10 stays as it is.
  ExpectAll({{0, "N0", "0"},
             {999, "n0", "999"},
             {999'999.5, "N0", "1,000,000"},
             {INT64_MIN, "N0", "-9,223,372,036,854,775,808"},
             {-2.5, "N0", "-3"},
             {-0.4, "N0", "0"},
             {1234, "N", "1,234.00"},
             {1234.005, "F2", "1234.01"},
             {0.004, "F1", "0.0"},
             {-5, "D2", "-05"},
             {120, "D2", "120"},
             {1.25f, "G2", "1.3"},
             {0.05, "G2", "0.05"},
             {10, "G2", "10"},
             {99.5, "G2", "1E+02"},
             {0.125, "P0", "13 %"},
             {255, "X4", "00FF"},
             {NAN, "N0", "NaN"}});
}

TEST(Format, NumberPatterns) {
  // The float nearest to 1.15 lies slightly below it, yet 1.2 is expected, so rounding starts from
  // the shortest decimal text and not from the binary value. In the last case the sign goes before
  // the literal x, not next to the digits.
  ExpectAll({{0.5, "0", "1"},
             {7, "00", "07"},
             {1.15f, "0.#", "1.2"},
             {9.96, "0.#", "10"},
             {0, "#,##0", "0"},
             {1234567, "#,##0", "1,234,567"},
             {1234.5, "#,0.##", "1,234.5"},
             {0.005, "#,0.##", "0.01"},
             {1, "0.0#", "1.0"},
             {0, "#", ""},
             {0.256, "0.#%", "25.6%"},
             {-1.5, "x0.#'K'", "-x1.5K"}});
}

TEST(Format, TheShortestTextReadsBackAsTheSameNumber) {
  // A float must be printed as a float: widened to double first, 0.1f would show the digits of
  // 0.10000000149.
  ExpectAll({{0.1f, "", "0.1"},
             {0.1 + 0.2, "", "0.30000000000000004"},
             {1500.0f, "", "1500"},
             {-0.0, "", "0"},
             {0.0001, "", "0.0001"},
             {0.00001, "", "1E-05"},
             {1.5e300, "", "1.5E+300"},
             {UINT64_MAX, "", "18446744073709551615"}});
}

TEST(Format, DatesAndSpans) {
  const DateTime date(2025, 6, 7, 0, 5, 9, 42);
  // 12 days, 3 hours, 4 minutes, 5 seconds and 999 milliseconds, so every component is different.
  const TimeSpan span = DateTime(2025, 1, 13, 3, 4, 5, 999) - DateTime(2025, 1, 1);
  // A custom span format prints the components without a sign, so -span reads 3:4:5; only the
  // default text shows the minus. A lone letter needs the % to count as a custom format.
  ExpectAll({{date, "yyyy-MM-ddTHH:mm:ss.fff", "2025-06-07T00:05:09.042"},
             {date, "d-M-yyyy h:mm tt", "7-6-2025 12:05 AM"},
             {date.AddHours(12), "h tt", "12 PM"},
             {date.AddHours(13), "hh tt", "01 PM"},
             {date, "ddMM dd/MM", "0706 07/06"},
             {date, "MMM dd, dddd 'day' yy", "Jun 07, Saturday day 25"},
             {date, "", "06/07/2025 00:05:09"},
             {span, R"(d\D\ hh\h\:mm\m)", "12D 03h:04m"},
             {-span, R"(h\:m\:s)", "3:4:5"},
             {span, "%d", "12"},
             {-span, "", "-12.03:04:05.9990000"},
             {TimeSpan::Min(), "", "-10675199.02:48:05.4775808"},
             {TimeSpan(), "", "00:00:00"}});
}

TEST(Format, ASpanTakesTheFormatOfItsLargestWholeUnit) {
  const auto seconds = [](double value) { return TimeSpan::FromSeconds(value); };
  const struct {
    TimeSpan span;
    const char* all;  // Of four formats.
    const char* two;  // Of days and hours only.
  } cases[] = {{seconds(86400), "1D 00h 00m", "1D 00h 00m"},
               {seconds(86399), "23h", "23h"},
               {seconds(3600), "01h", "01h"},
               {seconds(3599), "59m", "00h"},
               {seconds(60), "01m", "00h"},
               {seconds(59), "59s", "00h"},
               {seconds(-5), "05s", "00h"}};
  // The unit is chosen by size without regard to sign, and is cut, not rounded: 86399 seconds is
  // 23h. When no format was given for the smaller units, the last one serves, so 3599 seconds
  // gives 00h.
  for (const auto& [span, all, two] : cases) {
    EXPECT_EQ(FormatSpan(span, DAYS_HOURS_MINUTES, R"({0:hh\h})", R"({0:mm\m})", R"({0:ss\s})"), all) << span.Ticks();
    EXPECT_EQ(FormatSpan(span, DAYS_HOURS_MINUTES, R"({0:hh\h})"), two) << span.Ticks();
  }
}

TEST(Format, RoundsHalvesAndTruncatesSafely) {
  EXPECT_EQ(RoundHalfAway(-2.5), -3);
  EXPECT_EQ(RoundHalfAway(0.125, 2), 0.13);
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  // Converting a double that does not fit into an integer is undefined in C++, so NaN has to
  // become 0 and values out of range the nearest limit before any cast.
  EXPECT_EQ(TruncateToInt(-90.9), -90);
  EXPECT_EQ(TruncateToInt(NAN), 0);
  EXPECT_EQ(TruncateToInt(-1e10), INT32_MIN);
  // 2^63 is one more than INT64_MAX, but that limit itself becomes 2^63 as a double, so a plain
  // greater-than test against it would miss this value.
  EXPECT_EQ(TruncateToInt64(0x1p63), INT64_MAX);
}

}  // namespace
}  // namespace tilehaven
