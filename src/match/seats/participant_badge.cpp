/*
 * Decides whose identity a seat's badge shows and draws it. The identity comes from the match
 * record, from the masked defaults or from the boss of an event, and is gathered in one value
 * before anything is drawn. The public entry points that take a record all end in the same drawing
 * step, which calls the small setters for name, frame, avatar, titles and backing. At a bloodbath
 * table the badge also sets up the blood meter, after the identity.
 */
#include "core/events/event_mode_controller.h"
#include "core/hub/hub.h"
#include "core/records/event_asset_configs.h"
#include "engine/text/label_3d.h"
#include "match/driver/game_network.h"
#include "match/seats/participant.h"
#include "model/config/lobby.h"
#include "model/match/match_player.h"
#include "services/localization/localizable.h"
#include "ui/sprites/sprite_library.h"
#include "views/badge/avatar_library.h"
#include "views/badge/player_frame_backing.h"
#include "views/badge/player_title_views.h"
#include "views/badge/rank_text.h"

namespace tilehaven::match {

using services::Localizable;

namespace {

// What a badge shows. The defaults are those of a masked player.
struct Identity {
  std::string name;
  std::string rank;
  std::string avatar = "masked_player_avatar";
  OrderedMap<std::string, int64_t> titles;
  std::string frame = "majorrank_1";
  int frameLevel = 1;
  std::string backing;
  int backingLevel = 1;
};

// A boss gets no rank text here, and a rank without a short text shows as blank. Levels are
// narrowed to int for the setters.
Identity IdentityOf(const model::MatchPlayer& player) {
  return {.name = player.matchPlayerName,
          .rank = player.matchPlayerBoss ? "" : views::ShortRankText(player.matchPlayerRank).value_or(""),
          .avatar = player.matchPlayerAvatar,
          .titles = player.matchPlayerEquippedTitles,
          .frame = player.matchPlayerEquippedBorder,
          .frameLevel = static_cast<int>(player.matchPlayerEquippedBorderLevel),
          .backing = player.matchPlayerEquippedFrameBacking,
          .backingLevel = static_cast<int>(player.matchPlayerEquippedFrameBackingLevel)};
}

// None unless the lobby is that of a boss event.
std::optional<Identity> BossOf(const model::Lobby& lobby, int serverSeat) {
  const auto* mode = core::Hub::Current()->EventModes().Find(lobby.lobbyType);
  // An unknown lobby type and an event of another kind both end as null here, so one check covers
  // the two.
  const auto event = mode ? (*mode)->EventAssetConfig().As<core::BossAssetConfig>() : nullptr;
  if (!event) return std::nullopt;

  const core::BossAssetConfig::BossData& boss = event->GetBossDataBySeat(serverSeat);
  return Identity{.name = Localizable::Localize(boss.bossName),
                  .rank = Localizable::Localize(boss.bossRankKey),
                  .avatar = boss.bossAvatar,
                  .titles = core::BossAssetConfig::GetBossTitlesAsMap(boss),
                  .frame = boss.bossFrameType,
                  .frameLevel = boss.bossFrameLevel,
                  .backing = boss.bossFrameBackingType,
                  .backingLevel = boss.bossFrameBackingLevel};
}

// A preview stands in a scene without a match driver.
Shared<model::Lobby> CurrentLobby() {
  const Handle<GameNetwork> driver = GameNetwork::KnownInstance();
  return driver ? driver->lobby : nullptr;
}

// A boss takes precedence over the mask: a masked seat that holds a boss still shows the boss.
// When the lobby has no boss event, `value_or` keeps the identity chosen before.
void ShowIdentity(Participant& seat, const model::MatchPlayer& player) {
  const Shared<model::Lobby> lobby = CurrentLobby();
  Identity shown =
      seat.IsMasked() ? Identity{.name = Localizable::Localize("common.masked.playername")} : IdentityOf(player);
  if (lobby && player.matchPlayerBoss) shown = BossOf(*lobby, seat.ServerSeat).value_or(shown);

  // The title is passed empty because this overload ignores it; SetTitles below draws the titles.
  seat.SetBadge(shown.name, shown.rank, "", shown.frame, shown.frameLevel);
  seat.SetAvatarPic(shown.avatar, player.matchPlayerAvatarLevel);
  seat.SetTitles(shown.titles);
  seat.SetFrameBacking(shown.backing, shown.backingLevel);
}

}  // namespace

void Participant::Unmask(const Shared<model::MatchPlayer>& mp) {
  // Must come before ShowIdentity, which reads the flag to choose between the mask and the record.
  _isMasked = false;
  // Not the blood meter: the record is final, and the last step has yet to add its share.
  ShowIdentity(*this, *mp);
}

// `mp` must not be null. The order matters at a bloodbath table: the bindings supply the labels
// and the maximum that the meter needs, and they also hide the exit button, which
// SetPlayerResigned may then show again.
void Participant::SetBadge(const Shared<model::MatchPlayer>& mp) {
  ShowIdentity(*this, *mp);
  const Shared<model::Lobby> lobby = CurrentLobby();
  if (!lobby || !lobby->lobbyBloodBath) return;
  SetUpBloodBathBindings();
  SetUpBloodMeter(mp);
  if (mp->matchPlayerBloodBathResigned) SetPlayerResigned(false);
}

// Wraps the player in a temporary match record, so that a badge outside a match takes the same
// path as one at the table.
void Participant::SetBadge(const model::Player& player, const Shared<model::GameConfig>& gameConfig) {
  SetBadge(MakeShared<model::MatchPlayer>(player, gameConfig));
}

void Participant::SetBadge(const std::string& name, const std::string& rank, const std::string& /*title*/,
                           const std::string& frameType, int frameLevel) {
  PlayerBadge->GetRichText3D("Name")->SetText(name);
  PlayerBadge->GetRichText3D("Rank")->SetText(rank);
  SetFrame(frameType, frameLevel);
}

void Participant::SetFrame(const std::string& frameType, int frameLevel) {
  // Not every badge has to carry a frame; without one the call does nothing.
  if (const auto frame = PlayerBadge->Get<views::PlayerFrameBacking>("PlayerFrameBacking")) {
    frame->SetFrame(frameType, frameLevel);
  }
}

// Backing "jade" at level 3 selects the material "jade_3". An empty name selects "Default",
// whatever the level.
void Participant::SetFrameBacking(const std::string& backing_name, int level) {
  ui::SpriteLibrary::SetMaterialForSceneObject(PlayerBadge->Get("default"), "Frame Background",
                                               backing_name.empty() ? "Default" : backing_name + "_" + ToText(level));
}

void Participant::SetTitles(const OrderedMap<std::string, int64_t>& equippedTitles) {
  if (const auto line = PlayerBadge->Get<views::PlayerTitlesAnimationViewController>("PlayerTitle")) {
    line->SetPlayerTitles(equippedTitles);
  }
}

// Looks for the picture under the seat. The static overload takes the display itself, so it can
// serve a picture that belongs to no seat.
void Participant::SetAvatarPic(const std::string& avatarName, int64_t level) {
  SetAvatarPic(avatarName, Get("ProfilePic"), level);
}

void Participant::SetAvatarPic(const std::string& avatarName, Handle<engine::SceneObject> avatarDisplay,
                               int64_t level) {
  views::AvatarLibrary::SetAvatarImage(avatarDisplay, avatarName, level);
}

}  // namespace tilehaven::match
