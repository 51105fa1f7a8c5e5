// One run of the application on steerable services. It resets the run state, provides `Settings`, `Clock`, `Timer`,
// `Random`, `Dispatcher`, `Preferences`, `Device`, `HttpClient`, `ChannelFactory` and the vendor services, and resets
// the run state again when it ends. Declare it before everything that uses them.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/dispatcher.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "sim/doubles/memory_preferences.h"
#include "sim/doubles/recording_device.h"
#include "sim/doubles/scripted_http_client.h"
#include "sim/doubles/virtual_clock.h"
#include "sim/doubles/virtual_network.h"

namespace tilehaven::sim {

struct VendorDoubles;

struct VirtualPlatformOptions {
  uint64_t seed = 1;
  // A Saturday, 15:30 local time. The zone is not UTC, so that mixing the two kinds of date shows in tests.
  DateTime start = DateTime::Utc(2025, 6, 7, 7, 30);
  TimeZone zone = TimeZone::Fixed(TimeSpan::FromHours(8));
  // Those of an earlier run, to play a restart; empty ones by default.
  std::shared_ptr<MemoryPreferences> preferences = nullptr;
};

class VirtualPlatform {
 public:
  explicit VirtualPlatform(VirtualPlatformOptions options = {});
  explicit VirtualPlatform(uint64_t seed) : VirtualPlatform(VirtualPlatformOptions{.seed = seed}) {}
  VirtualPlatform(const VirtualPlatform&) = delete;
  VirtualPlatform& operator=(const VirtualPlatform&) = delete;
  ~VirtualPlatform();

  VirtualClock& Clock() const { return *clock; }
  platform::Random& Random() const { return *random; }
  platform::Dispatcher& Dispatcher() const { return *dispatcher; }
  MemoryPreferences& Preferences() const { return *preferences; }
  std::shared_ptr<MemoryPreferences> SharedPreferences() const { return preferences; }
  RecordingDevice& Device() const { return *device; }
  ScriptedHttpClient& Http() const { return *http; }
  VirtualNetwork& Network() const { return *network; }
  platform::Settings& Settings() const { return *settings; }
  // Include "sim/doubles/vendors/vendor_doubles.h" to use them.
  VendorDoubles& Vendors() const { return *vendors; }

  // A frame for tests that run no engine: advances the clock, then drains the dispatcher.
  void Step(TimeSpan span = {});
  // Begins another run on the same services, as after a kill. Nothing of the last run may be left, its world least.
  void Restart();

 private:
  void ProvideAll();

  std::shared_ptr<platform::Settings> settings;
  std::shared_ptr<VirtualClock> clock;
  std::shared_ptr<platform::Random> random;
  std::shared_ptr<platform::Dispatcher> dispatcher;
  std::shared_ptr<MemoryPreferences> preferences;
  std::shared_ptr<RecordingDevice> device;
  std::shared_ptr<ScriptedHttpClient> http;
  std::shared_ptr<VirtualNetwork> network;
  std::shared_ptr<VendorDoubles> vendors;
};

}  // namespace tilehaven::sim
