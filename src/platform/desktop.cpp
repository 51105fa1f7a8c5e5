/*
 * Sets up the services of a desktop run in one pass: first the data folder, the log in it and the
 * local time zone, then the services. The order matters, since the log and the preferences live in
 * the data folder, and the device takes the `Random` and the dispatcher provided before it.
 */
#include "platform/desktop.h"

#include "base/log.h"
#include "base/run_state.h"
#include "platform/desktop_device.h"
#include "platform/dispatcher.h"
#include "platform/files.h"
#include "platform/net/curl_http_client.h"
#include "platform/net/websocket_channel.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "platform/sqlite_preferences.h"
#include "platform/thread_timer.h"
#include "platform/vendors/unlinked.h"

namespace tilehaven::platform {

void ProvideDesktopServices(const Settings& settings) {
  MakePrivateDir(settings.dataDir);
  log::OpenFile(settings.dataDir / "tilehaven.log");
  TimeZone::SetLocal(TimeZone::System());

  // Held in a local too, because the device and the HTTP client must post to the same dispatcher
  // that is provided.
  const auto dispatcher = std::make_shared<Dispatcher>();
  Provide<Settings>(std::make_shared<Settings>(settings));
  Provide<Clock>(std::make_shared<SystemClock>());
  Provide<Random>(std::make_shared<SystemRandom>());
  Provide<Dispatcher>(dispatcher);
  Provide<Preferences>(OpenPreferences(settings.dataDir / "preferences.db"));
  Provide<Device>(std::make_shared<DesktopDevice>(settings, Use<Random>(), dispatcher));
  ProvideUnlinkedVendors();
  // Those with threads come last, so that they end first, while the services that their threads use are still there.
  Provide<Timer>(std::make_shared<ThreadTimer>());
  Provide<HttpClient>(MakeCurlHttpClient(dispatcher, settings.trustedRoots));
  Provide<ChannelFactory>(MakeWebSocketFactory(settings.trustedRoots));
}

}  // namespace tilehaven::platform
