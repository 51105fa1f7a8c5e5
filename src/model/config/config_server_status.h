// What the server says of itself before the login: its time zone, the oldest client that it accepts, and maintenance.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "base/ordered_map.h"
#include "model/config/config.h"

namespace tilehaven::model {

class ConfigServerStatus : public ConfigSection<ConfigServerStatus> {
  DECLARE_CLASS(ConfigServerStatus, Config);

  std::optional<std::string> configMinClientVersion() const;
  std::optional<std::string> configMinIOSClientVersion() const;

  int32_t configServerTimezoneOffset{};                          // Milliseconds.
  OrderedMap<std::string, std::string> configMinClientVersions;  // By platform: "android", "ios".
  std::string configMaintenanceMessage;
  OrderedMap<std::string, std::string> configLocMaintenanceMessage;  // By language id.
  std::optional<DateTime> configMaintenanceEndDate;
};

}  // namespace tilehaven::model
