/*
 * Handles what the player and the graphs can ask of the win screen outside its timed sequence: the
 * title for a fan count, the reveal of the opponents' hands, and the ways out. The reveal sets a
 * flag that a delayed callback clears, and ViewResult heeds it.
 */
#include "match_screens/results/results_screen.h"

#include "core/device/screenshot_controller.h"
#include "core/hub/game_client.h"
#include "engine/graph/graph.h"
#include "match/driver/game_network.h"
#include "match_screens/results/local_standing.h"
#include "match_screens/results/tile_reveal.h"
#include "services/localization/localization_dictionary.h"

namespace tilehaven::match_screens {

using core::GameClient;
using engine::Graph;
using match::GameNetwork;

DEFINE_CLASS(ResultsScreen, "ResultsScreen", FIELD(ShowResultScreenDebugLog), FIELD(IsolateWinnerTile),
             METHOD(PlayAgain), METHOD(GoToMainMenu), METHOD(RequestRevealTiles), METHOD(ShowPrivateRoomResult));

std::string ResultsScreen::GetResultText(int fan) {
  // Below 65 the key names the next multiple of five above the fan: 12 gives Fan<15, 15 gives
  // Fan<20, 64 gives Fan<65. Everything under 10 shares Fan<10.
  const std::string key = fan >= 65 ? "Fan>=65" : Format("Fan<{0}", fan < 10 ? 10 : fan / 5 * 5 + 5);
  return services::LocalizationDictionary::Instance()->Translate(key);
}

void ResultsScreen::RevealTiles() {
  const Shared<model::MatchPlayer> me = GameNetwork::GetMatchPlayerMe();
  if (!me || !me->matchPlayerRevealTiles) return;
  const float seconds = RevealOpponentHands(*GameNetwork::Instance()->match, me->matchPlayerSeat);
  // Until the callback runs, ViewResult does nothing, so the result cannot cover the table before
  // the screenshot is requested.
  isRevealTilesAnimating = true;
  CallAfter(seconds, [this] {
    isRevealTilesAnimating = false;
    GameClient::Current()->ScreenshotController()->TakeAScreenshot("table");
  });
}

void ResultsScreen::PlayAgain() {
  if (!MayPlayAgain()) return;
  ++GameClient::Current()->CurrentSessionMatchCount;
  GameNetwork::Instance()->PromptJoinTable();
}

void ResultsScreen::GoToMainMenu() {
  if (resultScreenAnimationOngoing) return log::Info("Unable to leave screen! Result screen animation is ongoing.");
  ++GameClient::Current()->CurrentSessionMatchCount;
  LeaveResult();
}

void ResultsScreen::ViewResult() {
  if (!isRevealTilesAnimating) Base::ViewResult();
}

void ResultsScreen::ShowPrivateRoomResult() { Graph::Broadcast("SHOW_PRIVATE_ROOM_RESULT"); }

}  // namespace tilehaven::match_screens
