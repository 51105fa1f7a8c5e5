// What screens read of a timed event, or of a lobby that has none.
#pragma once

#include <optional>

#include "base/date_time.h"
#include "base/enum_names.h"
#include "base/handle.h"
#include "base/shared.h"
#include "model/fwd.h"

namespace tilehaven::core {

class AssetConfig;

// A window reads START until it opens, OPEN, CLOSE until it ends, and END for as long as it stays visible.
enum class EventState { UNAVAILABLE, START, OPEN, CLOSE, END };
ENUM_NAMES(EventState, UNAVAILABLE, START, OPEN, CLOSE, END);

class IEventMode : public Tracked {
 public:
  virtual ~IEventMode() = default;

  // None for a lobby without an event.
  virtual Shared<model::Event> Event() const = 0;
  // Empty until it has loaded.
  virtual Handle<AssetConfig> EventAssetConfig() const = 0;
  // Of a sub-event, its sub-season. 0 until it is known.
  virtual int CurrentEventSeason() const = 0;
  virtual EventState CurrentEventState() const = 0;
  bool IsOpen() const { return CurrentEventState() == EventState::OPEN; }
  bool IsEventInteractable() const { return CurrentEventState() != EventState::UNAVAILABLE; }

  // Of the window that was evaluated last.
  virtual DateTime EventStartTime() const = 0;
  virtual DateTime EventOpenTime() const = 0;
  virtual DateTime EventCloseTime() const = 0;
  virtual DateTime EventEndTime() const = 0;
  virtual DateTime EventNotVisibleTime() const = 0;
  // When the state changes next; none when nothing is scheduled.
  virtual std::optional<DateTime> NextEventUpdateTime() const = 0;
};

}  // namespace tilehaven::core
