/*
 * Checks how schedules turn into windows of time, from a single repeating countdown through events
 * with opening and closing margins to lists of countdowns and the lookup by event name. A window
 * includes its start and excludes its end, and most cases sit right on such an edge. Expected
 * windows are written as text, which a helper produces from the range, so a failure shows both
 * spans in readable form.
 */
#include "model/time/countdown.h"

#include <gtest/gtest.h>

#include <limits>

#include "model/codec/json_util.h"
#include "model/config/config_event.h"
#include "model/time/multi_countdown.h"
#include "sim/doubles/virtual_platform.h"

namespace tilehaven::model {
namespace {

constexpr int64_t DAY = 86'400'000;

DateTime January(int day, int hour = 0, int minute = 0) { return DateTime::Utc(2025, 1, day, hour, minute); }

// In UTC, as "01-07 10:00 to 01-07 11:00".
std::string Span(const Shared<DateRange>& range) {
  if (!range) return "none";
  const auto text = [](DateTime date) {
    // The format has no year, so the end of time gets a word of its own instead of looking like an
    // ordinary 31 December.
    return date == DateTime::Max() ? "ever" : date.ToUniversalTime().ToString("MM-dd HH:mm");
  };
  // An absent bound makes value() throw, so this helper is for ranges with both ends set.
  return text(range->start.value()) + " to " + text(range->end.value());
}

// One window without repeats: Days(5, 15) runs from the 5th to the start of the 20th.
Shared<EventCountdown> Days(int firstDay, int days) {
  return MakeShared<EventCountdown>(January(firstDay), DurationType::DAYS, days);
}

TEST(Countdown, GivesTheWindowThatHasNotEnded) {
  const Countdown daily(January(1, 10), DurationType::HOURS, 1, RecurType::DAILY, 1, 7);
  // The index counts the windows that have ended. One tick before 11:00 is still window 0, and
  // 11:00 itself moves on to window 1, which has not begun and so is not ongoing. After the
  // seventh window the index is 7 and no window is left.
  const struct {
    DateTime now;
    int32_t index;
    const char* window;
    bool ongoing;
  } cases[] = {
      {January(1, 9), 0, "01-01 10:00 to 01-01 11:00", false},
      {January(1, 10), 0, "01-01 10:00 to 01-01 11:00", true},
      {January(1, 11).AddTicks(-1), 0, "01-01 10:00 to 01-01 11:00", true},
      {January(1, 11), 1, "01-02 10:00 to 01-02 11:00", false},
      {January(7, 10, 30), 6, "01-07 10:00 to 01-07 11:00", true},
      {January(7, 11), 7, "none", false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.now.ToString());
    EXPECT_EQ(daily.GetRecurrence(each.now), each.index);
    EXPECT_EQ(Span(daily.GetNextDateRange(each.now)), each.window);
    EXPECT_EQ(daily.IsCountdownOngoing(each.now), each.ongoing);
  }
  // The index is not checked against the schedule: -1 gives the day before the first window.
  EXPECT_EQ(Span(daily.GetDateRange(-1)), "12-31 10:00 to 12-31 11:00");
  EXPECT_EQ(Span(daily.GetFullDateRange()), "01-01 10:00 to 01-07 11:00");
}

TEST(Countdown, HandlesEveryShapeOfSchedule) {
  using enum DurationType;
  constexpr int64_t HUGE_COUNT = std::numeric_limits<int64_t>::max();
  // A repeat period of 0 means no repeat, whatever the count says, while a count of 0 means
  // repeats without end. Windows may overlap: with three days each and a new one daily, the window
  // from the 2nd ends as the 5th begins, so the one from the 3rd is the first that has not ended.
  // Lengths too large for a date stop at the end of time.
  const struct {
    Countdown countdown;
    const char* nextOnTheFifth;
    const char* full;
  } cases[] = {
      {{January(1), DAYS, 3}, "none", "01-01 00:00 to 01-04 00:00"},
      {{January(1), DAYS, 3, RecurType::DAILY, 0, 9}, "none", "01-01 00:00 to 01-04 00:00"},
      {{January(1), DAYS, 3, RecurType::DAILY, 1, 0}, "01-03 00:00 to 01-06 00:00", "01-01 00:00 to ever"},
      {{January(1), PERMANENT, 1, RecurType::DAILY, 1, 2}, "01-01 00:00 to ever", "01-01 00:00 to ever"},
      {{January(1), WEEKS, HUGE_COUNT, RecurType::WEEKLY, HUGE_COUNT, 9}, "01-01 00:00 to ever", "01-01 00:00 to ever"},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(Span(each.countdown.GetNextDateRange(January(5))), each.nextOnTheFifth);
    EXPECT_EQ(Span(each.countdown.GetFullDateRange()), each.full);
  }
  // A start at the very beginning of time yields no window, and neither does a default countdown.
  EXPECT_FALSE(Countdown(DateTime::Min(), DAYS, 1).GetNextDateRange(January(1)));
  EXPECT_FALSE(Countdown().GetNextDateRange(January(1)));
}

TEST(Countdown, ComparesInstantsAcrossAChangeOfTheClocks) {
  // The zone moves from 8 to 9 hours ahead on the 3rd, between the first window and the one asked
  // for.
  const sim::VirtualPlatform world(
      {.zone = TimeZone([](DateTime utc) { return TimeSpan::FromHours(utc < January(3) ? 8 : 9); })});
  const auto daily = JsonUtil::FromJson<Countdown>(R"({"countdownStartDate": {"$date": "2025-01-01T10:00:00Z"},
    "countdownDurationType": "HOURS", "countdownDuration": 1, "countdownRecurType": "DAILY", "countdownRecurPeriod": 1})");
  // The first window starts at 18:00 local time. Repeating by the local clock would put this one
  // at 09:00 to 10:00 UTC, already over at 10:15; repeating by instants keeps it at 10:00 UTC,
  // which now reads 19:00.
  const DateTime now = January(5, 10, 15);
  EXPECT_TRUE(daily->IsCountdownOngoing(now));
  EXPECT_TRUE(daily->IsCountdownOngoing(now.ToLocalTime()));
  EXPECT_EQ(daily->GetNextDateRange(now)->start, DateTime(2025, 1, 5, 19));
  EXPECT_EQ(daily->GetNextDateRange(now)->GetMillisToStart(now), -15 * 60'000);
}

TEST(DateRange, AnAbsentBoundIsOpenButCannotBeMeasured) {
  const DateRange untilTheFifth(std::nullopt, January(5));
  EXPECT_TRUE(untilTheFifth.IsWithinRange(DateTime::Min()));
  // 19,999 ticks are 1.9999 ms past the end, and the fraction is cut off towards zero.
  EXPECT_EQ(untilTheFifth.GetMillisToEnd(January(5).AddTicks(19'999)), -1);
  // Here -1 means that there is no length to give, not a millisecond. Measuring to the absent
  // bound itself throws.
  EXPECT_EQ(untilTheFifth.GetRangeMillis(), -1);
  EXPECT_ANY_THROW(untilTheFifth.GetMillisToStart(January(1)));
}

TEST(EventCountdown, InitialisesOpensClosesAndStaysVisible) {
  // The window runs from the 2nd to the 9th; the margins open it on the 3rd, close it on the 8th
  // and keep it visible until the 11th.
  const auto countdown = Days(2, 7);
  countdown->eventOpenMillisAfterStart = countdown->eventCloseMillisBeforeEnd = DAY;
  countdown->eventVisibleMillisAfterEnd = 2 * DAY;
  const auto window = countdown->GetNextEventDateRange(January(1));
  std::string phases;
  for (int day = 1; day <= 11; ++day) {
    if (window->IsInitializing(January(day))) phases += 'i';
    if (window->IsOpen(January(day))) phases += 'o';
    if (window->IsClosed(January(day))) phases += 'c';
    if (countdown->GetPastVisibleEventDateRange(January(day))) phases += 'v';
    phases += ',';
  }
  // One group for each day. The 1st is empty because nothing has begun, the 8th is closed but not
  // yet over, and the 11th is empty because the visible time excludes its end.
  EXPECT_EQ(phases, ",i,o,o,o,o,o,c,v,v,,");
  EXPECT_EQ(window->endVisible, January(11));

  // An opening later than the end is held at the end, the 9th, and the close moves there with it,
  // so the event has no open time.
  countdown->eventOpenMillisAfterStart = 10 * DAY;
  EXPECT_EQ(countdown->GetNextEventDateRange(January(1))->open, January(9));
  EXPECT_EQ(countdown->GetNextEventDateRange(January(1))->close, January(9));

  // Margins added to a window without an end must not run past the last date.
  countdown->countdownDurationType = DurationType::PERMANENT;
  EXPECT_EQ(countdown->GetNextEventDateRange(January(1))->endVisible, DateTime::Max());
}

TEST(MultiCountdown, PrefersOngoingThenEarlierThenLonger) {
  MultiEventCountdown schedule;
  EXPECT_EQ(Span(schedule.GetNextDateRange(January(3))), "none");
  schedule.countdowns = {Days(5, 15), Days(5, 20)};
  // Less than a millisecond later counts as the same start, so the longer window wins the tie.
  schedule.countdowns[1]->countdownStartDate = January(5).AddTicks(9'999);
  EXPECT_EQ(Span(schedule.GetNextDateRange(January(3))), "01-05 00:00 to 01-25 00:00");
  schedule.countdowns.push_back(Days(1, 9));
  // On the 7th the countdowns are all running, and the earliest start wins. On the 12th that one
  // is over, and the longer of the other two is taken.
  EXPECT_EQ(Span(schedule.GetNextEventDateRange(January(7))), "01-01 00:00 to 01-10 00:00");
  EXPECT_EQ(Span(schedule.GetNextEventDateRange(January(12))), "01-05 00:00 to 01-25 00:00");

  for (const auto& countdown : schedule.countdowns) countdown->eventVisibleMillisAfterEnd = 30 * DAY;
  // On the 22nd two windows have ended and are still visible, and the later one is given. The
  // window up to the 25th is still running and does not count as past.
  EXPECT_EQ(Span(schedule.GetPastVisibleEventDateRange(January(22))), "01-05 00:00 to 01-20 00:00");

  // A null in the list is a countdown without a window.
  schedule.countdowns.insert(schedule.countdowns.begin(), nullptr);
  EXPECT_EQ(Span(schedule.GetNextEventDateRange(January(7))), "01-01 00:00 to 01-10 00:00");
  EXPECT_EQ(Span(schedule.GetPastVisibleEventDateRange(January(22))), "01-05 00:00 to 01-20 00:00");
  schedule.countdowns = {nullptr};
  EXPECT_EQ(Span(schedule.GetNextDateRange(January(3))), "none");
  EXPECT_FALSE(schedule.IsCountdownOngoing(January(3)));
}

TEST(ConfigEvent, AnswersFromTheEventsSchedule) {
  // The event runs from the 1st to the 8th and opens a day after its start, so on the 1st it is
  // ongoing but not open.
  const auto config = JsonUtil::FromJson<ConfigEvent>(R"({"configEvents": {"PREKOM": {}, "BOSS": {"eventDates": {
    "countdowns": [{"countdownStartDate": {"$date": "2025-01-01T00:00:00Z"}, "countdownDurationType": "DAYS",
                    "countdownDuration": 7, "eventOpenMillisAfterStart": 86400000}]}}}})");
  EXPECT_TRUE(config->IsEventOngoing("BOSS", January(1)));
  EXPECT_FALSE(config->IsEventOpen("BOSS", January(1)));
  EXPECT_TRUE(config->IsEventOpen("BOSS", January(2)));
  EXPECT_FALSE(config->IsEventOpen("BOSS", January(8)));
  // One event has no dates and the other has no row; both answer no instead of failing.
  for (const char* type : {"PREKOM", "BAWANG"}) {
    EXPECT_FALSE(config->IsEventOngoing(type, January(2)));
    EXPECT_FALSE(config->IsEventOpen(type, January(2)));
  }
}

}  // namespace
}  // namespace tilehaven::model
