// The table driver's hand-over to the result screens.
#include <algorithm>

#include "base/run_state_fwd.h"
#include "core/hub/game_client.h"
#include "core/player/player_controller.h"
#include "engine/graph/graph.h"
#include "match/driver/game_network.h"
#include "match/hud/match_animations.h"
#include "match/hud/table_ui.h"
#include "match/steps/game_controller.h"
#include "match/steps/match_end_screens.h"
#include "match/steps/step_helpers.h"
#include "model/player/player.h"
#include "model/player/player_match_stats.h"
#include "platform/preferences.h"
#include "services/analytics/firebase_service.h"
#include "services/sound/audio_system.h"
#include "ui/effects/number_roller.h"

namespace tilehaven::match {

using engine::Routine;

namespace {

// The claimed discard, or else the winner's last draw.
Shared<model::Tile> WinningTile(const model::Match& match) {
  const model::MatchActionPrompt& win = *match.matchWinPrompt;
  if (win.promptDiscardTile) return win.promptDiscardTile;
  // Searched from the newest step backwards, so the first hit is the latest draw. After draws by
  // seats 1, 2 and 1, a win by seat 1 gives the tile of the third step.
  const auto draw = std::find_if(match.matchActions.rbegin(), match.matchActions.rend(), [&](const auto& step) {
    return step->responseDrawtilePlayerSeat == win.promptPlayerSeat;
  });
  // Null when the steps hold no draw by the winner, and ShowWin passes that on to the screen.
  return draw == match.matchActions.rend() ? nullptr : (*draw)->responseDrawtileDrawnTile;
}

// Activated, or else logged as missing.
template <class Results>
Results& FindResults() {
  const Handle<engine::Component> screen = FindByClassName(Results::CLASS_NAME);
  // The result classes are interfaces beside the component class, so this casts across. It gives
  // null both when no screen was found and when the one found does not implement the interface.
  const auto results = dynamic_cast<Results*>(screen.Get());
  if (!results) throw Error(Format("MISSING SINGLETON: {0}", Results::CLASS_NAME));
  // The lookup also returns inactive screens, and GameController::Reset leaves them inactive, so
  // the object is switched on before its animation is started.
  screen->Owner().SetActive(true);
  return *results;
}

Routine ShowWin(Shared<model::Match> match, Shared<model::Lobby> lobby) {
  const int winner = match->matchWinPrompt->promptPlayerSeat;
  // The counter is raised by each kong payout and can be ahead of the record. The larger number is
  // shown: a counter heading for 5 beats a record of 4.
  const int shownMultiplier = TruncateToInt(match::TableUI::Instance()->MatchMultiplier->DesiredNumber);
  co_await FindResults<WinResults>().MatchEnded_Animation(
      match->matchWinPrompt, WinningTile(*match), match->matchPlayers.At(winner), match->GetNextPlayer(winner),
      match->GetPreviousPlayer(winner), std::max(match->matchKongMultiplier, shownMultiplier), lobby);
}

// The overlay is optional. With or without it the exit button is hidden and the event is sent, but
// only after an overlay that does exist has finished.
Routine ShowBloodBathFinish() {
  const std::string overlay = "Bloodbath Finished Anim";
  if (match::MatchAnimations::Instance()->HasAnim(overlay)) co_await PlayOverlay(overlay);
  MySeatView()->HideBloodbathExitBtn();
  engine::Graph::Broadcast("BLOODBATH_MATCH_END");
}

// There is no winner to count from, so the next and previous players are those beside the local
// seat.
Routine ShowDraw(Shared<model::Match> match, Shared<model::Lobby> lobby, int mySeat) {
  services::AudioSystem::PlayVoice("GameDraw", VOICE_VOLUME);
  co_await FindResults<DrawResults>().MatchEnded_Animation(match->matchPlayers.At(mySeat), match->GetNextPlayer(mySeat),
                                                           match->GetPreviousPlayer(mySeat), match->matchKongMultiplier,
                                                           lobby);
}

void ReportFifthMatch() {
  const Handle<core::GameClient> client = core::GameClient::Current();
  if (!client || !client->Player()) return;
  const Shared<model::PlayerMatchStats> stats = client->Player()->Model()->playerNormalMatchStats;
  // Tests for equality, so the event is sent at a count of 5 and not at 4 or 6.
  if (stats && stats->matchesPlayed == 5) services::FirebaseService::LogEvent("player_finished_5_matches");
}

}  // namespace

Routine GameController::MatchEnded(Shared<model::Match> match, Shared<model::Lobby> lobby) {
  const Shared<model::MatchActionPrompt> win = match->matchWinPrompt;
  DebugLog("GameController.MatchEnded: {0}",
           win ? Format("winnerSeat[{0}] loserSeat[{1}]", win->promptPlayerSeat, win->promptDiscarderSeat) : "draw");
  co_await engine::Seconds(2.5);

  const int mySeat = gameNetwork->MyServerSeatID;
  // A win prompt takes precedence, even in a bloodbath match. The bloodbath finish is for a match
  // that ends without one, and the draw screen is for what remains.
  if (win) {
    co_await StartRoutine(ShowWin(match, lobby));
  } else if (match->matchBloodBath) {
    co_await StartRoutine(ShowBloodBathFinish());
  } else {
    co_await StartRoutine(ShowDraw(match, lobby, mySeat));
  }

  // Runs once the awaited screen routine has ended.
  ReportFifthMatch();
  const bool iWon = win && win->promptPlayerSeat == mySeat;
  // Written after each outcome, so that an earlier win's value does not linger. A local win of 8
  // fans stores 8, while a draw, a bloodbath finish or another seat's win stores 0.
  Use<platform::Preferences>().SetInt("player.cachedFans", iWon ? win->promptTotalFan : 0);
}

}  // namespace tilehaven::match
