/*
 * Looks up the hub's player on every slow update, binds the avatar badge to it and copies level
 * and experience into the two resource labels. OnFirstRun fetches the three child views once, and
 * SlowUpdate uses them untested, so the first run has to come before it. Without a hub or a player
 * the update leaves everything as it was.
 */
#include "views/badge/player_badge_view_controller.h"

#include "core/events/leaderboard_controller.h"
#include "core/hub/hub.h"
#include "core/player/player_controller.h"
#include "views/badge/player_avatar_frame_view_controller.h"
#include "views/rewards/player_resource_label_view_controller.h"

namespace tilehaven::views {

DEFINE_CLASS(PlayerBadgeViewController, "Nimbra.Tilehaven.UI.PlayerBadgeViewController");

void PlayerBadgeViewController::OnFirstRun() {
  Base::OnFirstRun();
  expLabel = Child("[XP Bar]").Get<PlayerResourceLabelViewController>();
  levelLabel = Child("[Player Level]").Get<PlayerResourceLabelViewController>();
  playerAvatar = Child("[Player Rectangular Frame Avatar]").Get<PlayerAvatarFrameViewController>();
}

void PlayerBadgeViewController::SlowUpdate() {
  const Handle<core::Hub> hub = core::Hub::Current();
  const Handle<core::PlayerController> player = hub ? hub->Player() : nullptr;
  if (!player) return;

  // Binding refills the whole badge, so it is done only when the player object differs from the
  // bound one.
  if (playerAvatar->Player() != player) playerAvatar->SetPlayer(player);
  levelLabel->Resource = player->Level();
  expLabel->Resource = player->Exp();
  expLabel->Capacity = player->ExpToLevel();

  const std::string richest = hub->Leaderboard() ? hub->Leaderboard()->RichestPlayerIdCache() : "";
  // An empty id stands for no known richest player and must not match a player whose own id is
  // empty.
  if (!richest.empty() && richest == player->Id()) playerAvatar->isRichest = true;
}

}  // namespace tilehaven::views
