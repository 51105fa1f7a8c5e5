/*
 * Shows what a match changed in a tournament: progress to the next milestone in one popup, the
 * move in the ranking in the other. Both take the same path: Fill calls ShowChanges, which finds
 * the event mode and passes its cached or newly read changes to the screen's animate method. That
 * method closes the screen when there is nothing to show, and otherwise starts the timed close and
 * sets labels and counts. The template base holds the timer and the background tap that close
 * either popup.
 */
#include "screens/events/tournament/tournament_result_screens.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/canvas/image.h"
#include "engine/routines/waits.h"
#include "engine/scene/world.h"
#include "engine/text/text_label.h"
#include "engine/tween/look_tweens.h"
#include "engine/tween/value_tweens.h"
#include "match/driver/game_network.h"
#include "model/config/lobby.h"
#include "model/match/table.h"
#include "model/player/leaderboard.h"
#include "screens/events/tournament/event_modes.h"
#include "ui/screen/screen_actions.h"
#include "views/optional_child.h"
#include "views/rewards/currency_icon.h"
#include "views/rewards/reward_views.h"
#include "views/rewards/short_amount.h"

namespace tilehaven::screens {

using core::PostEventMatchChangesStruct;
using views::ShowIfPresent;
using views::WriteIfPresent;

namespace {

constexpr float COUNT_SECONDS = 2;
constexpr float COUNT_DELAY = 0.3f;

template <class Controller>
class OpenTournamentResultScreen final : public ui::OpenScreen<Controller> {
  DECLARE_CLASS(OpenTournamentResultScreen, ui::OpenScreen<Controller>);

  engine::StringParam lobbyType;
  engine::FloatParam duration;
  engine::EventParam onClose;

 private:
  TournamentResultScreenOption BuildOption() override {
    // Raises needs this-> because the base depends on Controller, and names in such a base are not
    // found without it.
    return {.lobbyType = lobbyType.Get(), .duration = duration.Get(), .onClose = this->Raises(onClose)};
  }
};

using OpenTournamentMilestoneResultScreen = OpenTournamentResultScreen<TournamentMilestoneResultScreenController>;
using OpenTournamentRankResultScreen = OpenTournamentResultScreen<TournamentRankResultScreenController>;

template <>
DEFINE_CLASS(OpenTournamentMilestoneResultScreen, "Nimbra.Tilehaven.UI.OpenTournamentMilestoneResultScreen",
             FIELD(lobbyType), FIELD(duration), FIELD(onClose));
template <>
DEFINE_CLASS(OpenTournamentRankResultScreen, "Nimbra.Tilehaven.UI.OpenTournamentRankResultScreen", FIELD(lobbyType),
             FIELD(duration), FIELD(onClose));

// That of the option, or else of the table that is being played.
Handle<core::EventModeController> EventModeOf(const TournamentResultScreenOption& option) {
  std::string lobbyType = option.lobbyType;
  if (lobbyType.empty()) {
    // Inactive objects count too, and a missing driver, table or lobby leaves the name empty,
    // which ends in null.
    const auto driver = engine::World::Current().FindFirst<match::GameNetwork>(engine::Inactive::Include);
    if (driver && driver->table && driver->table->tableLobby) lobbyType = driver->table->tableLobby->lobbyType;
  }
  return lobbyType.empty() ? nullptr : FindEventMode(lobbyType);
}

// Calls `animate` with the changes that the event mode holds, or else with those that it reads; closes without them.
template <class Screen>
void ShowChanges(Screen& screen, const TournamentResultScreenOption& option,
                 void (Screen::*animate)(const PostEventMatchChangesStruct&)) {
  const Handle<core::EventModeController> mode = EventModeOf(option);
  // A lobby whose event the configuration has dropped has no standing to show.
  if (!mode || !mode->Event()) return screen.Close();
  // Changes already held are animated at once, within Fill; otherwise the callback does it when
  // the read delivers them.
  if (mode->CachedPostTournamentChanges) return (screen.*animate)(*mode->CachedPostTournamentChanges);
  mode->GetPostEventMatchChanges(
      {&screen, [&screen, animate](const PostEventMatchChangesStruct& changes) { (screen.*animate)(changes); }});
}

void CountOn(const ui::Node& label, int64_t from, int64_t to, std::function<std::string(int64_t)> write) {
  // A count still running on this label would go on writing over the new one. The label then stays
  // blank until the delayed count writes its first value.
  engine::KillTweens(label);
  label.SetText("");
  engine::CountTo(label, from, to, COUNT_SECONDS, [label, write](int64_t value) {
    label.SetText(write(value));
  }).Delay(COUNT_DELAY);
}

std::string Thousands(int64_t value) { return Format("{0:n0}", value); }

void PlayClip(const ui::Node& object, std::string_view clip) {
  if (const auto animator = object.Get<engine::Animator>()) animator->Play(clip);
}

}  // namespace

// What both share

template <class Controller>
void TournamentResultScreen<Controller>::CloseAfterDuration() {
  // One timer at a time: a second filling starts the wait anew. A duration of 0 or less starts
  // none, and the popup stays until it is closed in another way.
  selfDismiss.Stop();
  if (this->option.duration > 0) selfDismiss = this->StartRoutine(AutoClose(this->option.duration));
}

template <class Controller>
void TournamentResultScreen<Controller>::Bind() {
  this->CloseOn("[Background]");
}

template <class Controller>
void TournamentResultScreen<Controller>::OnDestroy() {
  // The routine calls Close on this screen, so it must not outlive it.
  selfDismiss.Stop();
  ui::Screen<Controller, TournamentResultScreenOption>::OnDestroy();
}

template <class Controller>
engine::Routine TournamentResultScreen<Controller>::AutoClose(float duration) {
  co_await engine::Seconds(duration);
  this->Close();
}

// The base's members are defined in this source file, so each controller that derives from it
// needs its instantiation here to link.
template class TournamentResultScreen<TournamentMilestoneResultScreenController>;
template class TournamentResultScreen<TournamentRankResultScreenController>;

// The milestone popup

DEFINE_CLASS(TournamentMilestoneResultScreenController,
             "Nimbra.Tilehaven.UI.TournamentMilestoneResultScreenController");

void TournamentMilestoneResultScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenTournamentMilestoneResultScreen>(registries);
}

void TournamentMilestoneResultScreenController::Fill() {
  // Hidden until AnimateMilestone has set everything up, so the banner does not show old values
  // while the changes are being read.
  Child("[Aspect Ratio]").SetActive(false);
  ShowChanges(*this, option, &Self::AnimateMilestone);
}

void TournamentMilestoneResultScreenController::AnimateMilestone(const PostEventMatchChangesStruct& changes) {
  // Leaving here on empty Rewards also keeps front() below valid. Just the first reward is
  // displayed.
  if (changes.PlayerCurrentWinnings == 0 || changes.Rewards.empty()) return Close();
  CloseAfterDuration();

  if (const Shared<model::GameCurrency>& reward = changes.Rewards.front()) {
    for (const std::string_view holder : {"[Rewards Container]", "[Milestone Reward]"}) {
      const auto display = Child(holder).Get<views::ItemDisplayViewController>();
      if (!display) continue;
      display->SetAmount(reward->currencyAmount);
      views::SetCurrencyIcon(*display, *reward);
    }
  }

  const int64_t before = changes.PlayerPreviousWinnings;
  const int64_t now = changes.PlayerCurrentWinnings;
  const ui::Node winnings = Child("[Winnings]");
  if (before == now) {
    winnings.SetText(Thousands(now));
  } else {
    CountOn(winnings, before, now, Thousands);
  }

  // Equal limits mean that there is no higher tier. This case must stay apart, since the span that
  // the other branch divides by would be 0.
  const bool highest = changes.UpperLimit == changes.LowerLimit;
  Child("[Max Label]").SetActive(highest);
  Child("[Next Tier Bar]").SetActive(!highest);
  const auto bar = Child("[Bar]").Get<engine::Image>();
  float fill = 1;
  if (highest) {
    bar->SetFillAmount(1);
    if (const ui::Node reached = Child("[Milestone Reached Label]")) {
      const auto maxLabel = Child("[Max Label]").Get<engine::TextLabel>();
      if (maxLabel) reached.SetText(maxLabel->Text());
    }
  } else {
    const auto span = static_cast<float>(changes.UpperLimit - changes.LowerLimit);
    Child("[Higher Level]").SetText(views::ShortenLargeNumber(changes.UpperLimit));
    // With limits 1000 and 2000, going from 1200 to 1500 moves the bar from 0.2 to 0.5. A start
    // below the lower limit is drawn from 0, and an end above the upper one stops at 1.
    fill = std::min(1.0f, static_cast<float>(now - changes.LowerLimit) / span);
    const ui::Node lower = Child("[Lower Level]");
    engine::KillTweens(bar);
    if (before == now) {
      lower.SetText(views::ShortenLargeNumber(now));
      bar->SetFillAmount(fill);
    } else {
      CountOn(lower, before, now, views::ShortenLargeNumber);
      bar->SetFillAmount(std::max(0.0f, static_cast<float>(before - changes.LowerLimit) / span));
      engine::FillTo(bar, fill, COUNT_SECONDS);
    }
  }

  const ui::Node banner = Child("[Aspect Ratio]").SetActive(true);
  if (const auto animator = banner.Get<engine::Animator>()) {
    // The exact comparison works because fill is 1 at the highest tier, and min cuts it to
    // precisely 1 at or past the upper limit.
    animator->SetTrigger(fill == 1 ? "Milestone_Achieved" : "Milestone_Not_Achieved");
  }
}

// The rank popup

DEFINE_CLASS(TournamentRankResultScreenController, "Nimbra.Tilehaven.UI.TournamentRankResultScreenController");

void TournamentRankResultScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenTournamentRankResultScreen>(registries);
}

void TournamentRankResultScreenController::Fill() { ShowChanges(*this, option, &Self::AnimateRanking); }

// The next player is the runner-up for the leader and the one to pass for anyone else. A leader
// with 900 against 750 reads 150; someone with 450 behind 500 reads 51, one more than the gap, as
// a tie does not pass.
void TournamentRankResultScreenController::AnimateRanking(const PostEventMatchChangesStruct& changes) {
  if (changes.PlayerCurrentWinnings == 0) return Close();
  CloseAfterDuration();

  const int64_t rank = changes.PlayerCurrentRanking;
  const Shared<model::LeaderboardPlayer>& next = changes.nextPlayer;
  const bool leader = rank == 1;
  Child("[Top Player Container]").SetActive(leader);
  Child("[Regular Rank Up Container]").SetActive(!leader);
  if (leader) {
    PlayClip(Child("[Top Player Container]"), "Tournament Top 1 anim");
    ShowIfPresent(Child("[Total Wins Container]"), next != nullptr);
    ShowIfPresent(Child("[Second Player Container]"), next != nullptr);
    if (!next) return;
    Child("[Wins More Than]").SetText(Thousands(changes.PlayerCurrentWinnings - next->leaderboardScore));
    Child("[Second Player Name]").SetText(next->playerName);
    return;
  }

  const int64_t before = changes.PlayerPreviousRanking;
  // A smaller number is a better place: 3 to 5 is a fall, 5 to 3 a rise. A previous rank of 0
  // counts as no earlier place and, like an unchanged rank, shows the up icon.
  const bool fell = before != 0 && before < rank;
  Child("[Rank Down Icon]").SetActive(fell);
  Child("[Rank Up Icon]").SetActive(!fell);
  PlayClip(Child("[Regular Rank Up Container]"), "Tournament Rank_anim");
  const ui::Node rankLabel = Child("[Rank]");
  // An unchanged rank is written at once; a count would leave the label blank for the delay.
  if (before == rank) {
    rankLabel.SetText(ToText(rank));
  } else {
    CountOn(rankLabel, before, rank, Thousands);
  }
  // A rival is expected for any place but the first; without one there is nobody to pass.
  Child("[Winnings]").SetText(next ? Thousands(next->leaderboardScore - changes.PlayerCurrentWinnings + 1) : "-");
  Child("[Next Player Name]").SetText(next ? next->playerName : "");
}

}  // namespace tilehaven::screens
