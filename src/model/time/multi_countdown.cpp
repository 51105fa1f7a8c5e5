/*
 * Asks each countdown in the list for its window and keeps the best by a pairwise test. ComesFirst
 * chooses the next window, EndsLater alone the past visible one. The list is scanned anew on each
 * call, and no result is stored.
 */
#include "model/time/multi_countdown.h"

#include "base/fields.h"
#include "model/time/instant.h"

namespace tilehaven::model {
namespace {

bool EndsLater(const DateRange& window, const DateRange& other) { return IsBefore(other.end.value(), window.end); }

// With now at 10, [5, 20) beats [12, 15) because it contains now, and [8, 30) because it starts 3
// earlier; [5, 25) beats it by the later end.
bool ComesFirst(const DateRange& window, const DateRange& other, DateTime now) {
  if (window.IsWithinRange(now) != other.IsWithinRange(now)) return window.IsWithinRange(now);
  // Starts less than a millisecond apart count as equal, since the difference is truncated.
  const int64_t lead = MillisBetween(window.start.value(), other.start.value());
  return lead != 0 ? lead > 0 : EndsLater(window, other);
}

// The window that no other beats; of equal ones, the first in the list. A null in the list has no window.
template <class Range>
Shared<Range> PickWindow(const auto& countdowns, auto windowOf, auto beats) {
  Shared<Range> best;
  for (const auto& countdown : countdowns) {
    if (!countdown) continue;
    const Shared<Range> window = windowOf(*countdown);
    // Both tests used here are strict, so a tie keeps the earlier window.
    if (window && (!best || beats(*window, *best))) best = window;
  }
  return best;
}

}  // namespace

template <class T>
const ClassInfo& MultiCountdown<T>::Class() {
  static const ClassInfo table = DescribeClass<Self>("com.qrv.common.model.util.MultiCountdown", {FIELD(countdowns)});
  return table;
}

template <class T>
Shared<DateRange> MultiCountdown<T>::GetNextDateRange(DateTime now) const {
  return PickWindow<DateRange>(
      countdowns, [now](const T& countdown) { return countdown.GetNextDateRange(now); },
      [now](const DateRange& window, const DateRange& best) { return ComesFirst(window, best, now); });
}

template <class T>
bool MultiCountdown<T>::IsCountdownOngoing(DateTime now) const {
  // A window that contains now beats one that does not, so testing the picked one is enough.
  const Shared<DateRange> window = GetNextDateRange(now);
  return window && window->IsWithinRange(now);
}

// The member bodies are visible only here, so another T needs a line here and an extern one in the
// header.
template class MultiCountdown<Countdown>;
template class MultiCountdown<EventCountdown>;

DEFINE_CLASS(MultiEventCountdown, "com.qrv.mahjong.game.model.util.MultiEventCountdown");

Shared<EventDateRange> MultiEventCountdown::GetNextEventDateRange(DateTime now) const {
  return PickWindow<EventDateRange>(
      countdowns, [now](const EventCountdown& countdown) { return countdown.GetNextEventDateRange(now); },
      [now](const DateRange& window, const DateRange& best) { return ComesFirst(window, best, now); });
}

Shared<EventDateRange> MultiEventCountdown::GetPastVisibleEventDateRange(DateTime now) const {
  return PickWindow<EventDateRange>(
      countdowns, [now](const EventCountdown& countdown) { return countdown.GetPastVisibleEventDateRange(now); },
      EndsLater);
}

}  // namespace tilehaven::model
