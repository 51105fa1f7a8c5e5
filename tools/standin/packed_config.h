// The configuration's compressed text form, which every login sends, kept while the configuration stays the same.
#pragma once

#include <optional>
#include <string>

#include "model/config/game_config.h"

namespace tilehaven::standin {

class PackedConfig {
 public:
  const std::optional<std::string>& Of(const Shared<model::GameConfig>& config);

 private:
  std::string json;
  std::optional<std::string> packed;
  // Read back from `json`, and written as it: a configuration that holds the same values all the way down is written
  // alike, and comparing them costs far less than writing it again. Empty when it would be written otherwise.
  Shared<model::GameConfig> copy;
};

}  // namespace tilehaven::standin
