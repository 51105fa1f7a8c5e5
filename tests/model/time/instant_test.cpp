/*
 * Checks the comparisons of two moments against the plain way of converting both to UTC and
 * comparing ticks. It tries all pairs from a list of awkward dates, in each kind and in six zones,
 * including pairs of different kinds.
 */
#include "model/time/instant.h"

#include <gtest/gtest.h>

#include <vector>

#include "sim/doubles/virtual_platform.h"
#include "support/scoped_variable.h"

namespace tilehaven::model {
namespace {

// Near the ends of time a conversion clamps, and a varying zone is not monotonic: comparisons must still give what
// the two converted instants give.
std::vector<DateTime> Dates() {
  std::vector<DateTime> dates;
  const int64_t hour = TimeSpan::TICKS_PER_HOUR;
  const int64_t day = TimeSpan::TICKS_PER_DAY;
  // Under the zone rule below, 02:30 on 9 March is skipped by the clocks and 01:30 on 2 November
  // happens twice.
  for (const int64_t ticks :
       {int64_t{0}, hour, 2 * day - 1, 2 * day, 2 * day + 3 * hour, DateTime(2025, 3, 9, 2, 30).Ticks(),
        DateTime(2025, 3, 9, 3, 0).Ticks(), DateTime(2025, 11, 2, 1, 30).Ticks(), DateTime(2025, 11, 2, 1, 59).Ticks(),
        DateTime::MAX_TICKS - 2 * day, DateTime::MAX_TICKS - 2 * day + 1, DateTime::MAX_TICKS - hour,
        DateTime::MAX_TICKS}) {
    for (const DateTimeKind kind : {DateTimeKind::Utc, DateTimeKind::Local, DateTimeKind::Unspecified}) {
      dates.push_back(DateTime::FromTicks(ticks, kind));
    }
  }
  return dates;
}

TEST(Instant, ComparisonsAgreeWithTheConvertedInstantsInEveryZone) {
  // Has to be set before TimeZone::System() is asked for below. The rule is spelled out in full,
  // so no zone database is needed.
  const test::ScopedVariable zone("TZ", "EST5EDT,M3.2.0,M11.1.0");
  // Three days of offset push even the dates two days from either end over the edge. The last zone
  // has a constant offset too, but hands it over as a function.
  const std::vector<TimeZone> zones = {TimeZone::Utc(),
                                       TimeZone::Fixed(TimeSpan::FromHours(8)),
                                       TimeZone::Fixed(TimeSpan::FromMinutes(-150)),
                                       TimeZone::Fixed(TimeSpan::FromDays(3)),
                                       TimeZone::System(),
                                       TimeZone([](DateTime) { return TimeSpan::FromHours(1); })};
  const std::vector<DateTime> dates = Dates();
  for (size_t z = 0; z < zones.size(); ++z) {
    // Lives for one round, so the conversions below use this zone.
    const sim::VirtualPlatform platform({.zone = zones[z]});
    for (const DateTime now : dates) {
      for (const DateTime moment : dates) {
        const int64_t nowUtc = now.ToUniversalTime().Ticks();
        const int64_t momentUtc = moment.ToUniversalTime().Ticks();
        const auto pair = testing::Message() << "zone " << z << ": " << now.Ticks() << "/" << int(now.Kind()) << " and "
                                             << moment.Ticks() << "/" << int(moment.Kind());
        ASSERT_EQ(HasReached(now, moment), nowUtc >= momentUtc) << pair;
        ASSERT_EQ(IsBefore(now, moment), nowUtc < momentUtc) << pair;
        // Positive when the moment lies ahead of now. The division cuts towards zero, so a gap of
        // 9,999 ticks is 0 in both directions.
        ASSERT_EQ(MillisBetween(now, moment), (momentUtc - nowUtc) / TimeSpan::TICKS_PER_MILLISECOND) << pair;
      }
    }
    // An absent moment is neither reached nor still to come.
    EXPECT_FALSE(HasReached(dates.front(), std::nullopt));
    EXPECT_FALSE(IsBefore(dates.front(), std::nullopt));
  }
}

}  // namespace
}  // namespace tilehaven::model
