// The configuration's compressed text form, which every login sends, kept while the configuration stays the same.
#pragma once

#include <optional>
#include <string>

#include "model/config/game_config.h"

namespace tilehaven::standin {

// The text is kept for every server of the thread, since each loads the same configuration from its setup, as each
// sitting of the simulation does.
const std::optional<std::string>& PackConfig(const Shared<model::GameConfig>& config);

}  // namespace tilehaven::standin
