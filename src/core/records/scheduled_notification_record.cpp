/*
 * Turns a loaded record into a local notification: the wait is the record's moment less the server
 * time, and the text follows the player's language, Chinese for simplified Chinese and English for
 * any other. Nothing is scheduled while the notification service is uninitialized.
 */
#include "core/records/scheduled_notification_record.h"

#include "base/log.h"
#include "base/run_state_fwd.h"
#include "core/hub/game_client.h"
#include "platform/vendors/messaging.h"
#include "services/localization/localizable.h"

namespace tilehaven::core {

DEFINE_CLASS(ScheduledNotificationRecord, "ScheduledNotificationRecord", FIELD(notificationID), FIELD(year),
             FIELD(month), FIELD(day), FIELD(hour), FIELD(minute), FIELD(second), FIELD(titleEn), FIELD(messageEN),
             FIELD(titleCn), FIELD(messageCN));

void ScheduledNotificationRecord::OnEnable() {
  using services::Localizable;
  auto& notifications = Use<platform::LocalNotifications>();
  if (!notifications.IsInitialized()) return;
  const TimeSpan left = DateTime(year, month, day, hour, minute, second) - GameClient::Current()->GetServerTime();
  // Ties round to the even second, so 2.5 gives 2. A moment half a second past gives 0 and is
  // still scheduled, while one 0.6 seconds past gives -1 and is dropped.
  const int64_t delay = TruncateToInt64(RoundHalfEven(left.TotalSeconds()));
  const bool chinese = Localizable::Language() == Localizable::SIMPLIFIED_CHINESE;
  const std::string& title = chinese ? titleCn : titleEn;
  log::Info("Schedule notification {0} after {1} seconds", title, delay);
  if (delay >= 0) notifications.Schedule(delay, {notificationID, title, chinese ? messageCN : messageEN});
}

}  // namespace tilehaven::core
