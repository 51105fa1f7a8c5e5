// The one way to read a section of the hub's configuration. A section is none before the first login and wherever the
// server left it out, which a login accepts, so each reader takes its own path for none and never follows it blindly.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/shared.h"
#include "core/hub/hub.h"
#include "model/config/game_config.h"

namespace tilehaven::core {

template <class Section>
Shared<Section> Configured() {
  const Handle<Hub> hub = Hub::Current();
  const model::GameConfig* config = hub ? hub->GameConfig().Get() : nullptr;
  return config ? config->Get<Section>() : nullptr;
}

// The configured event of a type; none also when there is no event section.
Shared<model::Event> ConfiguredEvent(std::string_view eventType);
// 1 for an avatar that is not configured, also when there is no avatar section.
int64_t AvatarMaxLevel(std::string_view avatar);

}  // namespace tilehaven::core
