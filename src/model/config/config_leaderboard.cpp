/*
 * Registers the leaderboard section and its two reward tables under its serialized class name.
 */
#include "model/config/config_leaderboard.h"

#include "base/fields.h"

namespace tilehaven::model {

DEFINE_CLASS(ConfigLeaderboard, "com.qrv.mahjong.game.model.config.ConfigLeaderboard",
             FIELD(configLeaderboardRankRewards), FIELD(configLeaderboardScoreRewards));

}  // namespace tilehaven::model
