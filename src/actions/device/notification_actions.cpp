// Local notifications. Until the service has been started, nothing is posted, scheduled or cancelled.
#include "actions/dates/helpers.h"
#include "actions/device/register.h"
#include "base/log.h"
#include "base/run_state_fwd.h"
#include "engine/registries.h"
#include "platform/clock.h"
#include "platform/vendors/messaging.h"
#include "services/instant_action.h"

namespace tilehaven::actions {
namespace {

using engine::BoolParam;
using engine::IntParam;
using engine::StringParam;
using services::InstantAction;

platform::LocalNotifications& Service() { return Use<platform::LocalNotifications>(); }

class InitializePushNotification final : public InstantAction {
  DECLARE_CLASS(InitializePushNotification, InstantAction);
  BoolParam initialized;

 private:
  // The service is started only if it is not running yet, so a second run just reports true. A
  // failed start stores false.
  void Run() override { initialized.Set(Service().IsInitialized() || Service().Initialize()); }
};
DEFINE_CLASS(InitializePushNotification, "Nimbra.Tilehaven.Actions.InitializePushNotification", FIELD(initialized));

class CheckNotificationSystemStatus final : public InstantAction {
  DECLARE_CLASS(CheckNotificationSystemStatus, InstantAction);
  BoolParam initialized;

 private:
  void Run() override {
    // Only true is ever written. While the service is not started, the parameter keeps the value
    // it had before.
    if (Service().IsInitialized()) initialized.Set(true);
  }
};
DEFINE_CLASS(CheckNotificationSystemStatus, "Nimbra.Tilehaven.Actions.CheckNotificationSystemStatus",
             FIELD(initialized));

// Base of the actions that hand over a notification. It checks the service and fills in the
// notification, and the derived class decides in Deliver whether it goes out now or later.
class NotificationAction : public InstantAction {
  DECLARE_CLASS(NotificationAction, InstantAction);
  StringParam title, message;
  IntParam notificationId;

 private:
  virtual void Deliver(const platform::LocalNotification& notification) = 0;

  // Final, so that the check of the service holds for every derived action. The parameters are
  // read at this moment, and without a started service the action passes silently.
  void Run() final {
    if (Service().IsInitialized()) Deliver({.id = notificationId.Get(), .title = title.Get(), .text = message.Get()});
  }
};
DEFINE_CLASS(NotificationAction, "NotificationAction", FIELD(title), FIELD(message), FIELD(notificationId));

class PostLocalNotification final : public NotificationAction {
  DECLARE_CLASS(PostLocalNotification, NotificationAction);

 private:
  void Deliver(const platform::LocalNotification& notification) override { Service().Post(notification); }
};
DEFINE_CLASS(PostLocalNotification, "Nimbra.Tilehaven.Actions.PostLocalNotification");

enum class ScheduleMode { Delay, Timestamp };
ENUM_NAMES(ScheduleMode, Delay, Timestamp);

// Schedules a notification either after a number of seconds or at a point in time, which is first
// turned into seconds from now.
class ScheduleLocalNotification final : public NotificationAction {
  DECLARE_CLASS(ScheduleLocalNotification, NotificationAction);
  ScheduleMode scheduleMode = ScheduleMode::Timestamp;
  IntParam delay;
  StringParam timestamp;

 private:
  void Deliver(const platform::LocalNotification& notification) override {
    const int64_t seconds = SecondsToWait();
    log::Info("Schedule notification {0} after {1} seconds", notification.title, seconds);
    // A time that has passed gives a negative wait and is dropped, though the line above is logged
    // for it as well. A wait of 0 is still scheduled.
    if (seconds >= 0) Service().Schedule(seconds, notification);
  }

  int64_t SecondsToWait() const {
    switch (scheduleMode) {
      case ScheduleMode::Delay:
        return delay.Get();
      case ScheduleMode::Timestamp:
        // This has to remain the last case, or get braces of its own: C++ does not let a later
        // label jump past the initialization of this variable.
        const TimeSpan ahead = Helpers::StringToDateTime(timestamp.Get()) - Use<platform::Clock>().Now();
        // Halves go to the even number: 90.5 seconds become 90, and 91.5 become 92. A timestamp
        // 0.4 seconds in the past rounds to 0 and is still scheduled, while one 0.6 seconds in the
        // past gives -1 and is dropped.
        return TruncateToInt64(RoundHalfEven(ahead.TotalSeconds()));
    }
    // Reached only if the field holds a value outside the enumeration.
    throw Error(Format("Unrecognized schedule mode {0}", static_cast<int>(scheduleMode)));
  }
};
DEFINE_CLASS(ScheduleLocalNotification, "Nimbra.Tilehaven.Actions.ScheduleLocalNotification", FIELD(scheduleMode),
             FIELD(delay), FIELD(timestamp));

class CancelNotifications final : public InstantAction {
  DECLARE_CLASS(CancelNotifications, InstantAction);
  engine::Param<std::vector<int>> notificationIds;

 private:
  void Run() override {
    if (!Service().IsInitialized()) return;
    // The ids are the ones given as notificationId when the notifications were scheduled. An empty
    // list cancels nothing.
    for (const int id : notificationIds.Get()) Service().Cancel(id);
  }
};
DEFINE_CLASS(CancelNotifications, "Nimbra.Tilehaven.Actions.CancelNotifications", FIELD(notificationIds));

}  // namespace

// NotificationAction is abstract and serves only as a base, so it is not in the list.
void RegisterNotificationActions(engine::Registries& registries) {
  registries.actions.Add<InitializePushNotification, CheckNotificationSystemStatus, PostLocalNotification,
                         ScheduleLocalNotification, CancelNotifications>();
}

}  // namespace tilehaven::actions
