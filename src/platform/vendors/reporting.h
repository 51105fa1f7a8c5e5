// The services that hear about the game's use: analytics, crash reports and install attribution. Each is found with
// `Use<>()`; the game goes through `services::FirebaseService` for the first two.
#pragma once

#include <exception>
#include <optional>
#include <string>

#include "base/callback.h"
#include "base/enum_names.h"
#include "base/ordered_map.h"

namespace tilehaven::platform {

enum class DependencyStatus { Available, Missing, OutOfDate, CheckFailed };
ENUM_NAMES(DependencyStatus, Available, Missing, OutOfDate, CheckFailed);

using EventParameters = OrderedMap<std::string, std::string>;

class Analytics {
 public:
  virtual ~Analytics() = default;

  // It covers crash reports and push messages too. The answer comes on any thread, without a status if the check broke.
  virtual void CheckDependencies(Callback<std::optional<DependencyStatus>> onAnswer) = 0;
  // The name under which the service knows this application.
  virtual std::string DefaultApp() const = 0;
  virtual void LogEvent(const std::string& name, const EventParameters& parameters) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

class CrashReports {
 public:
  virtual ~CrashReports() = default;

  virtual void SetUserId(const std::string& userId) = 0;
  virtual void Log(const std::string& line) = 0;
  virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
  virtual void Report(const std::exception& handled) = 0;
};

class Attribution {
 public:
  virtual ~Attribution() = default;

  virtual void SendEvent(const std::string& name, const EventParameters& values) = 0;
};

}  // namespace tilehaven::platform
