/*
 * Fill reads the local player's score and boss record, writes the texts, fires one animator
 * trigger and posts one sound, leaving the winnings label at the amount before the chip boost. The
 * animation drives the rest: its calls reach the two small components, which look up the current
 * screen and forward to AnimateChipBoost and FinalizeWinningTotal. Both use the totals or the
 * roller handle that Fill stored, so Fill has to run before those calls arrive. The open action
 * supplies the two flags that pick the record, the text keys and the sound.
 */
#include "screens/events/boss/boss_result_screen.h"

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "core/events/boss_controller.h"
#include "core/hub/configured.h"
#include "core/player/player_controller.h"
#include "engine/animation/animator.h"
#include "engine/canvas/layout/layout.h"
#include "match/driver/game_network.h"
#include "model/config/config_boss.h"
#include "model/config/game_config.h"
#include "model/match/match_player.h"
#include "model/match/match_player_score.h"
#include "model/player/player.h"
#include "services/localization/localizable.h"
#include "services/sound/sound_manager.h"
#include "ui/effects/number_roller.h"
#include "ui/screen/screen_actions.h"

namespace tilehaven::screens {

using core::Hub;
using services::Localizable;
using ui::Node;

namespace {

class OpenBossResultMilestoneScreen final : public ui::OpenScreen<BossResultMilestoneScreenController> {
  DECLARE_CLASS(OpenBossResultMilestoneScreen, OpenScreen);

  BoolParam bossThemed;
  BoolParam isBloodBath;

 private:
  Option BuildOption() override { return {.isBloodBath = isBloodBath.Get(), .bossThemed = bossThemed.Get()}; }
};

DEFINE_CLASS(OpenBossResultMilestoneScreen, "Nimbra.Tilehaven.UI.OpenBossResultMilestoneScreen", FIELD(bossThemed),
             FIELD(isBloodBath));

// Switching the layout off and on makes it arrange its children again, which is needed once label
// texts have changed their width. An object without a layout is left alone.
void Relayout(const Node& object) {
  if (const auto layout = object.Get<engine::Layout>()) {
    layout->SetEnabled(false);
    layout->SetEnabled(true);
  }
}

}  // namespace

DEFINE_CLASS(BossResultMilestoneScreenController, "Nimbra.Tilehaven.UI.BossResultMilestoneScreenController");
DEFINE_CLASS(BossResultAnimationController, "Nimbra.Tilehaven.UI.BossResultAnimationController",
             METHOD(AnimateChipBoost));
DEFINE_CLASS(BossResultChipBoostAnimationController, "Nimbra.Tilehaven.UI.BossResultChipBoostAnimationController",
             METHOD(AnimateChipBoostFinalValue));

void BossResultMilestoneScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenBossResultMilestoneScreen>(registries);
  registries.components.Add<BossResultAnimationController, BossResultChipBoostAnimationController>();
}

void BossResultMilestoneScreenController::Fill() {
  const bool bloodbath = option.isBloodBath;
  const model::Player& record = *Hub::Current()->Player()->Model();
  const int64_t level = bloodbath ? record.playerBossBloodBathLevel : record.playerBossLevel;
  const int64_t progress = bloodbath ? record.playerBossBloodBathProgress : record.playerBossProgress;

  // Only the seat of the match just played has the figures; without one the winnings read 0.
  const Shared<model::MatchPlayer> me = match::GameNetwork::GetMatchPlayerMe();
  if (!me) log::Warning("BossResultMilestoneScreen: there is no seat of the local player");
  const auto& score = me ? me->matchPlayerScore : nullptr;
  totalWinnings = score ? score->matchPlayerTotalWinnings : 0;
  // Takes the boost back out: a total of 1,200 with 200 from the boost gives 1,000. The label
  // starts at 1,000 and stays there until FinalizeWinningTotal rolls it to 1,200.
  winningsWithoutChipBoost = score ? totalWinnings - score->matchPlayerChipBoostWinnings : 0;
  winningsText = Child("[Winnings]").Get<ui::NumberRoller>();
  if (winningsText) winningsText->SetValue(static_cast<double>(winningsWithoutChipBoost), false);

  if (const Node shownLevel = Child("[Level]")) shownLevel.SetText(ToText(level));
  // The pieces join into keys such as "boss_bloodbath.themed.result.milestone.win", so a further
  // mode or theme needs its own set of texts under its own prefix.
  const std::string prefix = std::string(bloodbath ? "boss_bloodbath" : "boss") + (option.bossThemed ? ".themed" : "");
  const std::string outcome = totalWinnings >= 0 ? "win" : "lose";
  if (const Node result = Child("[Result Label 1]")) {
    result.SetText(Localizable::Localize(prefix + ".result.milestone." + outcome));
  }
  if (const Node animated = Child("[Animated Result Label]")) {
    animated.SetText(Localizable::Localize(prefix + ".result.milestone.animated." + outcome));
  }

  const auto boss = core::Configured<model::ConfigBoss>();
  // Null without a boss configuration as well as for a level that has no properties; both cases
  // end in the max-level text below.
  const auto properties = boss ? boss->GetBossProperties(static_cast<int32_t>(level), bloodbath) : nullptr;
  const Node congratulations = Child("[Congratulations Container]");
  congratulations.SetActive(false);
  if (properties) {
    // With a requirement of 5,000 and a progress of 3,200 the label reads 1,800.
    Child("[Next Rank Winnings]").SetText(Format("{0:N0}", properties->bossRequirement - progress));
    Child("[Next Rank Label 2]")
        .SetText(Localizable::Localize(prefix + ".result.milestone.nextReward.2", {{"nextLevel", level + 1}}));
    if (Hub::Current()->BossController()->DidPlayerAchieveNewBossMilestone(bloodbath)) {
      congratulations.SetActive(true);
      Child("[Congratulations Label]")
          .SetText(Localizable::Localize(prefix + ".result.milestone.achieved", {{"bossLevel", level}}));
    }
  } else {
    congratulations.SetActive(true);
    Child("[Congratulations Label]").SetText(Localizable::Localize(prefix + ".result.milestone.maxLevel"));
  }
  // The two containers exclude each other, so this has to follow the branches that decide whether
  // the congratulations are shown.
  Child("[Next Rank Container]").SetActive(!congratulations->IsActive());
  if (me && me->matchPlayerChipBoost > 0) Child("[Boost Percentage]").SetText(Format("{0}%", me->matchPlayerChipBoost));
  // Has to come after the labels were written and the containers switched, or the rows would keep
  // the arrangement of the old texts.
  Relayout(Child("[Current Wins Container]"));
  Relayout(Child("[Next Rank Container]"));

  const bool defeated = totalWinnings > 0;
  if (const auto animator = Get<engine::Animator>()) animator->SetTrigger(defeated ? "Player Win" : "Player Lose");
  // The theme affects the sound in the blood bath alone; the regular boss uses one pair of sounds
  // with or without it.
  const char* sound = !bloodbath ? (defeated ? "BossDefeated" : "BossSurvived")
                      : option.bossThemed
                          ? (defeated ? "BloodBathBossDefeatedThemed" : "BloodBathBossSurvivedThemed")
                          : (defeated ? "BloodBathBossDefeatedDefault" : "BloodBathBossSurvivedDefault");
  services::SoundManager::PostEvent(sound, 1);
}

// Equal totals mean that the boost added nothing, and the boosts container is then left in the
// state it already has.
void BossResultMilestoneScreenController::AnimateChipBoost() {
  if (totalWinnings != winningsWithoutChipBoost) Child("[Boosts Container]").SetActive(true);
}

// Rolls from the amount Fill put in the label to the full total. With no boost both ends are the
// same number.
void BossResultMilestoneScreenController::FinalizeWinningTotal() {
  if (winningsText) winningsText->TweenAnimate(winningsWithoutChipBoost, totalWinnings, 0.7f, "", "");
}

void BossResultAnimationController::AnimateChipBoost() {
  // The component holds no link to the screen and looks it up at the moment of the call; with no
  // current screen the call does nothing.
  if (const auto screen = BossResultMilestoneScreenController::Current()) screen->AnimateChipBoost();
}

void BossResultChipBoostAnimationController::AnimateChipBoostFinalValue() {
  if (const auto screen = BossResultMilestoneScreenController::Current()) screen->FinalizeWinningTotal();
}

}  // namespace tilehaven::screens
