// The real preferences: an SQLite file that only the user can read. A write that has returned survives a kill.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/preferences.h"

namespace tilehaven::platform {

// Never fails, so that the game always starts. A corrupt file is set aside with a warning. When the file cannot be
// used at all, or a write fails, that is logged and the values last for this run.
std::shared_ptr<Preferences> OpenPreferences(const std::filesystem::path& file);

}  // namespace tilehaven::platform
