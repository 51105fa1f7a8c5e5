/*
 * Enters the view classes in the component registry, adds the "views" folder to the registered
 * folders and lets the resource label register itself.
 */
#include "views/register.h"

#include "engine/registries.h"
#include "views/badge/avatar_library.h"
#include "views/badge/cosmetic_entries.h"
#include "views/badge/player_avatar_frame_view_controller.h"
#include "views/badge/player_badge_view_controller.h"
#include "views/badge/player_frame_backing.h"
#include "views/badge/player_title_views.h"
#include "views/leaderboard/leaderboard_player_entry_view_controller.h"
#include "views/rewards/player_resource_label_view_controller.h"
#include "views/rewards/reward_views.h"

namespace tilehaven::views {

void RegisterViews(engine::Registries& registries) {
  registries.folders.push_back("views");
  // A view class that content refers to belongs in one of these lists. RewardDrawing is not among
  // them, because code attaches it with GetOrAdd when a reward is first drawn.
  registries.components.Add<AvatarLibrary, PlayerAvatarFrameViewController, PlayerBadgeViewController,
                            PlayerFrameBacking, PlayerTitleViewController, PlayerTitlesAnimationViewController>();
  registries.components.Add<AvatarEntryViewController, AvatarRewardViewController, FrameRewardViewController>();
  registries.components.Add<RewardViewController, ItemDisplayViewController, PackResourceViewController>();
  registries.components.Add<LeaderboardPlayerEntryViewController>();
  // This class has its own Register function, which gets the whole registries and not just the
  // component list.
  PlayerResourceLabelViewController::Register(registries);
}

}  // namespace tilehaven::views
