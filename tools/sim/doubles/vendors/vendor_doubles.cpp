/*
 * Builds one set of vendor doubles and registers each of its services under the platform interface
 * that it stands in for.
 */
#include "sim/doubles/vendors/vendor_doubles.h"

#include "base/run_state.h"

namespace tilehaven::sim {

std::shared_ptr<VendorDoubles> VendorDoubles::ProvideAll() {
  const auto all = std::make_shared<VendorDoubles>();
  // Each pointer aims at a member but shares ownership of the whole set, so the set lives as long
  // as anyone holds one of its services.
  Provide<platform::AdNetwork>({all, &all->ads});
  Provide<platform::Analytics>({all, &all->analytics});
  Provide<platform::CrashReports>({all, &all->crashReports});
  Provide<platform::Attribution>({all, &all->attribution});
  Provide<platform::PushMessaging>({all, &all->push});
  Provide<platform::DeepLinks>({all, &all->deepLinks});
  Provide<platform::LocalNotifications>({all, &all->notifications});
  Provide<platform::SocialNetwork>({all, &all->social});
  Provide<platform::Authentication>({all, &all->authentication});
  Provide<platform::StorePrices>({all, &all->store});
  return all;
}

}  // namespace tilehaven::sim
