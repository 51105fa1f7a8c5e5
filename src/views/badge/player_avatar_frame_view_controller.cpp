/*
 * Draws a player's badge: avatar, frame, backing, titles and texts. Each UpdatePlayer overload
 * turns one kind of source into the same Wear, ShowTitles and WriteIfPresent calls, and these pass
 * through setters that skip what has not changed. An update that comes before the badge is
 * initialized is put off: Postponed marks the badge dirty, and SlowUpdate repeats the update from
 * the sources that it holds. Levels are set before ids, as the id setters for avatar and frame do
 * the drawing.
 */
#include "views/badge/player_avatar_frame_view_controller.h"

#include "base/text.h"
#include "core/events/event_mode_controller.h"
#include "core/hub/hub.h"
#include "core/player/player_controller.h"
#include "core/records/event_asset_configs.h"
#include "core/session/match_driver_port.h"
#include "model/match/match.h"
#include "model/match/match_player.h"
#include "model/match/table.h"
#include "model/player/hall_of_fame.h"
#include "model/player/leaderboard.h"
#include "model/util/saturate.h"
#include "services/localization/localizable.h"
#include "ui/sprites/sprite_library.h"
#include "views/badge/avatar_library.h"
#include "views/badge/player_frame_backing.h"
#include "views/badge/player_title_views.h"
#include "views/badge/rank_text.h"
#include "views/optional_child.h"

namespace tilehaven::views {

using services::Localizable;
using Badge = PlayerAvatarFrameViewController;

namespace {

constexpr char DEFAULT_BACKING[] = "Default";

Badge::Levels EquippedTitles(const model::Player& player) {
  const Handle<core::Hub> hub = core::Hub::Current();
  return player.GetEquippedTitleLevels(hub ? hub->GameConfig() : nullptr);
}

}  // namespace

DEFINE_CLASS(PlayerAvatarFrameViewController, "Nimbra.Tilehaven.UI.PlayerAvatarFrameViewController", FIELD(isRichest));

void Badge::OnCreate() {
  Base::OnCreate();
  titlesAnimationVC = Child("[Player Title]").Get<PlayerTitlesAnimationViewController>();
  // Parts that were given an id before creation are drawn now, and the others wait for their
  // setters.
  if (avatar.id) DrawAvatar();
  if (frame.id) DrawFrame();
  if (backing.id) DrawBacking();
}

void Badge::SlowUpdate() {
  ShowIfPresent(Child("[Richest Glow]"), isRichest && frame.id == "richest");
  // The local player's name, rank and title can change without a new UpdatePlayer call, so they
  // are written again in each slow update.
  if (player && HasPlayerInfo()) WriteLocalPlayer(*player, true);
  // The flag is cleared before the updates run. If the badge is still not initialized, Postponed
  // sets it again, and clearing it afterwards would lose that request.
  if (!std::exchange(dirty, false)) return;

  // If several sources are held, they are applied in this order and the later ones draw over the
  // earlier.
  if (player) UpdatePlayer(player);
  if (matchPlayer) UpdatePlayer(matchPlayer);
  if (tablePlayer) UpdatePlayer(tablePlayer);
  if (leaderboardPlayer) UpdatePlayer(leaderboardPlayer);
  if (hallOfFamePlayer) UpdatePlayer(hallOfFamePlayer);
  if (frame.id) DrawFrame();
}

bool Badge::Postponed() {
  if (Initialized()) return false;
  // The caller returns at once when this gives true, so nothing of the source is applied in part.
  // The request brings SlowUpdate, which starts again from the stored source.
  dirty = true;
  RequestSlowUpdate();
  return true;
}

// Parts

bool Badge::Part::Adopt(int64_t newLevel) {
  // A level below 1 counts as not known and leaves the old one in place. From level 3, a 0 changes
  // nothing, while a 4 is taken and asks for a refresh.
  if (newLevel < 1 || newLevel == level) return false;
  level = newLevel;
  refreshRequired = true;
  return true;
}

void Badge::SetAvatar(std::optional<std::string> idOrAddress) {
  // The pending refresh lets a change of level alone through: the id is the same, yet the picture
  // must be drawn again.
  if (!avatar.refreshRequired && (!idOrAddress || idOrAddress == avatar.id)) return;
  avatar.id = std::move(idOrAddress);
  DrawAvatar();
}

void Badge::SetFrame(std::optional<std::string> id) {
  if (!frame.refreshRequired && (!id || id == frame.id)) return;
  frame.id = std::move(id);
  DrawFrame();
}

void Badge::SetFrameLevel(int64_t level) { frame.Adopt(model::Saturate<int32_t>(level)); }

void Badge::toggleFrameVisibility(bool visible) { ShowIfPresent(Child("[Frame]"), visible); }

void Badge::SetFrameBacking(std::optional<std::string> id) {
  if (id == backing.id) return;
  backing.id = std::move(id);
  DrawBacking();
}

void Badge::SetFrameBackingLevel(int64_t level) {
  // Unlike the frame's level, this one draws by itself, since SetFrameBacking returns early for an
  // unchanged id and does not look at a pending refresh.
  if (backing.Adopt(level)) DrawBacking();
}

void Badge::SetCustomDictionary(Shared<Levels> ownedFrames) {
  // The pointers are compared here, not the contents. A new map with equal entries would cause
  // another drawing of the frame, so a caller that builds maps should compare the contents first.
  if (!ownedFrames || ownedFrames == customDictionary) return;
  customDictionary = std::move(ownedFrames);
  if (frame.id) DrawFrame();
}

void Badge::WearAvatar(std::string id, int64_t level) {
  SetAvatarLevel(level);
  SetAvatar(std::move(id));
}

void Badge::WearFrame(std::string id, int64_t level) {
  // SetFrameLevel only notes the level, so a change of both level and id costs a single drawing,
  // in SetFrame.
  SetFrameLevel(level);
  SetFrame(std::move(id));
}

void Badge::WearBacking(const std::string& id, int64_t level) {
  SetFrameBackingLevel(level);
  // An empty id stands for a player without a backing and selects the default one, so that an
  // earlier player's backing does not stay on the badge.
  SetFrameBacking(id.empty() ? DEFAULT_BACKING : id);
}

void Badge::DrawAvatar() {
  avatar.refreshRequired = false;
  AvatarLibrary::SetAvatarImage(Child("[Avatar]"), Avatar(), avatar.level);
}

void Badge::DrawFrame() {
  frame.refreshRequired = false;
  const ui::Node holder = Child("[Frame]");
  if (!holder) return;

  PlayerFrameBacking& renderer = *holder->GetOrAdd<PlayerFrameBacking>();
  // The three layers are looked up only while the renderer lacks them, so later drawings reuse
  // what it has.
  if (!renderer.baseFrame) renderer.baseFrame = Child("[Frame Base]");
  if (!renderer.patternFrame) renderer.patternFrame = Child("[Frame Pattern]");
  if (!renderer.gemFrame) renderer.gemFrame = Child("[Frame Gem]");
  renderer.SetFrame(Frame(), FrameLevel());
  // The level that the renderer reports as shown replaces the one asked for. If 9 was asked for
  // and 5 is shown, 5 is kept, and a later request for 9 counts as a change and draws again.
  frame.level = renderer.DisplayedLevel();
}

void Badge::DrawBacking() {
  backing.refreshRequired = false;
  if (const ui::Node plate = Child("[Backing]")) {
    ui::SpriteLibrary::SetMaterialForSceneObject(plate, "Frame Background",
                                                 Format("{0}_{1}", FrameBacking(), backing.level));
  }
}

void Badge::ShowTitles(Levels titles) {
  if (titlesAnimationVC) titlesAnimationVC->SetPlayerTitles(std::move(titles));
}

// Sources

void Badge::UpdatePlayer(Handle<core::PlayerController> source) {
  if (Postponed()) return;
  WearAvatar(source->Avatar(), source->GetAvatarLevel(source->Avatar()));
  // The borders are compared by content before a new shared map is made. Otherwise each update
  // would bring a new pointer and draw the frame once more than needed.
  if (!customDictionary || *customDictionary != source->Borders()) {
    SetCustomDictionary(MakeShared<Levels>(source->Borders()));
  }
  WearFrame(source->EquippedBorder(), source->Borders().ValueOr(source->EquippedBorder()));
  WearBacking(source->EquippedFrameBacking(), source->PlayerFrameBackingsLevel());
  ShowTitles(source->Model() ? EquippedTitles(*source->Model()) : Levels());
  if (HasPlayerInfo()) WriteLocalPlayer(*source, source->Rank() != 0);
}

void Badge::WriteLocalPlayer(const core::PlayerController& source, bool withTitle) {
  const std::vector<std::string>& titles = source.PlayerTitles();
  // All three texts are written on every call, with an empty one where there is no rank text or
  // title, so that nothing of a former state stays visible.
  WriteIfPresent(Child("[Name]"), source.Name());
  WriteIfPresent(Child("[Rank]"), ShortRankText(source.Rank()).value_or(""));
  WriteIfPresent(Child("[Title]"), withTitle && !titles.empty() ? TitleName(titles.front()) : "");
}

void Badge::UpdatePlayer(const Shared<model::MatchPlayer>& source) {
  if (Postponed()) return;
  const model::MatchPlayer& seat = *source;
  // A boss is drawn from the event's configuration by its seat, and none of the player fields
  // below are used for it.
  if (seat.matchPlayerBoss) return SetAsBoss(seat.matchPlayerSeat);

  if (isMasked) {
    // A masked player gets a fixed avatar, frame, backing and name, and no titles, so that these
    // do not tell who it is. The avatar's level is still passed on.
    WearAvatar("masked_player_avatar", seat.matchPlayerAvatarLevel);
    WearFrame("majorrank_1", 1);
    WearBacking(DEFAULT_BACKING, 1);
    WriteIfPresent(Child("[Name]"), Localizable::Localize("common.masked.playername"));
    ShowTitles({});
  } else {
    WearAvatar(seat.matchPlayerAvatar, seat.matchPlayerAvatarLevel);
    WearFrame(seat.matchPlayerEquippedBorder, seat.matchPlayerEquippedBorderLevel);
    WearBacking(seat.matchPlayerEquippedFrameBacking, seat.matchPlayerEquippedFrameBackingLevel);
    WriteIfPresent(Child("[Name]"), seat.matchPlayerName);
    ShowTitles(seat.matchPlayerEquippedTitles);
  }

  const std::optional<std::string> rank = ShortRankText(seat.matchPlayerRank);
  // Without a rank text both the rank and the title stay as they are.
  if (!HasPlayerInfo() || !rank) return;
  WriteIfPresent(Child("[Rank]"), isMasked ? "" : *rank);
  // A rank other than 0 empties the title; at rank 0 the title is left alone.
  if (seat.matchPlayerRank != 0) WriteIfPresent(Child("[Title]"), "");
}

void Badge::UpdatePlayer(const Shared<model::TablePlayer>& source) {
  if (Postponed()) return;
  // An empty seat gets dashes for name and rank and loses its titles, while avatar, frame and
  // backing stay as last drawn.
  if (!source) {
    WriteIfPresent(Child("[Name]"), "-");
    WriteIfPresent(Child("[Rank]"), "-");
    return ShowTitles({});
  }

  const model::Player& record = *source->player;
  WearAvatar(record.playerAvatar, record.GetAvatarLevel(record.playerAvatar));
  WearFrame(record.playerEquippedBorder, record.GetBorderlevel(record.playerEquippedBorder));
  WearBacking(record.playerEquippedFrameBacking, record.GetFrameBackingLevel(record.playerEquippedFrameBacking));
  ShowTitles(EquippedTitles(record));
  WriteIfPresent(Child("[Name]"), record.playerName);

  const std::optional<std::string> rank = ShortRankText(record.playerRank);
  if (HasPlayerInfo() && rank) WriteIfPresent(Child("[Rank]"), isMasked ? "" : *rank);
}

void Badge::UpdatePlayer(const Shared<model::LeaderboardPlayer>& source) {
  if (Postponed()) return;
  const auto& data = source->playerData;
  const auto text = [&](std::string_view key) { return data.ValueOr(key).TryAs<std::string>(); };
  // Numbers are read through their text form, so a value need not be stored as a string. A missing
  // or unreadable one gives no result, and each use below decides what that means.
  const auto number = [&](std::string_view key) { return ParseInt64(data.ValueOr(key).ToString()); };

  WearAvatar(source->playerAvatar, number("playerAvatarLevel").value_or(1));
  const std::optional<std::string> frameID = text("playerEquippedBorder");
  const std::optional<int64_t> frameLevel = number("playerEquippedBorderLevel");
  // The frame needs both id and level, or the current one stays. The backing instead falls back to
  // the default, and a backing without a level passes 0, which Adopt ignores, so the former level
  // remains.
  if (frameID && frameLevel) WearFrame(*frameID, *frameLevel);
  if (const auto backingID = text("playerEquippedFrameBacking")) {
    WearBacking(*backingID, number("playerEquippedFrameBackingLevel").value_or(0));
  } else {
    WearBacking(DEFAULT_BACKING, 1);
  }

  WriteIfPresent(Child("[Name]"), source->playerName);
  if (const auto rank = number("playerRank")) WriteIfPresent(Child("[Rank]"), ShortRankText(*rank).value_or(""));
  ShowTitles(data.ValueOr("playerEquippedTitles").TryAs<Levels>().value_or(Levels()));
}

void Badge::UpdatePlayer(const Shared<model::HallOfFamePlayer>& source) {
  if (Postponed()) return;
  const model::HallOfFamePlayer& winner = *source;
  WearAvatar(winner.playerAvatar, winner.playerAvatarLevel);
  WearBacking(winner.playerEquippedFrameBacking, winner.playerEquippedFrameBackingLevel);
  // A winner without a recorded frame keeps the frame that the badge already shows.
  if (!winner.playerFrame.empty()) WearFrame(winner.playerFrame, winner.playerEquippedBorderLevel);
  if (HasPlayerInfo()) {
    WriteIfPresent(Child("[Name]"), winner.playerName);
    WriteIfPresent(Child("[Rank]"), ShortRankText(winner.playerRank).value_or(""));
  }

  Levels titles;
  // The titles are copied one by one into the map type that ShowTitles takes.
  for (const auto& [titleID, level] : winner.playerEquippedTitles) titles[titleID] = level;
  ShowTitles(std::move(titles));
}

void Badge::SetAsBoss(int32_t seat) {
  const core::MatchDriverPort* driver = TryUse<core::MatchDriverPort>();
  // The lobby type of the running match selects the event. With no driver or no match the badge is
  // left unchanged.
  if (const auto match = driver ? driver->CurrentMatch() : nullptr) SetAsBoss(match->matchLobbyType, seat);
}

void Badge::SetAsBoss(std::string_view lobbyType, int32_t seat) {
  const auto mode = core::Hub::Current()->EventModes().ValueOr(lobbyType);
  const auto config = mode ? mode->EventAssetConfig().As<core::BossAssetConfig>() : nullptr;
  // An unknown lobby type, or an event whose assets are not for bosses, also changes nothing,
  // because this check stands before the first write.
  if (!config) return;

  const core::BossAssetConfig::BossData& boss = config->GetBossDataBySeat(seat);
  WriteIfPresent(Child("[Name]"), Localizable::Localize(boss.bossName));
  WriteIfPresent(Child("[Rank]"), Localizable::Localize(boss.bossRankKey));
  // No level is set for the boss's avatar, so the badge's current level goes along with it. Frame
  // and backing bring their own.
  SetAvatar(boss.bossAvatar);
  WearFrame(boss.bossFrameType, boss.bossFrameLevel);
  WearBacking(boss.bossFrameBackingType, boss.bossFrameBackingLevel);
  ShowTitles(core::BossAssetConfig::GetBossTitlesAsMap(boss));
}

}  // namespace tilehaven::views
