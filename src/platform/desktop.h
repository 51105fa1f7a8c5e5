// The real platform of a desktop computer.
#pragma once

namespace tilehaven::platform {

struct Settings;

// Makes the data folder and opens the log in it, makes the system's time zone the local one, and provides `Settings`,
// `Clock`, `Random`, `Dispatcher`, `Timer`, `Preferences`, `Device`, `HttpClient` and `ChannelFactory`. Call it once,
// after `ResetRunState()`. Throws `Error`, with a text for the player, when the data folder cannot be used.
void ProvideDesktopServices(const Settings& settings);

}  // namespace tilehaven::platform
