#include "model/config/config_notification.h"

#include "base/fields.h"

namespace tilehaven::model {

DEFINE_CLASS(ConfigNotification::Message, "com.qrv.mahjong.game.model.config.ConfigNotification.Message", FIELD(title),
             FIELD(body), FIELD(image));

DEFINE_CLASS(ConfigNotification, "com.qrv.mahjong.game.model.config.ConfigNotification",
             FIELD(configLeaderboardRewardNotifications));

}  // namespace tilehaven::model
