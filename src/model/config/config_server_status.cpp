/*
 * Registers the server status section and reads the minimum client version of each supported
 * platform from one map.
 */
#include "model/config/config_server_status.h"

#include "base/fields.h"

namespace tilehaven::model {
namespace {

std::optional<std::string> VersionFor(const OrderedMap<std::string, std::string>& versions, std::string_view platform) {
  const std::string* version = versions.Find(platform);
  // A platform without an entry gives no value, which differs from an entry that holds an empty
  // string. The result is a copy, so it does not depend on the map's lifetime.
  return version ? std::optional(*version) : std::nullopt;
}

}  // namespace

DEFINE_CLASS(ConfigServerStatus, "com.qrv.game.model.config.ConfigServerStatus", FIELD(configServerTimezoneOffset),
             FIELD(configMinClientVersions), FIELD(configMaintenanceMessage), FIELD(configLocMaintenanceMessage),
             FIELD(configMaintenanceEndDate));

std::optional<std::string> ConfigServerStatus::configMinClientVersion() const {
  return VersionFor(configMinClientVersions, "android");
}

std::optional<std::string> ConfigServerStatus::configMinIOSClientVersion() const {
  return VersionFor(configMinClientVersions, "ios");
}

}  // namespace tilehaven::model
