// The player's consent to tracking. This platform has no prompt for it, so nothing is ever asked.
#pragma once

#include <string>
#include <string_view>

#include "base/run_state.h"

namespace tilehaven::services {

class ATTSupport {
 public:
  enum class ATTStatus { NOT_DETERMINED, RESTRICTED, DENIED, AUTHORIZED };

  static ATTStatus GetStatus() { return PerRun<ATTStatus>(); }
  static void SetStatus(ATTStatus status) { PerRun<ATTStatus>() = status; }

  static void RequestAuthorizationTracking() {}
  static void RequestUpdateFBAppTrackingEnabledFlag() {}
  static void RequestEnableTracking(std::string_view /*title*/, std::string_view /*message*/,
                                    std::string_view /*yesLabel*/, std::string_view /*noLabel*/) {}
  static ATTStatus GetAuthorizationTrackingStatus() { return ATTStatus::AUTHORIZED; }
  static bool UserPromptedBefore() { return true; }
  static bool IsUserAppTrackingOff() { return false; }
  static std::string GetSettingsURL() { return {}; }
  static bool Is24HoursSinceLastPrompt() { return false; }
  static bool IsDifferentDaySinceLastPrompt() { return false; }
};

}  // namespace tilehaven::services
