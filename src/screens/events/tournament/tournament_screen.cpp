/*
 * Shows a tournament's lobby: the player's place, winnings and wallet, and a countdown to the
 * opening or closing of the event. Filling the screen sends the leaderboard request and works out
 * the two durations from the server's time, from which the visible state and the play button
 * follow. Each frame then takes its length off one of the durations, and when that one runs out
 * the screen is initialized again with the same option. The leaderboard reply arrives separately,
 * writes the standing and lights the counter on the rewards button when the player's tier differs
 * from the stored one.
 */
#include "screens/events/tournament/tournament_screen.h"

#include "base/log.h"
#include "base/run_state_fwd.h"
#include "core/hub/configured.h"
#include "core/player/player_controller.h"
#include "engine/animation/animator.h"
#include "engine/canvas/image.h"
#include "engine/scene/time.h"
#include "model/config/config_event.h"
#include "model/config/config_lobby.h"
#include "model/config/game_config.h"
#include "model/messages/leaderboard_messages.h"
#include "platform/preferences.h"
#include "screens/events/tournament/event_modes.h"
#include "screens/shell/menu/notify_counter.h"
#include "services/localization/localizable.h"
#include "ui/screen/screen_actions.h"
#include "views/optional_child.h"

namespace tilehaven::screens {

using core::Hub;
using services::Localizable;
using views::ShowIfPresent;
using views::WriteIfPresent;

namespace {

constexpr std::string_view MILESTONE_TIER_KEY = "game.previousMilestoneTier";
constexpr engine::Color WHITE{1, 1, 1, 1};

class OpenTournamentScreen final : public ui::OpenScreen<TournamentScreenController> {
  DECLARE_CLASS(OpenTournamentScreen, OpenScreen);

  EventParam onCloseClicked, onLeaderBoardClicked, onMatchClicked, onRewardsClicked, onHelpClicked;
  StringParam lobbyType;
  IntParam lobbyId;
  StringParam eventID;

 private:
  Option BuildOption() override {
    return {.lobbyType = lobbyType.Get(),
            .eventID = eventID.Get(),
            .lobbyId = lobbyId.Get(),
            .onLeaderBoardClicked = Raises(onLeaderBoardClicked),
            .onMatchClicked = Raises(onMatchClicked),
            .onRewardsClicked = Raises(onRewardsClicked),
            .onHelpClicked = Raises(onHelpClicked),
            .onCloseClicked = Raises(onCloseClicked)};
  }
};

DEFINE_CLASS(OpenTournamentScreen, "Nimbra.Tilehaven.UI.OpenTournamentScreen", FIELD(onCloseClicked),
             FIELD(onLeaderBoardClicked), FIELD(onMatchClicked), FIELD(onRewardsClicked), FIELD(onHelpClicked),
             FIELD(lobbyType), FIELD(lobbyId), FIELD(eventID));

// Drops the fraction of a millisecond; the result is negative when the first time already lies in
// the past.
int64_t WholeMillisecondsBetween(DateTime later, DateTime now) {
  return TruncateToInt64((later - now).TotalMilliseconds());
}

}  // namespace

DEFINE_CLASS(TournamentScreenController, "Nimbra.Tilehaven.UI.TournamentScreenController",
             FIELD(displayMilestoneUpdate));

void TournamentScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenTournamentScreen>(registries);
}

// The disabled colour is the one the button has in its template, so it must be read here, before
// ShowState can paint the button white.
void TournamentScreenController::OnCreate() {
  Base::OnCreate();
  if (const ui::Node button = Child("[Action Button]")) {
    playNowButton = button.Get<engine::Image>();
    if (playNowButton) playNowButtonDisabledColor = playNowButton->GetColor();
  }
}

// Each button is tied to a callback of the option by a member pointer, so the screen itself does
// not decide where a click leads.
void TournamentScreenController::Bind() {
  CloseOn("[Close Btn]");
  Report("[Btn Leaderboard]", &Option::onLeaderBoardClicked);
  Report("[Btn Maingame]", &Option::onMatchClicked);
  Report("[Btn Rewards]", &Option::onRewardsClicked);
  Report("[Info Btn]", &Option::onHelpClicked);
}

void TournamentScreenController::Fill() {
  previousTier = Use<platform::Preferences>().GetInt(MILESTONE_TIER_KEY, 0);
  // Has to come before RequestStanding, whose reply may raise the counter; cleared afterwards, a
  // reply that came at once would be lost.
  SetMilestoneCounter(0);
  WriteWallet();
  RequestStanding();

  const auto config = core::Configured<model::ConfigLobby>();
  const auto* lobbies = config ? config->configLobbyMap.Find(option.lobbyType) : nullptr;
  const Shared<model::Lobby> lobby = lobbies ? lobbies->ValueOr(option.lobbyId) : nullptr;
  // The wallet and the standing are already under way at this point, so they appear even when the
  // lobby is not configured.
  if (!lobby) return;
  WriteIfPresent(Child("[Stamina Cost]"), ToText(lobby->lobbyStaminaCost));
  Child("[Tournament Title]")
      .SetText(Localizable::Localize(Format("tournament.lobby.title.{0}.label", option.lobbyType), {}, "Tournament"));

  const Shared<model::Event> event = core::ConfiguredEvent(option.lobbyType);
  if (!event) return;
  const DateTime now = Hub::Current()->GetServerTime();
  const bool ongoing = event->IsEventOngoing(now);
  const bool open = event->IsEventOpen(now);
  bool closed = true;
  if (const auto range = event->GetNextEventDateRange(now)) {
    // A range without an opening date counts as open from the start. An opening one hour ago gives
    // -3600000, which becomes a duration of 0 on the next line.
    const int64_t toOpen = range->open ? WholeMillisecondsBetween(*range->open, now) : 0;
    durationToStart = std::max<int64_t>(toOpen, 0);
    if (open && range->close) durationToEnd = WholeMillisecondsBetween(*range->close, now);
    // An event counts as ended only if it is ongoing, not open, and has no later opening. If the
    // next range opens in two hours, toOpen is 7200000 and the countdown to the opening is shown
    // instead.
    closed = ongoing && !open && toOpen <= 0;
  } else {
    durationToStart = 0;
  }

  const ui::Node play = Child("[Btn Maingame]");
  play.SetInteractable(open);
  if (const auto animator = play.Get<engine::Animator>()) {
    animator->SetBool("isOpen", open);
    animator->SetTrigger("updateState");
  }
  ShowIfPresent(Child("[Animation Container]"), open);
  ShowState(closed);
}

void TournamentScreenController::RequestStanding() {
  const Handle<core::EventModeController> mode = FindEventMode(option.lobbyType);
  if (!mode) return log::Warning("TournamentScreen: there is no event mode {0}", option.lobbyType);
  const std::string& key = mode->LeaderboardKey();
  model::LeaderboardType type{};
  // ParseEnum throws on an unknown key. Catching it here costs the player only the standing, and
  // the rest of Fill goes on.
  try {
    type = ParseEnum<model::LeaderboardType>(key);
  } catch (const std::exception& error) {
    return log::Warning("Invalid tournament leaderboard type {0}, error: {1}", key, error.what());
  }
  // Only a callback for success is passed, so place and winnings keep their earlier text until a
  // reply comes.
  mode->RequestLeaderboardData(type, 3, 0, true, true, true, false, std::nullopt, {this, &Self::OnLeaderBoardSuccess});
}

void TournamentScreenController::OnLeaderBoardSuccess(const Shared<model::response::ResponseLeaderboard>& response) {
  const Shared<model::LeaderboardPlayer> own = response ? response->responseLeaderboardPlayer : nullptr;
  WriteIfPresent(Child("[Rank]"), own ? PlaceText(EarnedPlace(*own)) : "-");
  WriteIfPresent(Child("[Total Wins]"), own ? Format("{0:n0}", own->leaderboardScore) : "0");
  SetUpMilestoneNotification();
}

void TournamentScreenController::SetUpMilestoneNotification() {
  const Handle<core::EventModeController> mode = FindEventMode(option.lobbyType);
  if (!mode) return;
  // The score comes from the event mode's own player, not from the response handed to
  // OnLeaderBoardSuccess; without a player it is 0.
  const int64_t score = mode->TournamentPlayer() ? mode->TournamentPlayer()->leaderboardScore : 0;
  const auto& milestones = mode->GetMilestoneRewardList();
  if (!milestones) return;
  int tier = 0;
  int number = 0;
  // Tiers are numbered from 1, as in the milestone tab, so that both compare equal to the stored
  // number. With thresholds 1000, 5000 and 20000, a score of 6000 gives tier 2.
  for (const auto& [threshold, rewards] : *milestones) {
    ++number;
    if (score >= threshold) tier = number;
  }
  // The thresholds ascend, so the last one reached is the tier.
  if (tier > 0) CheckForTierUpdate(tier);
}

// The cases are tried in order, and a pending opening wins over the other two. When none applies,
// as for an open event without a closing date, the nodes stay as they are.
void TournamentScreenController::ShowState(bool closed) {
  struct Look {
    bool endDuration, playNow, initializing, closed;
    std::optional<bool> timeToEnd;
    std::string_view dateKey;
    bool white;
  };
  std::optional<Look> look;
  if (durationToStart > 0) {
    look = Look{true, false, true, false, true, "mainmenu.startingin", false};
  } else if (durationToEnd > 0 && !closed) {
    look = Look{true, true, false, false, true, "mainmenu.closingin", true};
  } else if (closed) {
    look = Look{false, false, false, true, std::nullopt, "mainmenu.ended", false};
  }
  if (!look) return;
  ShowIfPresent(Child("[End Duration]"), look->endDuration);
  ShowIfPresent(Child("[Play Now]"), look->playNow);
  // An empty value, as in the ended state, leaves this node untouched rather than hiding it.
  if (look->timeToEnd) ShowIfPresent(Child("[Time To End]"), *look->timeToEnd);
  ShowIfPresent(Child("[Initializing]"), look->initializing);
  ShowIfPresent(Child("[Closed]"), look->closed);
  WriteIfPresent(Child("[Date Label]"), Localizable::Localize(look->dateKey));
  if (playNowButton) playNowButton->SetColor(look->white ? WHITE : playNowButtonDisabledColor);
}

void TournamentScreenController::OnFrame() {
  Base::OnFrame();
  if (durationToStart > 0 || durationToEnd > 0) {
    // The whole of a long frame: the opening and the closing are the server's.
    const double milliseconds = engine::Time::UnscaledDelta() * 1000.0 + uncountedMilliseconds;
    const int64_t elapsed = TruncateToInt64(milliseconds);
    // The fraction is carried into the next frame. A frame of 16.7 ms with 0.6 carried over counts
    // 17 and keeps 0.3; without this, each such frame would count as 16 and the countdown would
    // lag behind the server.
    uncountedMilliseconds = milliseconds - static_cast<double>(elapsed);
    // The opening reads the closing afresh, from which this frame's time is already gone.
    if (durationToStart > 0) {
      CountDown(durationToStart, elapsed);
    } else {
      CountDown(durationToEnd, elapsed);
    }
  }
  // Written again each frame, so a change of the balance shows while the screen is open.
  WriteWallet();
}

// Takes the duration by reference, so the member itself runs down. With 10 ms left and 17 elapsed
// it reaches -7, and the screen is initialized again instead of a label being written. A duration
// already at 0 does nothing, so this happens once per countdown.
void TournamentScreenController::CountDown(int64_t& duration, int64_t elapsed) {
  if (duration <= 0) return;
  duration -= elapsed;
  if (duration > 0) {
    WriteIfPresent(Child("[End Duration]"), FormatSpan(TimeSpan::FromMilliseconds(static_cast<double>(duration)),
                                                       FORMAT_DAYS, FORMAT_HOURS, FORMAT_MINUTES, FORMAT_SECONDS));
  } else {
    Initialize(option);
  }
}

void TournamentScreenController::WriteWallet() {
  const Handle<Hub> hub = Hub::Current();
  if (hub && hub->Player())
    WriteIfPresent(Child("[Wallet]"), Format("{0:n0}", hub->Player()->GetEventCurrency(option.eventID)));
}

void TournamentScreenController::SetMilestoneCounter(int counter) {
  if (const auto badge = Child("[Btn Rewards]").Get<NotifyCounterViewController>()) badge->Counter = counter;
}

// Remembers the tier for this screen only. The stored one changes when the milestone tab is
// opened, so until then the counter lights again at each filling.
void TournamentScreenController::CheckForTierUpdate(int tier) {
  if (tier == previousTier) return;
  previousTier = tier;
  SetMilestoneCounter(tier);
}

}  // namespace tilehaven::screens
