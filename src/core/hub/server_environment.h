// The data asset that names this build's server environment and lists the candidate addresses of every environment.
// An environment or an address in the settings replaces the asset's.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/enum_names.h"
#include "engine/content/asset.h"

namespace tilehaven::core {

enum class EServerEnvironment { Develop, Staging, Twin, Production };
ENUM_NAMES(EServerEnvironment, Develop, Staging, Twin, Production);

class ServerEnvironment final : public engine::Asset {
  DECLARE_CLASS(ServerEnvironment, Asset);

  struct ServerUrl {
    DECLARE_STRUCT(ServerUrl);

    std::string FullHttpUrl() const;
    std::string FullSocketUrl() const;
    std::string ToString() const { return EnumName(Environment); }

    EServerEnvironment Environment = EServerEnvironment::Develop;
    std::string Url;  // Several are apart by ";".
    int HttpPort = 0;
    int SocketPort = 0;
  };

  // The first one that was loaded, until it is unloaded.
  static Handle<ServerEnvironment> Current() { return current; }
  // Of the current one: "dev", "stg", "twin" or "prod".
  static std::string GetShortEnvironment();

  // Of the environment's first entry; none, or -1, when it has no entry.
  std::optional<std::string> GetFullHttpUrl(EServerEnvironment environment) const;
  std::optional<std::string> GetFullHttpUrl() const;
  std::optional<std::string> GetFullSocketUrl(EServerEnvironment environment) const;
  std::optional<std::string> GetFullSocketUrl() const;
  int GetSocketPort(EServerEnvironment environment) const;
  int GetSocketPort() const { return GetSocketPort(Environment); }
  // Every candidate of this environment, as "address:port".
  std::vector<std::string> GetIPs(bool isHttp) const;

  void OnEnable() override;
  void OnDisable() override;

  EServerEnvironment Environment = EServerEnvironment::Develop;
  std::vector<ServerUrl> Urls;

 private:
  const ServerUrl* FirstEntry(EServerEnvironment environment) const;

  static inline Handle<ServerEnvironment> current;
};

}  // namespace tilehaven::core
