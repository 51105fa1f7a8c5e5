// Local notifications by plain calls.
#pragma once

#include "base/run_state_fwd.h"
#include "platform/vendors/messaging.h"

namespace tilehaven::services::QRVNotifications {

class NotificationManager {
 public:
  static bool InitializeNotificationPlugins() { return Service().Initialize(); }
  static bool IsInitialized() { return Service().IsInitialized(); }
  static void CancelNotification(int id) { Service().Cancel(id); }
  static void PostLocalNotification(const std::string& title, const std::string& text, int id) {
    Service().Post({id, title, text});
  }
  static void ScheduleNotification(int triggerInSeconds, const std::string& title, const std::string& text, int id) {
    Service().Schedule(triggerInSeconds, {id, title, text});
  }

 private:
  static platform::LocalNotifications& Service() { return Use<platform::LocalNotifications>(); }
};

}  // namespace tilehaven::services::QRVNotifications
