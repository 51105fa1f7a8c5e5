/*
 * Subscribes to the platform's deep links on the component's first run and writes each link to the
 * log, without storing it or acting on it.
 */
#include "services/analytics/deep_link_init.h"

#include "base/log.h"
#include "base/run_state_fwd.h"
#include "platform/vendors/messaging.h"

namespace tilehaven::services {
namespace {

void LogLink(const platform::DeepLink& link) {
  log::Info("Deep Link URI: {0}", link.uri);
  log::Info("Deep Link raw query string: {0}", link.rawQuery);
  log::Info("Deep Link query string:");
  // A link without a query leaves just the heading above.
  for (const auto& [key, value] : link.query) log::Info("{0} {1}", key, value);
}

}  // namespace

DEFINE_CLASS(DeepLinkInit, "Nimbra.DeepLink.DeepLinkInit");

void DeepLinkInit::OnFirstRun() { Use<platform::DeepLinks>().Subscribe({this, LogLink}); }

}  // namespace tilehaven::services
