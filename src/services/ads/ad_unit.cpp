/*
 * Builds ad units and picks the id to request ads with, from the device's platform and whether the
 * build is a debug one.
 */
#include "services/ads/ad_unit.h"

#include <algorithm>

#include "base/run_state_fwd.h"
#include "platform/device.h"

namespace tilehaven::services {
namespace {

// For example, "ios" and `Banner` give "sample/ios/banner".
std::string SampleUnitId(const std::string& system, AdType type) {
  switch (type) {
    case AdType::Interstitial:
      return "sample/" + system + "/interstitial";
    case AdType::Rewarded:
      return "sample/" + system + "/rewarded";
    case AdType::Banner:
      return "sample/" + system + "/banner";
  }
  // Reached only by a value outside the enum, such as one cast from a number.
  return "unexpected_platform";
}

}  // namespace

DEFINE_CLASS(AdUnit, "Nimbra.Admob.Internal.AdUnit", FIELD(name), FIELD(type), FIELD(inventory), FIELD(androidUnitId),
             FIELD(iosUnitId), FIELD(androidTestUnitId), FIELD(iosTestUnitId), FIELD(bannerAdSizeType),
             FIELD(bannerAdPosition));

DEFINE_CLASS(AdUnitSetting, "Nimbra.Admob.AdUnitSetting", FIELD_AS(adUnit, "AdUnit"), FIELD_AS(verbose, "Verbose"));

// A negative inventory becomes 0, so -3 keeps no ads ready. Banner size and position stay at their
// defaults, standard and top.
AdUnit::AdUnit(std::string name, AdType type, std::string androidUnitId, std::string iosUnitId, int inventory)
    : name(std::move(name)),
      type(type),
      inventory(std::max(inventory, 0)),
      androidUnitId(std::move(androidUnitId)),
      iosUnitId(std::move(iosUnitId)),
      androidTestUnitId(SampleUnitId("android", type)),
      iosTestUnitId(SampleUnitId("ios", type)) {}

// Every platform other than iOS gets the Android ids. The reference points into this unit and must
// not outlive it.
const std::string& AdUnit::UnitId() const {
  const platform::DeviceInfo& device = Use<platform::Device>().Info();
  if (device.platformName == "iOS") return device.debugBuild ? iosTestUnitId : iosUnitId;
  return device.debugBuild ? androidTestUnitId : androidUnitId;
}

}  // namespace tilehaven::services
