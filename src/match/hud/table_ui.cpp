/*
 * Runs the counters in the middle of the table and the effects tied to them. A kong may first send
 * a burst to the multiplier, which then rolls up while a bomb animation plays. Each change of the
 * wall counter is watched for the moment to start the drums. Flames and event labels are switched
 * on and off separately and share no state with the counters.
 */
#include "match/hud/table_ui.h"

#include "core/events/event_mode_controller.h"
#include "core/hub/hub.h"
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/text/label_3d.h"
#include "match/driver/game_network.h"
#include "match/event_theme.h"
#include "services/sound/sound_manager.h"
#include "ui/effects/flying_reward.h"

namespace tilehaven::match {

using namespace engine;

namespace {

constexpr int FULL_WALL = 84;
constexpr int WALL_FOR_DRUMS = 15;

}  // namespace

DEFINE_CLASS(TableUI, "TableUI", FIELD(isPreview));

void TableUI::OnCreate() {
  Base::OnCreate();
  defaultBombAnimation = Get("Bomb Anim");
  // A preview table leaves the counters null, so Reset and MatchMultiplier_Increment, which use
  // them directly, need a table that is not a preview.
  if (isPreview) return;
  BindVariable(TilesRemaining, "TilesRemaining");
  BindVariable(MatchMultiplier, "MatchMultiplier");
  BindVariable(MinFanToGame, "@MinFanToGame");
  TilesRemaining->SubscribeToChangedEvent({this, &Self::OnRemainingTilesChanged});
}

void TableUI::OnFirstRun() {
  if (isPreview) return;
  // Both counters take the camera's own rotation, so they face the view squarely wherever the
  // table lies.
  const Quat facing = Camera::Main()->Owner().Rotation();
  TilesRemaining->Owner().SetRotation(facing);
  MatchMultiplier->Owner().SetRotation(facing);
}

void TableUI::Reset() {
  TilesRemaining->SetValue(FULL_WALL, false);
  MatchMultiplier->SetValue(1, false);
  // Releases whatever still waits for a payout that the reset has cut short.
  WaitForPlayerPayoutAnimation.Resume();
}

Routine TableUI::MatchMultiplier_Increment(int valuetoadd, std::optional<Vec3> flyingrewardburst_startpos,
                                           float waitsecsfortiles, int clientSeat) {
  // With a start position and a wait of 0.5 seconds, the burst leaves at 0.5 and the counter
  // starts at 1.25. Without one, waitsecsfortiles is unused and the counter starts at once.
  if (flyingrewardburst_startpos) {
    co_await Seconds(waitsecsfortiles);
    const Handle<ui::SceneObjectPoolInstance> icon = Get<ui::SceneObjectPoolInstance>("KongIcon");
    ui::FlyingRewardSystem::Instance()->SpawnBurstSpecial(*flyingrewardburst_startpos, icon->Owner().Position(), 20, 40,
                                                          icon->Pool);
    co_await Seconds(0.75);
  }
  // Not through the cache: a seat's own effect comes and goes with the match.
  const Handle<SceneObject> own = FindChild(Owner(), Format("{0}_{1}", defaultBombAnimation->Name(), clientSeat));
  // The routine is started but not awaited, so the counter rolls while the animation plays. Seat 2
  // uses the child whose name ends in "_2" if there is one, and otherwise the default.
  StartRoutine(ui::SpinLockAnim::PlaySimpleAnimaTOR(own ? own : defaultBombAnimation, 0));
  MatchMultiplier->AddValue(valuetoadd, true, 2, 0.05f, 0.65f);
}

void TableUI::PlayFlameAnim(bool play) {
  const ui::Node flames = Get("FlamesTurn");
  flames.Get<Animator>()->SetEnabled(play);
  flames.SetActive(play);
}

void TableUI::OnRemainingTilesChanged() {
  const int remaining = TruncateToInt(std::floor(TilesRemaining->GetValue()));
  // Readings of 15.8 and 15.2 both floor to 15, and only the first gets past this line, so the
  // drums start once. The previous value is stored even when the method returns here.
  if (std::exchange(previousTilesRemaining, remaining) == remaining || remaining != WALL_FOR_DRUMS) return;
  const Handle<match::GameNetwork> driver = match::GameNetwork::KnownInstance();
  if (driver && driver->match && !driver->match->matchBloodBath) services::SoundManager::PostEvent("InGameDrums");
}

void TableUI::DisplayCurrentLobbyEventLabel(const std::vector<std::string>& matchPlayerParticipatingEvents) {
  const ui::Node labels = Get("Event Label");
  // Hides the labels of an earlier call first, since the loop below only switches labels on.
  for (const Handle<SceneObject>& label : labels->Children()) label->SetActive(false);
  const Handle<core::Hub> hub = core::Hub::Current();
  for (const std::string& type : matchPlayerParticipatingEvents) {
    // Without a hub, each type uses its plain label. A type with no label of the chosen name is
    // skipped.
    const bool themed = hub && match::IsThemed(hub->EventModes().ValueOr(type));
    if (const Handle<SceneObject> label = labels->FindChild(themed ? type + "_THEMED" : type)) {
      label->SetActive(true);
    }
  }
}

}  // namespace tilehaven::match
