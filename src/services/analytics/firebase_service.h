// The one way to analytics, crash reports and the push token. It sends nothing in a debug build or before it has
// started, and queues nothing for later. Main thread only.
//
//   FirebaseService::LogEvent("match_end", {{"lobby", lobbyName}, {"fan", 5}});
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "base/format.h"
#include "platform/vendors/reporting.h"

namespace tilehaven::services {

class FirebaseService {
 public:
  struct Parameter {
    Parameter(std::string name, const FormatArg& value) : name(std::move(name)), value(ToText(value)) {}

    std::string name;
    std::string value;
  };
  using Parameters = std::vector<Parameter>;

  // One of the two is called, in a later frame. Each call checks anew.
  static void Initialize(Callback<> onSuccess, Callback<platform::DependencyStatus> onFalure);
  // Starts listening for the push token and messages. False before the start.
  static bool InitializeFCM();

  static bool Initialized();
  static std::optional<std::string> App();
  // Empty until one is received. Never log it.
  static std::string FCMToken();

  static void SetCurrentScreen(const std::string& screenName, const std::string& screenClass);
  static void SetUserId(const std::string& userId);
  static void SetUserProperty(const std::string& name, const std::string& value);
  // A repeated name keeps its first place and takes its last value.
  static void LogEvent(const std::string& eventName, const Parameters& parameters = {});
  static void LogEvent(const std::string& eventName, const std::string& param1, const std::string& value1);
  static void LogEvent(const std::string& eventName, const std::string& param1, const std::string& value1,
                       const std::string& param2, const std::string& value2);
  static void LogCrashlytics(const std::string& message);
  static void LogCrashlyticsCustom(const std::string& key, const std::string& value);
  static void LogCrashlyticsException(const std::exception& exception);
};

}  // namespace tilehaven::services
