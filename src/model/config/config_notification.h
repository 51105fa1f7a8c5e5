// The texts of the server's push notifications. They are not part of `GameConfig`.
#pragma once

#include <string>

#include "base/ordered_map.h"
#include "base/shared.h"
#include "model/config/config.h"

namespace tilehaven::model {

class ConfigNotification : public ConfigSection<ConfigNotification> {
  DECLARE_CLASS(ConfigNotification, Config);

  struct Message {
    DECLARE_STRUCT(Message);

    std::string title;
    std::string body;
    std::string image;
  };

  OrderedMap<std::string, OrderedMap<std::string, Shared<Message>>> configLeaderboardRewardNotifications;
};

}  // namespace tilehaven::model
