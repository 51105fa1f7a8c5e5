// The mails that the server sends by itself: to welcome a player back, and to give stamina.
#pragma once

#include <cstdint>
#include <vector>

#include "base/ordered_map.h"
#include "base/shared.h"
#include "model/config/config.h"
#include "model/fwd.h"

namespace tilehaven::model {

class ConfigMail : public ConfigSection<ConfigMail> {
  DECLARE_CLASS(ConfigMail, Config);

  struct StaminaMailProperties {
    DECLARE_STRUCT(StaminaMailProperties);

    Shared<Countdown> countdown;
    Shared<Mail> mail;
  };

  int64_t configWelcomeBackMailExpiryMillis{};
  OrderedMap<int32_t, Shared<Mail>> configWelcomeBackMails;
  std::vector<Shared<StaminaMailProperties>> configStaminaMails;
};

}  // namespace tilehaven::model
