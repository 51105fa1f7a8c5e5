// The hub as the features reach it: the player, the configuration, the server's time, the feature controllers, and
// the requests that any feature may send. `GameClient` is the hub itself; its header, which changes with each login
// step, cache and request that the hub gains, stays with the sources that log in, join tables and keep the caches.
#pragma once

#include <string>

#include "base/date_time.h"
#include "base/ordered_map.h"
#include "core/net/replies.h"
#include "engine/scene/component.h"
#include "model/fwd.h"

namespace tilehaven::core {

class AnnouncementController;
class BloodbathController;
class BossController;
class EventModeController;
class LeaderboardController;
class MatchCustomizableController;
class NotificationController;
class PlayerController;
class PrivateRoomController;
class ScreenshotController;
class Share;
class ShopController;
class SmallMaryController;
class TitleController;

class Hub : public engine::Component {
 public:
  using EventModeMap = OrderedMap<std::string, Handle<EventModeController>>;

  // Empty until the splash scene has made the hub.
  static Handle<Hub> Current();

  // The HTTP client's estimate; the device's local time while there is no client.
  virtual DateTime GetServerTime() const = 0;

  // `onSuccess` gets every reply, a refusal too, except one that opens a status screen: then neither callback runs.
  // What is refused before it is sent calls `onError` inside the call. An unauthorised reply leads to one new login
  // and one repeat, unless `reauth` says that this is the repeat.
  virtual void DoRequestMessage(const Shared<model::RequestMessage>& req, ResponseCallback onSuccess,
                                ErrorCallback onError, bool reauth = false) = 0;
  // Applies the server's record of the player, as after a request whose answer was lost: the server may have done it.
  // One that fails is asked again, since what it would mend stays wrong until a record comes.
  virtual void RequestPlayerRecord(int attempt = 1) = 0;
  // A reply older than the newest record that a reply brought takes that record in place of its own. One applied a
  // while after it came is passed here again then, since a newer one may have come meanwhile.
  virtual void KeepNewestRecord(model::ResponseMessage& response) = 0;

  // From the first login on.

  virtual const Shared<model::GameConfig>& GameConfig() const = 0;
  virtual Handle<PlayerController> Player() const = 0;
  virtual Handle<core::NotificationController> NotificationController() const = 0;
  virtual Handle<ShopController> Shop() const = 0;
  virtual Handle<LeaderboardController> Leaderboard() const = 0;
  virtual Handle<SmallMaryController> SmallMary() const = 0;
  virtual Handle<core::PrivateRoomController> PrivateRoomController() const = 0;
  virtual Handle<AnnouncementController> Announcement() const = 0;
  // By event key, and "NORMAL".
  virtual const EventModeMap& EventModes() const = 0;

  // From the hub's creation on.

  virtual Handle<Share> Sharing() const = 0;
  virtual Handle<core::ScreenshotController> ScreenshotController() const = 0;
  virtual Handle<core::TitleController> TitleController() const = 0;
  virtual Handle<core::BossController> BossController() const = 0;
  virtual Handle<core::MatchCustomizableController> MatchCustomizableController() const = 0;
  virtual Handle<core::BloodbathController> BloodbathController() const = 0;
};

}  // namespace tilehaven::core
