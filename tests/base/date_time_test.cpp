/*
 * Checks the exact results of DateTime, TimeSpan and TimeZone: tick counts, month arithmetic,
 * range limits, ISO reading and conversion between local time and UTC. Many expectations go
 * through Iso, so a wrong tick or a wrong zone suffix shows up as a text difference. Comparing two
 * dates directly tests only the moment they read, as a converted date equals an unmarked one with
 * the same reading. The zone tests share one piece of state, the local zone, which a
 * VirtualPlatform installs before the first conversion and SetLocal may replace later.
 */
#include "base/date_time.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/error.h"
#include "sim/doubles/virtual_platform.h"
#include "support/scoped_variable.h"

namespace tilehaven {
namespace {

// Seven fraction digits show single ticks of 100 ns. K ends the text with nothing for an unmarked
// date, Z for UTC and the offset for local time.
std::string Iso(DateTime date) { return date.ToString("yyyy-MM-ddTHH:mm:ss.fffffffK"); }

TEST(DateTime, CountsTicksFromYearOneToYear9999) {
  EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
  EXPECT_EQ(DateTime(1970, 1, 1), DateTime::UnixEpoch());
  EXPECT_EQ(Iso(DateTime::Max()), "9999-12-31T23:59:59.9999999");
  EXPECT_EQ(Iso(DateTime::FromUnixMilliseconds(1'749'281'400'123)), "2025-06-07T07:30:00.1230000Z");
  // One tick before the epoch belongs to millisecond -1, so the division rounds down; truncating
  // toward zero would give 0.
  EXPECT_EQ(DateTime::UnixEpoch().AddTicks(-1).ToUnixMilliseconds(), -1);
  EXPECT_EQ(DateTime(2025, 6, 7).DayOfWeek(), DayOfWeek::Saturday);
  EXPECT_EQ(DateTime(2024, 12, 31, 23).DayOfYear(), 366);
  EXPECT_EQ(Iso(DateTime::Utc(2025, 6, 7, 23, 59).Date()), "2025-06-07T00:00:00.0000000Z");
}

TEST(DateTime, MonthsAndYearsKeepTheDayOrTakeTheLastOne) {
  EXPECT_EQ(DateTime(2025, 1, 31, 9).AddMonths(1), DateTime(2025, 2, 28, 9));
  // The day lost in the first step does not come back: 29 February 2024 becomes 28 February 2025,
  // then 28 March.
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1).AddMonths(1), DateTime(2025, 3, 28));
  EXPECT_EQ(DateTime(2000, 3, 31).AddMonths(-1), DateTime(2000, 2, 29));
  // 1900 is divisible by 100 but not by 400, so its February has 28 days, while that of 2000 above
  // has 29.
  EXPECT_EQ(DateTime(1900, 1, 31).AddMonths(1), DateTime(1900, 2, 28));
  // Twelve months back is January 2024 and one more is December 2023, so the month index has to
  // borrow from the year when it drops below January.
  EXPECT_EQ(DateTime(2025, 1, 15).AddMonths(-13), DateTime(2023, 12, 15));
}

TEST(DateTime, LeavingTheRangeThrows) {
  EXPECT_THROW(DateTime(2025, 4, 31), Error);
  EXPECT_THROW(DateTime(2025, 13, 1), Error);
  EXPECT_THROW(DateTime(2025, 1, 1, 24), Error);
  EXPECT_THROW(DateTime::Max().AddTicks(1), Error);
  EXPECT_THROW(DateTime::Max() + TimeSpan::Max(), Error);
  // The smallest span has no positive counterpart in 64 bits, so subtraction cannot simply negate
  // it and add.
  EXPECT_THROW(DateTime::Max() - TimeSpan::Min(), Error);
  EXPECT_THROW(DateTime::Min().AddMonths(-1), Error);
  // The year has to be checked without wrapping: 1 + INT32_MAX does not fit in 32 bits.
  EXPECT_THROW(DateTime::Min().AddYears(INT32_MAX), Error);
  EXPECT_THROW(DateTime::FromUnixMilliseconds(INT64_MAX), Error);
  EXPECT_THROW(TimeSpan::FromDays(1e9), Error);
  // NaN compares false with both limits, so a check that only asks whether a value is too small or
  // too large would let it through.
  EXPECT_THROW(TimeSpan::FromSeconds(NAN), Error);
}

TEST(TimeSpan, LongSpansAreExactAndComponentsCarryTheSign) {
  // The tick count is far above 2^53 and has no exact double, so whole milliseconds must be
  // multiplied by 10,000 as integers.
  EXPECT_EQ(TimeSpan::FromMilliseconds(253'402'300'799'999).Ticks(), 2'534'023'007'999'990'000);
  const TimeSpan span = TimeSpan::FromMinutes(-90.5);
  // Minus 90.5 minutes is -1 h, -30 min and -30 s: each part truncates toward zero and keeps the
  // sign of the span.
  EXPECT_EQ(std::tuple(span.Hours(), span.Minutes(), span.Seconds()), std::tuple(-1, -30, -30));
  EXPECT_EQ(span.Abs().TotalSeconds(), 5430);
}

TEST(DateTime, ReadsIsoTexts) {
  // A text with an offset is turned into UTC: 23:00 at -01:30 is 00:30 on the next day. Digits
  // past the seventh are cut, not rounded, so .123456789 ends in 4567. The last case would fall
  // eight hours before year one and stops at the minimum instead.
  const std::pair<const char*, const char*> cases[] = {
      {"2025-06-07", "2025-06-07T00:00:00.0000000"},
      {"2025-06-07T15:30Z", "2025-06-07T15:30:00.0000000Z"},
      {"2025-06-07T15:30:05.123456789+08:00", "2025-06-07T07:30:05.1234567Z"},
      {"2025-06-07T23:00:00.5-0130", "2025-06-08T00:30:00.5000000Z"},
      {"0001-01-01T00:00:00+08:00", "0001-01-01T00:00:00.0000000Z"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Iso(DateTime::ParseIso(text).value()), expected);
  // Bad text gives an empty result, not an exception, even where the numbers parse but name no
  // real day, such as 30 February.
  for (const char* text : {"", "2025", "2025-02-30", "2025-13-01", "0000-01-01", "2025-06-07T", "2025-06-07T24:00",
                           "2025-06-07T10:00:00.", "2025-06-07T10:00+8", "2025-06-07T10:00Zx"}) {
    EXPECT_FALSE(DateTime::ParseIso(text)) << text;
  }
}

TEST(TimeZone, TheEndsOfTimeSurviveConversion) {
  // One offset on each side of UTC, so that both ends would be pushed out of range in one
  // direction or the other.
  for (const int hours : {8, -5}) {
    const sim::VirtualPlatform platform({.zone = TimeZone::Fixed(TimeSpan::FromHours(hours))});
    for (const DateTime end : {DateTime::Min(), DateTime::Max()}) {
      // The two ends are left alone even where the shift would fit: at +8 the minimum does not
      // become 08:00.
      EXPECT_EQ(end.ToLocalTime(), end);
      EXPECT_EQ(end.ToUniversalTime(), end);
    }
    // An hour after the minimum is an ordinary date again, but its shifted value lies before year
    // one (01:00 less 8 or 5 hours) and is held at the minimum.
    EXPECT_EQ(hours > 0 ? DateTime::Min().AddHours(1).ToUniversalTime() : DateTime::Min().AddHours(1).ToLocalTime(),
              DateTime::Min());
  }
}

TEST(TimeZone, TheSystemZoneGivesTheOffsetOfEachDate) {
  // Standard time is five hours behind UTC. Daylight time runs from the second Sunday of March to
  // the first Sunday of November, in 2025 from 9 March to 2 November.
  const test::ScopedVariable zone("TZ", "EST5EDT,M3.2.0,M11.1.0");
  const sim::VirtualPlatform platform({.zone = TimeZone::System()});
  EXPECT_EQ(Iso(DateTime::Utc(2025, 1, 1, 12).ToLocalTime()), "2025-01-01T07:00:00.0000000-05:00");
  EXPECT_EQ(Iso(DateTime::Utc(2025, 7, 1, 12).ToLocalTime()), "2025-07-01T08:00:00.0000000-04:00");
  // 03:00 is the first reading after the gap and already has the daylight offset of -4 hours.
  EXPECT_EQ(DateTime(2025, 3, 9, 3, 0).ToUniversalTime(), DateTime(2025, 3, 9, 7, 0));
  EXPECT_EQ(DateTime(2025, 11, 2, 0, 59).ToUniversalTime(), DateTime(2025, 11, 2, 4, 59));
  // A skipped and a repeated reading count as standard time.
  EXPECT_EQ(DateTime(2025, 3, 9, 2, 30).ToUniversalTime(), DateTime(2025, 3, 9, 7, 30));
  // Daylight time would give 05:30 here; standard time, five hours behind, gives 06:30.
  EXPECT_EQ(DateTime(2025, 11, 2, 1, 30).ToUniversalTime(), DateTime(2025, 11, 2, 6, 30));
}

TEST(TimeZone, ConversionsFollowEachChangeOfTheLocalZone) {
  const test::ScopedVariable zone("TZ", "EST5EDT,M3.2.0,M11.1.0");
  const sim::VirtualPlatform platform({.zone = TimeZone::Fixed(TimeSpan::FromHours(8))});
  const DateTime summer = DateTime::Utc(2025, 7, 1, 12);
  EXPECT_EQ(Iso(summer.ToLocalTime()), "2025-07-01T20:00:00.0000000+08:00");
  TimeZone::SetLocal(TimeZone::System());
  EXPECT_EQ(Iso(summer.ToLocalTime()), "2025-07-01T08:00:00.0000000-04:00");
  EXPECT_EQ(DateTime(2025, 11, 2, 1, 30).ToUniversalTime(), DateTime(2025, 11, 2, 6, 30));
  TimeZone::SetLocal(TimeZone::Fixed(TimeSpan::FromMinutes(-150)));
  EXPECT_EQ(Iso(summer.ToLocalTime()), "2025-07-01T09:30:00.0000000-02:30");
  // The same reading gave 06:30 under the system zone. Now it is 01:30 plus 2:30, so no offset
  // found under an earlier zone may be reused after SetLocal.
  EXPECT_EQ(DateTime(2025, 11, 2, 1, 30).ToUniversalTime(), DateTime(2025, 11, 2, 4, 0));
  // A rule of its own, though it is the same at every moment.
  TimeZone::SetLocal(TimeZone([](DateTime) { return TimeSpan::FromHours(1); }));
  EXPECT_EQ(summer.ToLocalTime(), DateTime(2025, 7, 1, 13));
  TimeZone::SetLocal(TimeZone::Utc());
  EXPECT_EQ(summer.ToLocalTime(), DateTime(2025, 7, 1, 12));
  EXPECT_EQ(DateTime(2025, 7, 1, 12).ToUniversalTime(), summer);
}

}  // namespace
}  // namespace tilehaven
