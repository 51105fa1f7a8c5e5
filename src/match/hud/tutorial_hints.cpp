/*
 * Shows beginners a few hints during their first turns and hides them once they act. Game events
 * drive it: the start of a game rearms the flags, the first options or discard prompt brings up
 * the turn animation, and a chosen option or the end of the turn clears everything. The gesture
 * hints also depend on progress kept in the preferences, so they carry on from one game to the
 * next.
 */
#include "match/hud/tutorial_hints.h"

#include "base/run_state_fwd.h"
#include "core/hub/game_client.h"
#include "core/player/player_controller.h"
#include "model/player/player_match_stats.h"
#include "platform/preferences.h"

namespace tilehaven::match {
namespace {

constexpr std::string_view PROGRESS_KEY = "TutorialProgress";
// The stored progress is the index of the next one to show.
constexpr std::array<std::string_view, 2> GESTURE_HINTS{"TapHint", "SwipeHint"};
constexpr int MATCHES_OF_A_BEGINNER = 9;

}  // namespace

DEFINE_CLASS(TutorialHints, "TutorialHints");

bool TutorialHints::CheckIfPlayerIsExperienced() {
  const Handle<core::GameClient> hub = core::GameClient::Current();
  // Only developers sit at a table without logging in.
  if (!hub || !hub->Player() || !hub->Player()->Model()) return true;
  const Shared<model::PlayerMatchStats> stats = hub->Player()->Model()->playerNormalMatchStats;
  // At level 1, nine matches played still make a beginner and ten do not. Missing stats count as a
  // beginner too.
  return hub->Player()->Level() > 1 || (stats && stats->matchesPlayed > MATCHES_OF_A_BEGINNER);
}

void TutorialHints::EVENT_GameStarted() {
  PlayerFirstPrompt = PlayerFirstDiscard = true;
  YourTurnAnimationShown = AnimationBeingShown = false;
}

void TutorialHints::EVENT_OptionsShown() {
  if (!CheckIfPlayerIsExperienced() && std::exchange(PlayerFirstPrompt, false)) ShowYourTurnOnce();
}

void TutorialHints::EVENT_DiscardPrompt() {
  if (CheckIfPlayerIsExperienced() || !std::exchange(PlayerFirstDiscard, false)) return;
  ShowYourTurnOnce();
  platform::Preferences& preferences = Use<platform::Preferences>();
  // Progress 0 shows TapHint and stores 1, 1 shows SwipeHint and stores 2, and 2 is out of range,
  // so nothing more appears. At most one is shown in a game.
  if (const int progress = preferences.GetInt(PROGRESS_KEY); progress >= 0 && progress < std::ssize(GESTURE_HINTS)) {
    Get(GESTURE_HINTS[progress]).SetActive(true);
    preferences.SetInt(PROGRESS_KEY, progress + 1);
  }
}

void TutorialHints::ShowYourTurnOnce() {
  if (!std::exchange(YourTurnAnimationShown, true)) Get("anim_Your Turn").SetActive(true);
  // Set even if the animation was shown before, because a gesture hint may follow and
  // EVENT_OptionChosen must then hide it.
  AnimationBeingShown = true;
}

void TutorialHints::EVENT_OptionChosen() {
  if (AnimationBeingShown) HideAll();
}

void TutorialHints::EVENT_YourTurnOver() { HideAll(); }

void TutorialHints::HideAll() {
  for (const Handle<engine::SceneObject>& hint : Owner().Children()) hint->SetActive(false);
}

}  // namespace tilehaven::match
