/*
 * Ties a seat to its objects in the scene, clears it between hands, counts its bonus fans and
 * plays its payouts. A preview binds the badge and nothing else, so the clearing is kept away from
 * it. Fan checks read the seat's wind and pass a hit on to the counter. Payout effects leave the
 * seat's state alone and work with short-lived objects.
 */
#include "match/seats/participant.h"

#include "engine/render/camera.h"
#include "engine/text/label_3d.h"
#include "engine/tween/look_tweens.h"
#include "engine/tween/pose_tweens.h"
#include "match/driver/game_network.h"
#include "match/indicators/bonus_fan.h"
#include "match/indicators/thinking_tiles.h"
#include "match/indicators/timer_bar.h"
#include "match/seats/participant_manager.h"
#include "model/match/match.h"
#include "ui/effects/flying_reward.h"

namespace tilehaven::match {

using namespace engine;

namespace {

constexpr std::string_view PAYOUT_LABEL = "FlyingRewardPayout";
// Seat winds run from 1 to 3, so a flower or season of rank 4 matches no seat's own wind and
// counts for whoever draws it.
constexpr int RANK_OF_EVERY_WIND = 4;

}  // namespace

DEFINE_CLASS(Participant, "Participant", FIELD(isPreview));

void Participant::OnCreate() {
  BindVariable(PlayerBadge, "PlayerBadge");
  if (isPreview) return;
  BindVariable(BonusFan, "BonusFan");
  BindVariable(TimerBar, "TimerBar3D");
  if (TimerBar) TimerBar->SetActive(false);
  BindVariable(HandRow, "HandRow");
  BindVariable(MeldRowGroup, "MeldRowGroup");
  BindVariable(BonusRow, "BonusRow");
  BindVariable(DiscardRow, "DiscardRow");
  ThinkingTiles = Get<match::ThinkingTiles>();
}

void Participant::OnFirstRun() {
  if (!isPreview) Reset();
}

void Participant::Reset() {
  TimerBar->SetActive(false);
  // Stops a running deal before the rows are emptied, so that it cannot put more tiles into them.
  DealTiles_Reset();
  BonusFan->Reset();
  HandRow->Reset();
  MeldRowGroup->Reset();
  BonusRow->Reset();
  DiscardRow->Reset();
  // Bound by SetUpBloodBathBindings alone, so it is empty at other tables.
  if (SwordPanelTileRow) SwordPanelTileRow->Reset();
  HideResignedFlag();
  Get(PAYOUT_LABEL).SetActive(false);
}

bool Participant::IsPlayer() const { return ParticipantManager::Instance()->Player.Get() == this; }

Shared<model::MatchPlayer> Participant::FindMatchPlayer() const {
  const Handle<GameNetwork> driver = GameNetwork::Instance();
  return driver && driver->match ? driver->match->matchPlayers.At(ServerSeat) : nullptr;
}

bool Participant::SetBonusFan(int bonusFan) {
  if (bonusFan == BonusFan->FanCount()) return false;
  BonusFan->SetFanCount(bonusFan, true);
  return true;
}

bool Participant::CheckForFan(std::string_view tileSuit, int tileRank) const {
  using enum model::TileSuit;
  const std::optional<model::TileSuit> suit = TryParseEnum<model::TileSuit>(tileSuit);
  // The south seat (2) scores with a flower of rank 2 or 4, but not 3. A suit that does not parse
  // leaves the optional empty, which equals none of these values, so the result is false.
  if (suit == FLOWER || suit == SEASON) return tileRank == Wind || tileRank == RANK_OF_EVERY_WIND;
  return suit == JOKER || suit == ANIMAL || suit == HEAD;
}

bool Participant::CheckAndIncrementFan(const Tile& t) {
  return CheckAndIncrementFan(model::Tile(t.TileID(), t.Suit(), t.Rank()));
}

bool Participant::CheckAndIncrementFan(const model::Tile& t) {
  const bool counts = CheckForFan(t.tileSuit.value_or(""), t.tileNum);
  if (counts) BonusFan->IncrementFanCount(1);
  return counts;
}

void Participant::PayPlayer(Handle<Participant> otherplayer, int64_t payout) {
  PayPlayer(otherplayer, "FlyingReward", payout);
}

// This seat pays and `otherplayer` receives: the burst belongs to the receiver's magnet and is
// given this seat's position. The amount does not change the burst.
void Participant::PayPlayer(Handle<Participant> otherplayer, std::string_view targetMagnet, int64_t /*payout*/) {
  otherplayer->Get<ui::FlyingRewardMagnet>(targetMagnet)->SpawnBurst(Get(targetMagnet)->Position(), 7, 40, 1);
}

void Participant::FlyingRewardBalanceChange(int64_t totalpayout) {
  const bool isGain = totalpayout > 0;
  const SceneObject& camera = Camera::Main()->Owner();
  const ui::Node original = Get(PAYOUT_LABEL);
  const Handle<SceneObject> text = original->Copy(original->Parent(), original->Position(), camera.Rotation());
  const Handle<Label3D> label = text->Get<Label3D>();
  label->SetText((isGain ? "+" : "") + ToText(totalpayout));
  label->SetAlpha(0);
  text->SetLocalScale(Vec3(3));
  text->SetActive(true);
  // The text pops in for 0.3 seconds, then rises for 1.75 while it fades during the last 0.75.
  // That makes 2.05 seconds, well before the copy is destroyed.
  Sequence()
      .Append(FadeTo(label, 1, 0.1f))
      .Join(ScaleTo(text, isGain ? 1.25f : 1, 0.3f).Ease(Ease::OutBack))
      .Append(MoveTo(text, text->Position() + camera.Up() * 2.0f, 1.75f))
      .Join(FadeTo(label, 0, 0.75f).Ease(Ease::InQuint).Delay(1));
  text->DestroyAfter(3.6f);
  if (!isGain) return;

  SceneObject& badge = PlayerBadge->Owner();
  // Ends a bounce that is still running before the height is read. Otherwise a second gain soon
  // after the first would take a point in mid-air for the resting height.
  CompleteTweens(badge);
  const float height = badge.Position().y;
  Sequence()
      .Append(MoveLocalTo(badge, Along::Y, height + 5, 0.01f).Ease(Ease::OutQuint))
      .Append(MoveLocalTo(badge, Along::Y, height, 0.3f).Ease(Ease::OutBounce));
}

}  // namespace tilehaven::match
