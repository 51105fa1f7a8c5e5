/*
 * Looks up a boss level in the table of the chosen event.
 */
#include "model/config/config_boss.h"

#include "base/fields.h"
#include "model/util/dictionary_util.h"

namespace tilehaven::model {

DEFINE_CLASS(ConfigBoss::BossProperties, "com.qrv.mahjong.game.model.config.ConfigBoss.BossProperties",
             FIELD(bossRequirement), FIELD(bossRewards));

DEFINE_CLASS(ConfigBoss, "com.qrv.mahjong.game.model.config.ConfigBoss", FIELD(configBossProperties),
             FIELD(configBossBloodBathProperties));

Shared<ConfigBoss::BossProperties> ConfigBoss::GetBossProperties(int32_t level, bool bloodBath) const {
  // With rows for 5 and 10, level 6 reads row 10, and level 11 finds no row and gives null.
  return CeilingEntry(bloodBath ? configBossBloodBathProperties : configBossProperties, level).value;
}

}  // namespace tilehaven::model
