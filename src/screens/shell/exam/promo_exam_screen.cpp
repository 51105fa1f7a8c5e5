/*
 * Draws the exam wheel from the local player's exam state and turns presses into the callbacks of
 * the option. Fill clears what the last fill left, shows either the invitation or the running
 * exam, lays out the orbs and then starts the routine that animates the fan total. SetUpOrbs has
 * to come before that routine, because it picks the orb from which the fan particles fly. The
 * total last shown is kept in the preferences, so a later fill animates just the fans gained since
 * then.
 */
#include "screens/shell/exam/promo_exam_screen.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "base/run_state_fwd.h"
#include "engine/canvas/layout/layout.h"
#include "engine/tween/look_tweens.h"
#include "model/time/instant.h"
#include "model/util/saturate.h"
#include "platform/preferences.h"
#include "screens/shell/exam/exam_views.h"
#include "screens/shell/local_player.h"
#include "services/localization/localizable.h"
#include "ui/effects/number_roller.h"
#include "ui/effects/ui_particles.h"
#include "ui/scene/tween_presets.h"
#include "ui/screen/screen_actions.h"
#include "ui/widgets/countdown_label.h"

namespace tilehaven::screens {
namespace {

using core::PlayerController;
using services::Localizable;

// Written at the end of the animation and deleted when the screen fills outside an exam, so that
// one exam's total is not carried into the next.
constexpr std::string_view CACHED_FANS = "exam.cachedFans";
// Of the wheel's width.
constexpr float ORBIT_RADIUS = 0.315f;
// One flies for each fan, and the number of fans is the server's.
constexpr int64_t MAX_PARTICLES = 500;

// Each callback of the option raises one event of the graph. An orb press also hands over its two
// arguments, the bool to examRetry and the int to examRetryCost, so their order here must match
// that of onOrbClick.
class OpenPromoExamScreen final : public ui::OpenScreen<PromoExamScreenController> {
  DECLARE_CLASS(OpenPromoExamScreen, OpenScreen);

  EventParam onClose, onInfoClick, onOrbPressed, onExamStart, onExamGiveUp, onExamPass;
  BoolParam examRetry;
  IntParam examRetryCost;

 private:
  Option BuildOption() override {
    return {.onOrbClick = Raises(onOrbPressed, examRetry, examRetryCost),
            .onClose = Raises(onClose),
            .onStartExam = Raises(onExamStart),
            .onGiveUpExam = Raises(onExamGiveUp),
            .onExamPass = Raises(onExamPass),
            .onInfoClick = Raises(onInfoClick)};
  }
};

DEFINE_CLASS(OpenPromoExamScreen, "Nimbra.Tilehaven.UI.OpenPromoExamScreen", FIELD(onClose), FIELD(onInfoClick),
             FIELD(onOrbPressed), FIELD(onExamStart), FIELD(onExamGiveUp), FIELD(onExamPass), FIELD(examRetry),
             FIELD(examRetryCost));

// IsExamDue on the lobby map uses the same test for a running exam, so the two must change
// together.
bool InExam() { return LocalPlayer()->PromotionalExamMatches() > 0; }

// Measured against the server's clock, not the device's. No date gives 0, and dividing by a double
// keeps fractions: 1500 ms become 1.5.
double SecondsUntil(std::optional<DateTime> date) {
  return date ? model::MillisBetween(core::Hub::Current()->GetServerTime(), *date) / 1000.0 : 0;
}

}  // namespace

DEFINE_CLASS(PromoExamScreenController, "Nimbra.Tilehaven.UI.PromoExamScreenController");

void PromoExamScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenPromoExamScreen>(registries);
  registries.components.Add<ExamOrbViewController, ExamInfoPanelItemViewController>();
}

void PromoExamScreenController::Bind() {
  CloseOn("[Back Btn]");
  Report("[Pass Btn]", &Option::onExamPass);
  Report("[Concede btn]", &Option::onGiveUpExam);
  Report("[Info Btn]", &Option::onInfoClick);
  Child("[Enter btn]").OnClick(this, &Self::OnEnterPress);
  Child("[Retry btn]").OnClick(OnOrbPress(true));
}

// retryCost is read at the press and not when the callback is made, so the one that Bind gives to
// the Retry button uses the price from the latest SetUpOrbs.
Callback<> PromoExamScreenController::OnOrbPress(bool retry) {
  return {this, [this, retry] { option.onOrbClick(retry, retryCost); }};
}

void PromoExamScreenController::OnEnterPress() {
  InExam() ? option.onOrbClick(false, retryCost) : option.onStartExam();
}

void PromoExamScreenController::Fill() {
  ClearWheel();
  const PlayerController& player = *LocalPlayer();
  // Hidden only from a player who can pass the exam and cannot start one.
  Child("[Button Group]").SetActive(player.CanStartPromotionalExam() || !player.CanPassPromotionalExam());
  Child("[Unlocked Container]").SetActive(player.CanPassPromotionalExam());
  Child("[Concede btn]").SetActive(InExam());
  // SetUpOrbs switches Retry off again while no match has been played.
  Child("[Retry btn]").SetActive(InExam());

  if (InExam()) {
    cachedEarnedFans = Use<platform::Preferences>().GetInt(CACHED_FANS);
    ShowProgress(player);
  } else {
    Use<platform::Preferences>().DeleteKey(CACHED_FANS);
    // With no exam to start, the wheel stays empty and no routine runs.
    if (!player.CanStartPromotionalExam()) return;
    ShowInvitation(player);
  }
  SetUpOrbs();
  wheelAnimation = StartRoutine(AnimateWheel());
}

// The routine and the tween stop before the orbs go, since the routine uses currentOrb.
// std::exchange empties the member first, so orbs never holds a destroyed node.
void PromoExamScreenController::ClearWheel() {
  wheelAnimation.Stop();
  fanRoll.Kill();
  for (const ui::Node& orb : std::exchange(orbs, {})) orb->Destroy();
  currentOrb = nullptr;
}

void PromoExamScreenController::ShowInvitation(const PlayerController& player) {
  Child("[Ok Other label]").SetText(Localizable::Localize("exam.btn.enter.label"));
  Child("[Next Round Subtitle]").SetText(Localizable::Localize("exam.subtitle.enter.label"));
  const double cooldown = SecondsUntil(player.PromotionalExamCooldownEndDate());
  Child("[Timer Container]").SetActive(cooldown > 0);
  Child("[Timer Label]").SetText(Localizable::Localize("exam.tryagain.label", {}, "Try again in :"));
  if (cooldown > 0) StartCountdown(cooldown);
}

// The countdown is set even when the exam can already be passed and the timer's container is
// hidden, which is why StartCountdown also searches inactive children.
void PromoExamScreenController::ShowProgress(const PlayerController& player) {
  Child("[Ok Other label]").SetText(Localizable::Localize("exam.btn.nextround.label"));
  Child("[Next Round Subtitle]").SetText(Localizable::Localize("exam.subtitle.nextround.label"));
  Child("[Timer Container]").SetActive(!player.CanPassPromotionalExam());
  Child("[Timer Label]").SetText(Localizable::Localize("exam.ending.label", {}, "Ending in :"));
  StartCountdown(SecondsUntil(player.PromotionalExamCountdownEndDate()));
}

void PromoExamScreenController::StartCountdown(double seconds) {
  Child("[Timer Countdown]")->FindInChildren<ui::CountdownLabel>(engine::Inactive::Include)->SetDuration(seconds);
}

// Match k belongs to orb k. With 5 matches, 3 of them played and the exam undecided, orbs 0 and 1
// are locked with their fans, orb 2 offers a retry, and orbs 3 and 4 start the next match. Once
// decided, orbs 0 to 2 are locked with their fans and 3 and 4 with none, so no orb takes a press.
void PromoExamScreenController::SetUpOrbs() {
  const PlayerController& player = *LocalPlayer();
  const auto terms = ExamTerms();
  const std::vector<int32_t>& fansWon = player.PromotionalExamFansWon();
  const int played = static_cast<int>(fansWon.size());
  const int matches = ExamSizeOfPlayer().matches;

  if (played > 0) {
    // Without the rank's terms the price is the server's to tell.
    retryCost =
        terms ? model::Saturate<int32_t>(terms->GetPromotionalExamRetryGemCost(played, player.PromotionalExamRetries()))
              : 0;
    // An unknown price shows as a blank label without the gem, though a press still passes 0.
    Child("[Cost label]").SetText(terms ? ToText(retryCost) : "");
    Child("[Retry btn]").FindChild("Gem").SetActive(terms != nullptr);
    engine::RebuildLayout(*Child("[Retry btn]"));
  } else {
    retryCost = 0;
    Child("[Retry btn]").SetActive(false);
  }
  Child("[Enter btn]").SetActive(played < matches);

  const bool decided = played > 0 && player.CanPassPromotionalExam();
  for (int k = 0; k < matches; ++k) {
    const auto orb = AddOrb(k, matches);
    // Set for a decided exam too, since the particles start from the last match played. Before the
    // first match it stays null.
    if (k == played - 1) currentOrb = orbs.back();
    if (k >= played) {
      decided ? orb->SetLocked(0, false) : orb->SetAvailable(OnOrbPress(false));
    } else if (k < played - 1 || decided) {
      orb->SetLocked(fansWon[k], true);
    } else {
      orb->SetCurrent(fansWon[k], OnOrbPress(true));
    }
  }
}

// Clockwise from the top of the wheel, which itself stays free.
Handle<ExamOrbViewController> PromoExamScreenController::AddOrb(int index, int count) {
  const ui::Node wheel = Child("[Wheel]");
  const float radius = ORBIT_RADIUS * wheel.RectTransform()->Width();
  // The circle is cut into count + 1 parts and the first orb takes part 1. Three orbs stand at 90,
  // 180 and 270 degrees. Sine goes to x and cosine to y, which puts angle 0 at the top.
  const float angle = 2 * std::numbers::pi_v<float> * (index + 1.0f) / (count + 1.0f);
  const ui::Node orb = CreateFromTemplate("[Orb Container]", wheel);
  // Later orbs thus come before earlier ones among the wheel's children, while the orbs vector
  // keeps the order of the matches.
  orb->MoveToFirstSibling();
  orb->SetLocalPosition({radius * std::sin(angle), radius * std::cos(angle), 0});
  orbs.push_back(orb);
  return orb.Get<ExamOrbViewController>();
}

engine::Routine PromoExamScreenController::AnimateWheel() {
  const int required = ExamSizeOfPlayer().fanRequired;
  if (!InExam()) co_return ShowFans(0, required);

  const std::vector<int32_t> fansWon = LocalPlayer()->PromotionalExamFansWon();
  // reduce adds in the type of its initial value, so the sum cannot overflow an int: two scores of
  // 1,500,000,000 make 3,000,000,000 before it is narrowed.
  const int currentEarnedFans = model::Saturate<int32_t>(std::reduce(fansWon.begin(), fansWon.end(), int64_t{0}));
  // A retry that scored less has brought the total down.
  ShowFans(std::min(cachedEarnedFans, currentEarnedFans), required);

  if (cachedEarnedFans < currentEarnedFans) {
    // A rise from 120 to 150 sends 30 particles; a rise of 800 sends 500.
    SendFansToCentre(static_cast<int>(std::min(int64_t{currentEarnedFans} - cachedEarnedFans, MAX_PARTICLES)));
    co_await engine::Seconds(1);
    fanRoll = Child("[Required Fan]")
                  ->GetOrAdd<ui::NumberRoller>()
                  ->TweenAnimate(cachedEarnedFans, currentEarnedFans, 1, "", Format("/ {0}", required));
    if (currentEarnedFans >= LocalPlayer()->PromotionalExamFanRequired()) {
      co_await engine::Seconds(1);
      // Alpha goes to 0 before the container is switched on, so that it does not flash at full
      // strength ahead of the fade.
      const ui::Node unlocked = Child("[Unlocked Container]").SetCanvasAlpha(0).SetActive(true);
      engine::FadeTo(unlocked.Get<engine::CanvasGroup>(), 1, 0.3f);
    }
  }
  // Reached only when the animation was not stopped, so a gain cut short by ClearWheel is shown
  // again at the next fill. A lower total is stored too: after 150, a retry that leaves 130 makes
  // the next gain count from 130.
  cachedEarnedFans = currentEarnedFans;
  Use<platform::Preferences>().SetInt(CACHED_FANS, cachedEarnedFans);
}

void PromoExamScreenController::ShowFans(int earned, int required) {
  Child("[Required Fan]").SetText(Format("{0} / {1}", earned, required));
  engine::RebuildLayout(*Child("[Fan Container]"));
}

void PromoExamScreenController::SendFansToCentre(int count) {
  // No match has been played on this wheel, so there is no orb to fly from.
  if (!currentOrb) return;
  ui::TweenPresets::PopScale(currentOrb, 1.1f, 0.2f, 0.2f);
  const auto rewardParticles = Child("[UIParticles]")->FindInChildren<ui::UIParticles>();
  rewardParticles->SetDestinationObject(Child("[Locked Container]"));
  rewardParticles->SetParticleImage("Particle Icons", "fan_icon");
  rewardParticles->SpawnEffectFlyToSelf(currentOrb->Position(), count, 0.25f);
}

}  // namespace tilehaven::screens
