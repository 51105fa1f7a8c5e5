/*
 * Makes the services of a run once and registers them for the application to find. `Restart`
 * resets the run state and registers the same ones again, so clock, preferences and network carry
 * on as they were, and only the vendor doubles are made anew.
 */
#include "sim/doubles/virtual_platform.h"

#include "base/run_state.h"
#include "sim/doubles/vendors/vendor_doubles.h"

namespace tilehaven::sim {

VirtualPlatform::VirtualPlatform(VirtualPlatformOptions options) {
  ResetRunState();
  TimeZone::SetLocal(options.zone);
  settings = std::make_shared<platform::Settings>();
  clock = std::make_shared<VirtualClock>(options.start);
  random = std::make_shared<platform::SeededRandom>(options.seed);
  dispatcher = std::make_shared<platform::Dispatcher>();
  preferences = options.preferences ? options.preferences : std::make_shared<MemoryPreferences>();
  device = std::make_shared<RecordingDevice>(random->Guid());
  http = std::make_shared<ScriptedHttpClient>(clock, dispatcher);
  network = std::make_shared<VirtualNetwork>(clock);
  ProvideAll();
}

void VirtualPlatform::Restart() {
  ResetRunState();
  ProvideAll();
}

void VirtualPlatform::ProvideAll() {
  Provide<platform::Settings>(settings);
  Provide<platform::Clock>(clock);
  Provide<platform::Random>(random);
  Provide<platform::Dispatcher>(dispatcher);
  // The same clock a second time, so that timers run on the time that `Clock` tells.
  Provide<platform::Timer>(clock);
  Provide<platform::Preferences>(preferences);
  Provide<platform::Device>(device);
  Provide<platform::HttpClient>(http);
  Provide<platform::ChannelFactory>(network);
  // A fresh set replaces the old one: after `Restart`, take `Vendors()` again and set its answers
  // anew.
  vendors = VendorDoubles::ProvideAll();
}

VirtualPlatform::~VirtualPlatform() {
  ResetRunState();
  TimeZone::SetLocal(TimeZone::Utc());
}

void VirtualPlatform::Step(TimeSpan span) {
  clock->Advance(span);
  dispatcher->Drain();
}

}  // namespace tilehaven::sim
