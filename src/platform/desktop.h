// The real platform of a desktop computer.
#pragma once

namespace tilehaven::platform {

struct Settings;

// Provides `Settings`, `Clock`, `Random`, `Dispatcher`, `Timer`, `Preferences` and `Device`, and makes the system's
// time zone the local one. Call it once, after `ResetRunState()`.
void ProvideDesktopServices(const Settings& settings);

}  // namespace tilehaven::platform
