/*
 * Puts analytics, crash reports and push messaging behind static functions that share one State
 * per run. Initialize fills in the app once the dependency check reports Available, and that value
 * is what Initialized() tests. The sending functions pass through MaySend, which also refuses
 * debug builds, while InitializeFCM needs just the start and so works in those too. The shorter
 * LogEvent overloads and SetCurrentScreen end in the overload that takes Parameters.
 */
#include "services/analytics/firebase_service.h"

#include "base/log.h"
#include "base/run_state.h"
#include "platform/device.h"
#include "platform/main_thread.h"
#include "platform/vendors/messaging.h"

namespace tilehaven::services {
namespace {

using platform::Analytics;
using platform::CrashReports;
using platform::DependencyStatus;

struct State {
  // Has no value until a dependency check succeeds; a later failed check leaves it as it was.
  std::optional<std::string> app;
  std::string token;
};

bool MaySend() { return !Use<platform::Device>().Info().debugBuild && FirebaseService::Initialized(); }

void OnTokenReceived(const std::string& token) {
  // A newer token replaces the one before. The log line below leaves its text out.
  PerRun<State>().token = token;
  log::Info("FCM: Received a registration token.");
}

void OnMessageReceived(const std::string& message) { log::Info("FCM: Received A Message: {0}", message); }

}  // namespace

void FirebaseService::Initialize(Callback<> onSuccess, Callback<DependencyStatus> onFalure) {
  const auto conclude = [onSuccess, onFalure](std::optional<DependencyStatus> status) {
    // An empty status compares unequal to Available, so a check that gave no answer also lands
    // here and is reported as CheckFailed.
    if (status != DependencyStatus::Available) return onFalure(status.value_or(DependencyStatus::CheckFailed));
    // Stored before onSuccess runs; otherwise an event logged from that callback would still be
    // dropped by MaySend.
    PerRun<State>().app = Use<Analytics>().DefaultApp();
    onSuccess();
  };
  Use<Analytics>().CheckDependencies(platform::OnMainThread<std::optional<DependencyStatus>>(NO_OWNER, conclude));
}

bool FirebaseService::InitializeFCM() {
  if (!Initialized()) return false;
  Use<platform::PushMessaging>().Subscribe(platform::OnMainThread<std::string>(NO_OWNER, OnTokenReceived),
                                           {NO_OWNER, OnMessageReceived});
  return true;
}

bool FirebaseService::Initialized() { return App().has_value(); }

std::optional<std::string> FirebaseService::App() { return PerRun<State>().app; }

std::string FirebaseService::FCMToken() { return PerRun<State>().token; }

void FirebaseService::SetCurrentScreen(const std::string& screenName, const std::string& screenClass) {
  // Sent as an ordinary event, so it is subject to the same MaySend check inside LogEvent.
  LogEvent("screen_view", "screen_name", screenName, "screen_class", screenClass);
}

void FirebaseService::SetUserId(const std::string& userId) {
  if (!MaySend()) return;
  // Both services get the same id, which lets a crash report be matched to the user's events.
  Use<Analytics>().SetUserId(userId);
  Use<CrashReports>().SetUserId(userId);
}

void FirebaseService::SetUserProperty(const std::string& name, const std::string& value) {
  if (MaySend()) Use<Analytics>().SetUserProperty(name, value);
}

void FirebaseService::LogEvent(const std::string& eventName, const Parameters& parameters) {
  if (!MaySend()) return;
  platform::EventParameters map;
  for (const Parameter& parameter : parameters) map[parameter.name] = parameter.value;
  Use<Analytics>().LogEvent(eventName, map);
}

void FirebaseService::LogEvent(const std::string& eventName, const std::string& param1, const std::string& value1) {
  LogEvent(eventName, {{param1, value1}});
}

void FirebaseService::LogEvent(const std::string& eventName, const std::string& param1, const std::string& value1,
                               const std::string& param2, const std::string& value2) {
  LogEvent(eventName, {{param1, value1}, {param2, value2}});
}

void FirebaseService::LogCrashlytics(const std::string& message) {
  if (MaySend()) Use<CrashReports>().Log(message);
}

void FirebaseService::LogCrashlyticsCustom(const std::string& key, const std::string& value) {
  if (MaySend()) Use<CrashReports>().SetCustomKey(key, value);
}

void FirebaseService::LogCrashlyticsException(const std::exception& exception) {
  if (MaySend()) Use<CrashReports>().Report(exception);
}

}  // namespace tilehaven::services
