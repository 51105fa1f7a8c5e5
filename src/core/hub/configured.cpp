/*
 * Looks up one event or one avatar's top level in the hub's configuration, answering null or 1
 * where the section is none.
 */
#include "core/hub/configured.h"

#include "model/config/config_avatar.h"
#include "model/config/config_event.h"

namespace tilehaven::core {

Shared<model::Event> ConfiguredEvent(std::string_view eventType) {
  const Shared<model::ConfigEvent> events = Configured<model::ConfigEvent>();
  return events ? events->configEvents.ValueOr(eventType) : nullptr;
}

int64_t AvatarMaxLevel(std::string_view avatar) {
  const Shared<model::ConfigAvatar> avatars = Configured<model::ConfigAvatar>();
  return avatars ? avatars->GetAvatarMaxLevel(avatar) : 1;
}

}  // namespace tilehaven::core
