// Flows that the shipped graphs lead through, walked as a player would, on the virtual clock.
#include "app/lost_end.h"
#include "core/hub/game_client.h"
#include "core/hub/hub.h"
#include "match/driver/game_network.h"
#include "model/config/config_event.h"
#include "model/config/config_lobby.h"
#include "model/config/game_config.h"
#include "model/messages/match_messages.h"
#include "sim/player/game.h"
#include "sim/player/script.h"
#include "support/log_watch.h"
#include "support/temp_folder.h"

namespace tilehaven::app {
namespace {

class ShippedFlows : public testing::Test {
 protected:
  void Run(std::string_view script) { sim::RunScript(game, script, shots.Path()); }

  // The frenzy of the bloodbath tournament begins that many seconds from now, with its own prices.
  static void FrenzyIn(double seconds) {
    const Handle<core::Hub> hub = core::Hub::Current();
    const DateTime now = hub->GetServerTime();
    const auto event = hub->GameConfig()->configEvent->configEvents.At("TOURNAMENT_BLOODBATH");
    const int64_t toClose = event->GetNextEventDateRange(now)->GetMillisToClose(now);
    model::Lobby& lobby = *hub->GameConfig()->configLobby->configLobbyMap.At("TOURNAMENT_BLOODBATH").At(1);
    lobby.lobbyFrenzyMillisBeforeClose = toClose - static_cast<int64_t>(seconds * 1000);
    lobby.lobbyFrenzyChipBoostGemCosts = {{20, 0}, {50, 5}, {300, 40}};
  }

  // Plays the match that has begun, dropping its end and then the link, so that only the state asked for after the
  // reconnection tells of the end.
  void LoseTheEndWithTheLink() { ASSERT_TRUE(sim::LoseTheEndWithTheLink(game)); }

  const test::TempFolder shots;
  sim::Game game;
};

// A bloodbath room of two rounds, filled with bots and waiting for the player to be ready.
TEST_F(ShippedFlows, ABloodbathRoomShowsItsScoresByItselfAndAgainOnItsButton) {
  Run(R"(login
click [Private Room]
wait [Create Room]
click [Create Room]
wait Private Room Create Screen/[Create Room]
seconds 1
)");
  const auto modes = game.person.FindVisible("[Mode Container]");
  ASSERT_TRUE(modes);
  game.person.Click(modes->ChildAt(1));
  Run(R"(click Private Room Create Screen/[Create Room]
wait [Add Bot Btn]
seconds 2
click [Add Bot Btn]
seconds 1
deal RED RED RED GREEN GREEN GREEN WHITE WHITE WHITE EAST EAST EAST SOUTH SOUTH
click [Ready Btn]
finish
wait Private Room Results
key escape
gone Private Room Results
click [Result Btn]
wait Private Room Results
key escape
gone Private Room Results
click [Exit Btn]
wait [Ready Btn]
)");
}

// The chip boost closes itself as the frenzy begins, to be offered again with the frenzy's prices; only a No leaves.
TEST_F(ShippedFlows, TheFrenzyOffersTheChipBoostAgainWithItsPrices) {
  Run("login");
  FrenzyIn(4);
  Run(R"(click Bloodbath Button
click Tournament Lobby/[Btn Maingame]
wait Chip Boost Screen/[Play Btn]
seconds 5
wait [Winboost Rush]
key escape
gone Chip Boost Screen
wait Tournament Lobby/[Btn Maingame]
)");

  // And after a match, on the way to the next.
  Run(R"(deal RED RED RED GREEN GREEN GREEN WHITE WHITE WHITE EAST EAST EAST SOUTH SOUTH
click Tournament Lobby/[Btn Maingame]
click Chip Boost Screen/[Play Btn]
finish
)");
  FrenzyIn(4);
  Run(R"(click [Play Again Btn]
wait Chip Boost Screen/[Play Btn]
seconds 5
wait [Winboost Rush]
click Chip Boost Screen/[Close Btn]
gone Chip Boost Screen
wait [Exit Btn]
)");
}

// A later server may name a lobby's type that this client does not know, and which it cannot ask for: the join is
// told as a lobby that has closed, and leads back to the menu instead of to a table that never comes.
TEST_F(ShippedFlows, AJoinToALobbyOfAnUnknownTypeIsToldAndLeadsBack) {
  // The boosts are offered, of a lobby that the screen cannot find either.
  test::AllowErrors("ChipBoostScreen: there is no lobby");
  Run("login");
  const auto config = core::Hub::Current()->GameConfig()->configLobby;
  config->configLobbyMap.At("TOURNAMENT_BLOODBATH").At(1)->lobbyType = "TOURNAMENT_BLOODBATH_LATER";
  Run(R"(click Bloodbath Button
click Chip Boost Screen/[Play Btn]
expect Confirm Screen/[Message] = This hall is no longer open.
expect Confirm Screen/[Title] = Something Went Wrong
gone Chip Boost Screen
shot unknown_lobby.png
key escape
gone Confirm Screen
click Bloodbath Button
click Chip Boost Screen/[Play Btn]
wait Confirm Screen/[Ok btn]
click Confirm Screen/[Ok btn]
gone Confirm Screen
seconds 10
click Bloodbath Button
wait Chip Boost Screen/[Play Btn]
)");
  EXPECT_EQ(game.OpenScreens().back(), "Chip Boost Screen");
  EXPECT_FALSE(core::GameClient::Current()->CachedRequestJoinTable());
  EXPECT_FALSE(match::GameNetwork::KnownInstance());
}

// The player leaves the exam's screen while its start is on the way: the map is drawn again only after the answer.
TEST_F(ShippedFlows, TheMapFollowsAnExamStartThatIsAnsweredAfterItsScreenHasGone) {
  Run(R"(player "playerRank": 103, "playerRating": 100
login
click [Ok btn]
click Normal Button
click [Enter Btn]
wait [Enter btn]
server delays PromotionalExam
click [Enter btn]
key escape
gone [Enter btn]
server up
seconds 5
click [Gate Icon]
expect [Error] = Finish your exam first
)");
}

// The chip boost of a play again, closed, leaves the player at the result that the snapshot brought.
TEST_F(ShippedFlows, AnEndThatASnapshotBringsIsAResultToComeBackTo) {
  Run(R"(login
deal RED RED RED GREEN GREEN GREEN WHITE WHITE WHITE EAST EAST EAST SOUTH SOUTH
click [Quick Play Btn]
click [Play Btn]
)");
  LoseTheEndWithTheLink();
  Run(R"(wait Play Again Btn
seconds 3
click Play Again Btn
wait Chip Boost Screen/[Play Btn]
click Chip Boost Screen/[Close Btn]
gone Chip Boost Screen
seconds 3
wait Play Again Btn
click Main Menu Btn
wait [Quick Play Btn]
)");
}

// Opened again to show a new avatar, the profile still closes on Escape.
TEST_F(ShippedFlows, TheProfileClosesOnEscapeAfterANewAvatar) {
  Run(R"(login
click Main Menu Header Screen/[Player Avatar]
wait [Stats Container]
click [Avatars Btn]
click tiger
seconds 2
key escape
gone Player Profile Screen
wait [Quick Play Btn]
)");
}

// A client killed while its room waits for the first round comes back to the room, and plays that round there.
TEST_F(ShippedFlows, ARestartBeforeARoomsFirstRoundLeadsBackToTheRoom) {
  Run(R"(login
click [Private Room]
wait [Create Room]
click [Create Room]
wait Private Room Create Screen/[Create Room]
click Private Room Create Screen/[Create Room]
wait [Add Bot Btn]
seconds 2
click [Add Bot Btn]
seconds 1
restart
wait Private Room Waiting/[Ready Btn]
expect [Round Label] = Round 1/2
seconds 2
click [Ready Btn]
finish
)");
}

// A day of the qualifiers is played at a table of the tournament that they lead to.
TEST_F(ShippedFlows, APreEventsPlayReachesATableOfItsTournament) {
  Run(R"(setup pre-event
login
click Pre Event Button
wait Pre Event Screen/[Play Btn]
seconds 1
click Pre Event Screen/[Play Btn]
wait Chip Boost Screen/[Play Btn]
deal RED RED RED GREEN GREEN GREEN WHITE WHITE WHITE EAST EAST EAST SOUTH SOUTH
click Chip Boost Screen/[Play Btn]
finish
wait BB Results Screen/[Exit Btn]
)");
}

}  // namespace
}  // namespace tilehaven::app
