// The player badge: avatar, frame, backing, name, rank and titles. Bind it to a source, or set its parts one by one,
// each level before its id. It may be filled before it is first shown.
//
// Its children, all optional: "[Avatar]", "[Frame]" (with "[Frame Base]", "[Frame Pattern]" and "[Frame Gem]"),
// "[Backing]", "[Name]", "[Rank]", "[Title]", "[Player Title]", "[Richest Glow]", and "[Player Info]", without which
// most sources write no rank.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/ordered_map.h"
#include "model/fwd.h"
#include "ui/screen/view_controller.h"

namespace tilehaven::core {
class PlayerController;
}

namespace tilehaven::views {

class PlayerTitlesAnimationViewController;

class PlayerAvatarFrameViewController final : public ui::UIViewController {
  DECLARE_CLASS(PlayerAvatarFrameViewController, ui::UIViewController);

  using Levels = OrderedMap<std::string, int64_t>;

  // Parts. A level below 1 is ignored. An avatar's or a frame's new level shows when its id is next set.

  std::string Avatar() const { return avatar.id.value_or(""); }
  void SetAvatar(std::optional<std::string> idOrAddress);
  int64_t AvatarLevel() const { return avatar.level; }
  void SetAvatarLevel(int64_t level) { avatar.Adopt(level); }

  std::string Frame() const { return frame.id.value_or(""); }
  void SetFrame(std::optional<std::string> id);
  int32_t FrameLevel() const { return static_cast<int32_t>(frame.level); }
  void SetFrameLevel(int64_t level);
  void toggleFrameVisibility(bool visible);

  std::string FrameBacking() const { return backing.id.value_or(""); }
  void SetFrameBacking(std::optional<std::string> id);
  int64_t FrameBackingLevel() const { return backing.level; }
  void SetFrameBackingLevel(int64_t level);

  // The local player's frames. Another map, even an equal one, redraws the frame.
  const Shared<Levels>& CustomDictionary() const { return customDictionary; }
  void SetCustomDictionary(Shared<Levels> ownedFrames);

  // It counts from the next fill from a match seat or a table player.
  bool IsMasked() const { return isMasked; }
  void SetIsMasked(bool value) { isMasked = value; }

  // Sources. Each setter binds one and fills the badge from it; UpdatePlayer only fills.

  Handle<core::PlayerController> Player() const { return player; }
  void SetPlayer(Handle<core::PlayerController> source) { UpdatePlayer(player = source); }
  const Shared<model::MatchPlayer>& MatchPlayer() const { return matchPlayer; }
  void SetMatchPlayer(Shared<model::MatchPlayer> source) { UpdatePlayer(matchPlayer = source); }
  const Shared<model::TablePlayer>& TablePlayer() const { return tablePlayer; }
  // None shows an empty seat.
  void SetTablePlayer(Shared<model::TablePlayer> source) { UpdatePlayer(tablePlayer = source); }
  const Shared<model::LeaderboardPlayer>& LeaderboardPlayer() const { return leaderboardPlayer; }
  void SetLeaderboardPlayer(Shared<model::LeaderboardPlayer> source) { UpdatePlayer(leaderboardPlayer = source); }
  const Shared<model::HallOfFamePlayer>& HallOfFamePlayer() const { return hallOfFamePlayer; }
  void SetHallOfFamePlayer(Shared<model::HallOfFamePlayer> source) { UpdatePlayer(hallOfFamePlayer = source); }

  void UpdatePlayer(Handle<core::PlayerController> source);
  void UpdatePlayer(const Shared<model::MatchPlayer>& source);
  void UpdatePlayer(const Shared<model::TablePlayer>& source);
  void UpdatePlayer(const Shared<model::LeaderboardPlayer>& source);
  void UpdatePlayer(const Shared<model::HallOfFamePlayer>& source);

  // The boss on that seat, of the running match or of the given event. Without one the badge stays as it is.
  void SetAsBoss(int32_t seat);
  void SetAsBoss(std::string_view lobbyType, int32_t seat);

  // Lights the glow of the frame "richest".
  bool isRichest = false;

 private:
  struct Part {
    // Whether the level is new.
    bool Adopt(int64_t newLevel);

    std::optional<std::string> id;
    int64_t level = 1;
    bool refreshRequired = false;
  };

  void OnCreate() override;
  void SlowUpdate() override;

  // True while the view is not created; it then fills itself from its bound sources once it runs.
  bool Postponed();
  void WearAvatar(std::string id, int64_t level);
  void WearFrame(std::string id, int64_t level);
  void WearBacking(const std::string& id, int64_t level);
  void DrawAvatar();
  void DrawFrame();
  void DrawBacking();
  void ShowTitles(Levels titles);
  void WriteLocalPlayer(const core::PlayerController& source, bool withTitle);
  bool HasPlayerInfo() const { return bool(Child("[Player Info]")); }

  Part avatar;
  Part frame;
  Part backing;
  bool isMasked = false;
  bool dirty = false;
  Shared<Levels> customDictionary;
  Handle<PlayerTitlesAnimationViewController> titlesAnimationVC;

  Handle<core::PlayerController> player;
  Shared<model::MatchPlayer> matchPlayer;
  Shared<model::TablePlayer> tablePlayer;
  Shared<model::LeaderboardPlayer> leaderboardPlayer;
  Shared<model::HallOfFamePlayer> hallOfFamePlayer;
};

}  // namespace tilehaven::views
