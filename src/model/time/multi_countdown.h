// A schedule made of several countdowns. Of their next windows it picks one that contains now, then the one that
// starts first, then the one that ends last.
#pragma once

#include <vector>

#include "base/date_time.h"
#include "base/shared.h"
#include "model/model.h"
#include "model/time/countdown.h"

namespace tilehaven::model {

template <class T>
class MultiCountdown : public Model {
  DECLARE_CLASS(MultiCountdown, Model);

  Shared<DateRange> GetNextDateRange(DateTime now) const;
  bool IsCountdownOngoing(DateTime now) const;

  std::vector<Shared<T>> countdowns;
};

extern template class MultiCountdown<Countdown>;
extern template class MultiCountdown<EventCountdown>;

class MultiEventCountdown : public MultiCountdown<EventCountdown> {
  DECLARE_CLASS(MultiEventCountdown, MultiCountdown<EventCountdown>);

  Shared<EventDateRange> GetNextEventDateRange(DateTime now) const;
  // Of the countdowns' past visible windows, the one that ended last.
  Shared<EventDateRange> GetPastVisibleEventDateRange(DateTime now) const;
};

}  // namespace tilehaven::model
