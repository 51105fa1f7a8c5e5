#include "core/hub/server_environment.h"

#include <algorithm>

#include "base/format.h"
#include "base/run_state_fwd.h"
#include "base/text.h"
#include "platform/settings.h"

namespace tilehaven::core {
namespace {

std::string_view ShortName(EServerEnvironment environment) {
  switch (environment) {
    case EServerEnvironment::Staging:
      return "stg";
    case EServerEnvironment::Twin:
      return "twin";
    case EServerEnvironment::Production:
      return "prod";
    default:
      return "dev";
  }
}

const std::string& AddressInSettings(bool isHttp) {
  const platform::Settings& settings = Use<platform::Settings>();
  return isHttp ? settings.httpUrl : settings.socketUrl;
}

}  // namespace

DEFINE_CLASS(ServerEnvironment::ServerUrl, "Nimbra.Tilehaven.ServerEnvironment.ServerUrl", FIELD(Environment),
             FIELD(Url), FIELD(HttpPort), FIELD(SocketPort));

std::string ServerEnvironment::ServerUrl::FullHttpUrl() const { return Format("{0}:{1}", Url, HttpPort); }

std::string ServerEnvironment::ServerUrl::FullSocketUrl() const { return Format("{0}:{1}", Url, SocketPort); }

DEFINE_CLASS(ServerEnvironment, "Nimbra.Tilehaven.ServerEnvironment", FIELD(Environment), FIELD(Urls));

std::string ServerEnvironment::GetShortEnvironment() { return std::string(ShortName(current->Environment)); }

std::optional<std::string> ServerEnvironment::GetFullHttpUrl(EServerEnvironment environment) const {
  const ServerUrl* entry = FirstEntry(environment);
  return entry ? std::optional(entry->FullHttpUrl()) : std::nullopt;
}

std::optional<std::string> ServerEnvironment::GetFullHttpUrl() const {
  return AddressInSettings(true).empty() ? GetFullHttpUrl(Environment) : AddressInSettings(true);
}

std::optional<std::string> ServerEnvironment::GetFullSocketUrl(EServerEnvironment environment) const {
  const ServerUrl* entry = FirstEntry(environment);
  return entry ? std::optional(entry->FullSocketUrl()) : std::nullopt;
}

std::optional<std::string> ServerEnvironment::GetFullSocketUrl() const {
  return AddressInSettings(false).empty() ? GetFullSocketUrl(Environment) : AddressInSettings(false);
}

int ServerEnvironment::GetSocketPort(EServerEnvironment environment) const {
  const ServerUrl* entry = FirstEntry(environment);
  return entry ? entry->SocketPort : -1;
}

std::vector<std::string> ServerEnvironment::GetIPs(bool isHttp) const {
  if (!AddressInSettings(isHttp).empty()) return {AddressInSettings(isHttp)};
  std::vector<std::string> addresses;
  for (const ServerUrl& entry : Urls) {
    if (entry.Environment != Environment) continue;
    for (const std::string& host : Split(entry.Url, ';')) {
      addresses.push_back(Format("{0}:{1}", host, isHttp ? entry.HttpPort : entry.SocketPort));
    }
  }
  return addresses;
}

void ServerEnvironment::OnEnable() {
  for (const EServerEnvironment environment : EnumValues<EServerEnvironment>()) {
    if (ShortName(environment) == Use<platform::Settings>().environment) Environment = environment;
  }
  if (!current) current = this;
}

void ServerEnvironment::OnDisable() {
  if (current.Get() == this) current = nullptr;
}

const ServerEnvironment::ServerUrl* ServerEnvironment::FirstEntry(EServerEnvironment environment) const {
  const auto found = std::ranges::find(Urls, environment, &ServerUrl::Environment);
  return found == Urls.end() ? nullptr : &*found;
}

}  // namespace tilehaven::core
