// The country that the device is in: its own region, or else what web services make of its address.
#include "actions/server/lookup.h"
#include "actions/server/register.h"
#include "base/log.h"
#include "base/run_state_fwd.h"
#include "base/text.h"
#include "engine/graph/action.h"
#include "engine/registries.h"
#include "model/codec/json_value.h"
#include "platform/device.h"
#include "platform/net/net_address.h"
#include "platform/settings.h"

namespace tilehaven::actions {
namespace {

using platform::HttpResponse;

// These two are empty when the lookup failed.

std::string MemberOf(const HttpResponse& response, std::string_view name) {
  using Members = OrderedMap<std::string, model::JsonValue>;
  const Shared<Members> members = response.Succeeded() ? ReadRecord<Members>(response.body) : nullptr;
  // A reply that cannot be read, a member that is missing and a value that is not text all end as
  // the empty string, so callers have one failure to test for.
  return members ? members->ValueOr(name).TryAs<std::string>().value_or("") : "";
}

std::string IpAddressOf(const HttpResponse& response) {
  // Trimmed before the check, because a plain-text reply may end with a line break, which would
  // otherwise be part of the address.
  const std::string address(Trim(response.body));
  return response.Succeeded() && platform::IsIpAddress(address) ? address : "";
}

class GetDeviceCountry final : public engine::Action {
  DECLARE_CLASS(GetDeviceCountry, Action);
  engine::StringParam countryCode;

 private:
  void OnEnter() override {
    log::Info("Checking for nearest server");
    const std::string region = Use<platform::Device>().Info().region;
    if (EqualsIgnoreCase(region, platform::DeviceInfo::NO_REGION)) {
      // FinishLater keeps the action open while the routine waits. The flow therefore goes on once
      // countryCode has been set.
      StartRoutine(Locate(region, FinishLater()));
    } else {
      countryCode.Set(region);
      Finish();
    }
  }

  // The region is taken by value because OnEnter, whose local it is, returns while this routine is
  // still suspended. A reference would dangle after the first wait.
  engine::Routine Locate(std::string region, Callback<> finish) {
    log::Info("Checking for nearest server, checking.");
    const std::string code = MemberOf(co_await Lookup(Services().geolocationUrl, "/json/"), "countryCode");
    if (code.empty()) {
      // Awaited rather than started apart, so that finish runs after the fallback has written its
      // answer.
      co_await LocateByAddress(region);
    } else {
      log::Info("Main query countryCode: {0}", code);
      countryCode.Set(code);
      log::Info("Checking for nearest server, succeed.");
    }
    finish();
  }

  // Asks for the address first, then for the country of that address. With the query in Locate,
  // that makes up to four lookups in a row, each with a timeout of five seconds, so about twenty
  // seconds at worst. A service with no address set fails at once and costs no wait.
  engine::Routine LocateByAddress(std::string region) {
    log::Info("Checking for nearest server, checking..");
    std::string address = IpAddressOf(co_await Lookup(Services().ipEchoUrl));
    if (address.empty()) {
      log::Info("Checking for nearest server, checking...");
      address = IpAddressOf(co_await Lookup(Services().backupIpEchoUrl));
    }
    if (address.empty()) {
      // The region here is the device's own NO_REGION value, so the flow receives that marker and
      // not an empty code.
      countryCode.Set(region);
      log::Info("Checking for nearest server, succeed...");
      co_return;
    }

    log::Info("Fallback query ip address: {0}", address);
    log::Info("Checking for nearest server, checking....");
    const std::string code = MemberOf(co_await Lookup(Services().ipGeolocationUrl, "/geolocate/" + address), "alpha2");
    if (!code.empty()) log::Info("Fallback query countryCode: {0}", code);
    countryCode.Set(code.empty() ? region : code);
    log::Info("Checking for nearest server, succeed....");
  }

  static const platform::Settings& Services() { return Use<platform::Settings>(); }
};
DEFINE_CLASS(GetDeviceCountry, "Nimbra.Tilehaven.Actions.GetDeviceCountry", FIELD(countryCode));

}  // namespace

void RegisterCountryLookup(engine::Registries& registries) { registries.actions.Add<GetDeviceCountry>(); }

}  // namespace tilehaven::actions
