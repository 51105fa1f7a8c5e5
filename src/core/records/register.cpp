/*
 * Adds the presentation record classes to the asset registry, so that content can name them; a
 * record class left out of the one `Add` call is not registered here.
 */
#include "core/records/register.h"

#include "core/records/event_asset_configs.h"
#include "core/records/lobby_records.h"
#include "core/records/scheduled_notification_record.h"
#include "engine/registries.h"

namespace tilehaven::core {

void RegisterRecords(engine::Registries& registries) {
  registries.assets
      .Add<AssetConfig, BloodbathAssetConfig, BossAssetConfig, BossBloodbathAssetConfig, LobbyAssetRecord,
           LobbyDisplayConfig, NonTimeLimitedLobbyAssetConfig, ScheduledNotificationRecord, TournamentAssetConfig>();
}

}  // namespace tilehaven::core
