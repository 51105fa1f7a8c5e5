// One seat of the 3D table: its rows of tiles, melds, timer, badge, bonus-fan counter and bloodbath displays, and the
// dealing of its hand. It shows what it is told and knows no rule. Its sequences run on the seat itself
// (`seat->StartRoutine(seat->DealTiles_FillHand())`), where DealTiles_Reset stops them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "match/tiles/meld_row_group.h"
#include "ui/scene/spin_lock.h"
#include "ui/scene/ui_screen_component.h"

namespace tilehaven::engine {
class Animator;
}

namespace tilehaven::match {

class BonusFan;
class ThinkingTiles;
class TimerBar3D;

class Participant : public ui::UIScreenComponent {
  DECLARE_CLASS(Participant, ui::UIScreenComponent);

  // Clears the seat's tiles and displays. The seat numbers and the badge stay.
  void Reset();
  bool IsPlayer() const;
  bool IsParticipantEast() const { return Wind == 1; }
  // The seat's record in the running match; empty when there is no match.
  Shared<model::MatchPlayer> FindMatchPlayer() const;

  // Badge

  // Takes effect with the next SetBadge.
  bool IsMasked() const { return _isMasked; }
  void SetIsMasked(bool value) { _isMasked = value; }
  void Unmask(const Shared<model::MatchPlayer>& mp);
  void SetBadge(const Shared<model::MatchPlayer>& mp);
  void SetBadge(const model::Player& player, const Shared<model::GameConfig>& gameConfig);
  void SetBadge(const std::string& name, const std::string& rank, const std::string& title,
                const std::string& frameType, int frameLevel);
  void SetFrame(const std::string& frameType, int frameLevel);
  void SetFrameBacking(const std::string& backing_name, int level);
  void SetTitles(const OrderedMap<std::string, int64_t>& equippedTitles);
  void SetAvatarPic(const std::string& avatarName, int64_t level);
  static void SetAvatarPic(const std::string& avatarName, Handle<engine::SceneObject> avatarDisplay, int64_t level);

  // Bonus fans and payouts

  // Whether the counter changed.
  bool SetBonusFan(int bonusFan);
  bool CheckForFan(std::string_view tileSuit, int tileRank) const;
  bool CheckAndIncrementFan(const Tile& t);
  bool CheckAndIncrementFan(const model::Tile& t);
  void PayPlayer(Handle<Participant> otherplayer, int64_t payout);
  void PayPlayer(Handle<Participant> otherplayer, std::string_view targetMagnet, int64_t payout);
  void FlyingRewardBalanceChange(int64_t totalpayout);

  // Dealing and drawing. The three seats share one counter, which each lowers when its hand is complete.

  void DealTiles_Reset();
  // An opponent's `startinghand` holds its bonus tiles only.
  virtual void DealTiles_Init(std::vector<int> startinghand, int handsize, Shared<ui::SpinLockCounter> spinlock,
                              const std::vector<Shared<model::MatchKong>>& matchKongs = {});
  // After a tile swap.
  virtual void DealTiles_Continue(std::vector<int> bonusTileIDs, const std::vector<int>& handTileIDs,
                                  Shared<ui::SpinLockCounter> spinlock);
  virtual engine::Routine DealTiles_FillHand();
  virtual engine::Routine DealTiles_RemoveBonusTiles();
  virtual engine::Routine DealTiles_Sort();
  // Puts bonus tiles aside and replaces them until nothing is left to deal, then sorts.
  engine::Routine DealTile_FinishIncomingList();
  void DealTiles_Completed();
  static void AllPlayersHaveCompletedDealing();
  void UpdateRandomTilesInHandRow(const std::vector<int>& newTileIDs);
  // From the wall to one slot apart from the hand.
  Handle<Tile> DealSingleTile(int tileid, float duration_in_seconds);

  // These push the tiles' bodies out of the row's line, or back, and give the duration.
  static float ApplyLocalOffset(bool on, Handle<TileRow> row, float duration);
  static float ApplyUniformLocalOffset(bool on, Handle<TileRow> row, float duration, float offsetamount);

  // Bloodbath displays

  void SetUpBloodBathBindings();
  void SetUpBloodMeter(const Shared<model::MatchPlayer>& mp);
  void UpdateBloodMeter(int bloodMeter, bool isRevive, bool anim);
  // `source` is the payer's server seat, or -1.
  void UpdateBloodBathScore(int64_t newScore, int source, bool anim);
  void AnimateEntrance();
  void AnimateRevive(int valueChanged);
  void AnimateDamage(int damageReceived);
  void SetPlayerReviving(bool isReviving);
  void SetPlayerResigned(bool anim);
  void HideResignedFlag();
  void HideBloodbathExitBtn();
  void SetAutoMode(bool autoMode);
  void GreyHandTiles();
  void SpawnBloodBathWinningTile(const Shared<model::Tile>& winningTile, bool anim);
  void ClearBloodBathWinningTiles();
  void ResyncBloodBath(const Shared<model::MatchPlayer>& mp);
  engine::Routine UpdateBloodBathStats(Shared<model::MatchActionPrompt> bloodbathWinPrompt);
  void ShowBloodBathWinPrompt(const Shared<model::MatchActionPrompt>& matchActionPrompt, int kongMultiplier,
                              int unresignedPlayers);
  void HideBloodBathWinPrompt();

  int ClientSeat = 0;  // 0 at the bottom, 1 on the right, 2 on the left.
  int ServerSeat = 0;
  int Wind = 0;  // 1 east, 2 south, 3 west.
  Handle<TileRow> HandRow;
  Handle<TileRow> BonusRow;
  Handle<TileRow> DiscardRow;
  Handle<match::MeldRowGroup> MeldRowGroup;
  Handle<TimerBar3D> TimerBar;
  Handle<ui::UIScreenComponent> PlayerBadge;
  Handle<match::BonusFan> BonusFan;
  Handle<match::ThinkingTiles> ThinkingTiles;  // Opponents only.

  Handle<ui::UIScreenComponent> PlayerBloodMeter;
  Handle<TileRow> SwordPanelTileRow;  // The tiles that it has won with.
  Handle<engine::SceneObject> ForfeitContainer;
  Handle<engine::SceneObject> LeaveTableButton;
  Handle<engine::SceneObject> BloodBathStats;
  int bloodMeter = -1;

  std::vector<int> IncomingList;  // Still to be dealt; 0 is a face-down tile.
  int HandSize = 0;
  Shared<ui::SpinLockCounter> WaitForDealingToFinish;

 protected:
  void OnCreate() override;
  static void PlayClack();

 private:
  void OnFirstRun() override;
  bool IsLocalSeat() const;
  void DealNextTile();
  void BindBloodBathHud();
  void ShowEventArtwork() const;
  void AnimateScoreChange(int64_t change);
  void RestDamageCounter() const;

  bool isPreview = false;  // A badge alone, in the customisation screens.
  bool _isMasked = false;

  // Of the meter.
  Handle<engine::SceneObject> PlayerBloodMeterFill;
  float BloodMeterFillSpriteLength = 0;
  Handle<engine::Label3D> BloodLabel;
  Handle<engine::Label3D> BloodBathScoreLabel;
  Handle<engine::Label3D> BloodBathReviveBloodLabel;
  Handle<engine::Label3D> RevivingLabel;
  ui::Node ChipsUpdateLabel;
  ui::Node ReadyHand;
  Handle<engine::Animator> entranceAnimator;

  // Of the HUD.
  ui::Node DamageCounter;
  Handle<engine::SceneObject> DamageCounterParent;
  engine::Vec3 DamageCounterInitialPos{0};  // From its anchor, which holds when the window changes.
  Handle<engine::Label> BloodBathPromptFanWonLabel;
  Handle<engine::Label> BloodBathHuCombosLabel;

  int maxBloodMeter = 0;
  int64_t bloodBathScore = 0;
  bool bloodMeterInitialized = false;
  engine::Tween scoreChange;
  engine::Tween damageFloat;
};

}  // namespace tilehaven::match
