/*
 * Answers whether an event is ongoing or open at a given time. ConfigEvent finds the event by its
 * type and passes the question on, and the event asks its date ranges. A missing event, or one
 * without dates, gives false or null.
 */
#include "model/config/config_event.h"

#include "base/fields.h"

namespace tilehaven::model {

DEFINE_CLASS(Event, "com.qrv.mahjong.game.model.Event", FIELD(eventType), FIELD(eventDates), FIELD(eventSubseasons),
             FIELD(eventThemedSeasons), FIELD(eventSeasonFramePrefixes), FIELD(eventOpenMillisAfterStart),
             FIELD(eventCloseMillisBeforeEnd), FIELD(eventVisibleMillisAfterEnd));

DEFINE_CLASS(ConfigEvent, "com.qrv.mahjong.game.model.config.ConfigEvent", FIELD(configEvents));

Shared<EventDateRange> Event::GetNextEventDateRange(DateTime now) const {
  return eventDates ? eventDates->GetNextEventDateRange(now) : nullptr;
}

Shared<EventDateRange> Event::GetPastVisibleEventDateRange(DateTime now) const {
  return eventDates ? eventDates->GetPastVisibleEventDateRange(now) : nullptr;
}

bool Event::IsEventOngoing(DateTime now) const { return eventDates && eventDates->IsCountdownOngoing(now); }

// Judged on one window, the one picked for `now`, while IsEventOngoing asks the dates as a whole.
// Without such a window the event is closed.
bool Event::IsEventOpen(DateTime now) const {
  const Shared<EventDateRange> window = GetNextEventDateRange(now);
  return window && window->IsOpen(now);
}

bool ConfigEvent::IsEventOngoing(std::string_view eventType, DateTime now) const {
  // An unknown type gives a null pointer, so the test before the call is needed.
  const Shared<Event> event = configEvents.ValueOr(eventType);
  return event && event->IsEventOngoing(now);
}

bool ConfigEvent::IsEventOpen(std::string_view eventType, DateTime now) const {
  const Shared<Event> event = configEvents.ValueOr(eventType);
  return event && event->IsEventOpen(now);
}

}  // namespace tilehaven::model
