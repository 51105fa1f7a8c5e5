#include "base/run_state.h"
#include "core/player/player_controller.h"
#include "fixtures/game/table_test.h"
#include "match/driver/waiting_screens_port.h"
#include "match/seats/participant_manager.h"
#include "match/steps/game_controller.h"
#include "match/tiles/tile_manager.h"
#include "model/config/config_lobby.h"
#include "model/config/game_config.h"
#include "model/config/lobby.h"
#include "model/match/request_match_action.h"
#include "model/match/response_match_action.h"
#include "model/match/table.h"
#include "model/player/player.h"
#include "ui/dialogs/notification_screen.h"

namespace tilehaven::match {
namespace {

using enum OptionContainer;
using model::Wind;
using standin::Fate;
using standin::Message;
using standin::TilesNamed;
using testing::ElementsAre;
using testing::IsEmpty;

// Fourteen tiles, four triplets and a pair of WEST: a complete hand, so the match can be won
// without a draw.
const standin::Deal INSTANT_WIN = {
    .wall = TilesNamed("EAST EAST EAST RED RED RED GREEN GREEN GREEN NORTH NORTH NORTH WEST WEST"), .wind = Wind::EAST};

// The id is what the fixture later finds in sent, so prompts within a test need distinct ones.
Shared<model::MatchActionPrompt> Prompt(std::string id, std::string action, std::string criteria = {},
                                        std::string_view tiles = {}) {
  const auto prompt = model::MatchActionPrompt::Create();
  prompt->promptID = id;
  prompt->promptAction = action;
  prompt->promptMeldCriteria = criteria;
  prompt->promptTiles = standin::Records(TilesNamed(tiles));
  return prompt;
}

class MatchDriver : public test::TableTest {
 public:
  MatchDriver() {
    link.onMessage = [this](const Message& message) {
      if (const auto choice = message.As<model::request::RequestMatchAction>()) sent.push_back(choice->requestPromptID);
      if (message.As<model::request::RequestJoinTable>()) ++joins;
      return Fate::Deliver;
    };
  }

  void WinAtOnce() {
    // Set before joining, since the deal offers the win at once.
    player.habits = {.win = 1, .letTimeRunOut = 0};
    Join(Mode::Normal, INSTANT_WIN);
    PlayToEnd();
  }
  void PlayAgain(int chipBoost = 0) { Driver()->OnPlayAgainPressed(chipBoost, 0, Hear("sent"), Hear("refused")); }

  std::vector<std::string> sent;
  int joins = 0;
};

TEST_F(MatchDriver, OptionsStandForTheirPrompts) {
  SitDown(Mode::Normal, INSTANT_WIN);
  const auto me = GameNetwork::GetMatchPlayerMe();
  me->matchPlayerActionPrompts = {
      {"MELD",
       {Prompt("plain", "MELD", "CHOW", "DOT1 DOT2 DOT3"), Prompt("joker", "MELD", "CHOW", "DOT1 JOKER DOT3"),
        Prompt("higher", "MELD", "CHOW", "DOT2 DOT3 DOT4"), Prompt("eye", "MELD", "EYE"),
        Prompt("kong", "MELD", "PONGKONG", "RED"), Prompt("exceeded", "MELD", "WINEXCEEDED"),
        Prompt("pass", "CANCEL")}},
      {"DELAYWIN", {Prompt("delay", "DELAYWIN")}}};
  // Seven prompts stand under MELD but six options come out: the eye prompt gives none, and
  // neither does DELAYWIN. A JOKER among its tiles turns a Chow into ChowFei.
  EXPECT_THAT(GameNetwork::GetAvailableOptions(me), ElementsAre(Chow, ChowFei, Chow, Kong, HuExceeded, Pass));

  // Two chows need a further choice, and there is no win to send.
  for (const OptionContainer option : {Chow, ChowFei, Kong, HuExceeded, Hu, DelayWin, Pass})
    Driver()->OptionClicked(option);
  RunSeconds(0.5);
  // Seven options are clicked and four are sent. HuExceeded is on offer but sends nothing, while
  // DelayWin is not listed and is sent all the same.
  EXPECT_THAT(sent, ElementsAre("joker", "kong", "delay", "pass"));
}

// A server may put a null among a player's prompts: it offers nothing, and the prompt beside it is still taken.
TEST_F(MatchDriver, ANullAmongThePromptsIsPassedOver) {
  SitDown(Mode::Normal, INSTANT_WIN);
  const auto me = GameNetwork::GetMatchPlayerMe();
  me->matchPlayerActionPrompts = {{"DISCARD", {nullptr, Prompt("discard", "DISCARD")}}};
  Driver()->DiscardTile(Seat(0)->HandRow->TileList.front());
  RunSeconds(0.5);
  EXPECT_THAT(sent, ElementsAre("discard"));
}

TEST_F(MatchDriver, ChoicesThatAreNotOnOfferAreNotSent) {
  SitDown(Mode::Normal, INSTANT_WIN);
  Driver()->DiscardTile(Seat(0)->HandRow->TileList.front());
  EXPECT_TRUE(test::TakeError("Unable to find discard prompt"));
  // This tile is in another seat's hand, so the error is about the tile and not the prompt.
  Driver()->DiscardTile(Seat(1)->HandRow->TileList.front());
  EXPECT_TRUE(test::TakeError("Unable to find clientTile"));
  Driver()->LockTileSwapSelection();
  EXPECT_TRUE(test::TakeError("Unable to find tile swap prompt!"));
  RunSeconds(0.5);
  EXPECT_THAT(sent, IsEmpty());
}

TEST_F(MatchDriver, TheLastSeatWithADateSetsTheDeadline) {
  SitDown();
  const DateTime now = platform.Clock().Now();
  const auto seats = Driver()->match->matchPlayers.Values();
  // Measures from the same clock the deadline is set by. The exact comparisons need that clock to
  // stand still, so no frame may run between them.
  const auto secondsLeft = [&](bool gameStart = false) {
    Driver()->UpdateNextExpectedResponseTime(gameStart, false);
    return (Driver()->nextExpectedResponseTime.value() - platform.Clock().SinceStart()).TotalSeconds();
  };
  for (const auto& seat : seats) seat->ClearAllPrompts();
  // With no dates and no prompts a fixed span holds, 15 seconds at the start of a game and 10
  // later; each result carries 3 more.
  EXPECT_EQ(secondsLeft(true), 15 + 3);
  EXPECT_EQ(secondsLeft(), 10 + 3);

  seats[0]->matchPlayerTimeoutDate = now.AddSeconds(40);
  seats[1]->matchPlayerMaxDiscardTimeoutDate = now.AddSeconds(5);
  // Seat 2's date has passed and is not taken, and seat 0's 40 gives way to the 5 of seat 1.
  seats[2]->matchPlayerTimeoutDate = now.AddSeconds(-1);
  EXPECT_EQ(secondsLeft(), 5 + 3);

  // A revive counts from the last step; once it has run out, the deadline stays as it was.
  for (const auto& seat : seats) seat->ClearAllPrompts();
  seats[0]->matchPlayerActionPrompts["REVIVE"] = {Prompt("revive", "REVIVE")};
  // A copy of the shared pointer, so changing last below changes the step in the match as well.
  const auto last = Driver()->match->matchActions.emplace_back(model::response::ResponseMatchAction::Create());
  last->responseServerTime = now.AddSeconds(-1);
  // The revive lasts 20 seconds from the last step, of which one has gone.
  EXPECT_EQ(secondsLeft(), 19 + 3);
  last->responseServerTime = now.AddSeconds(-60);
  EXPECT_EQ(secondsLeft(), 19 + 3);
  // A snapshot keeps none: the step that settles the revive is due at once.
  Driver()->nextExpectedResponseTime.reset();
  EXPECT_EQ(secondsLeft(), 0 + 3);
}

TEST_F(MatchDriver, TheChecksIgnoreTheOrderOfARowButNotOfAMeld) {
  SitDown(Mode::Normal, INSTANT_WIN);
  const Handle<GameController> controller = GameController::Instance();
  const auto me = GameNetwork::GetMatchPlayerMe();
  // Only the model gets the meld, so the table lacks it until the resynchronisation lays it out.
  me->matchPlayerMelds.push_back(
      MakeShared<model::MatchMeld>(0, model::MeldCriteria::CHOW, standin::Records(TilesNamed("DOT1 DOT2 DOT3"))));
  EXPECT_FALSE(controller->RunFullCheck());
  EXPECT_TRUE(test::TakeError("Meld COUNT does not match"));

  controller->StartRoutine(controller->ResyncMatch(Driver()->match->matchPlayers, -1, nullptr, -1, 40, 1));
  std::ranges::reverse(me->matchPlayerInhand);
  EXPECT_TRUE(controller->RunFullCheck());
  // The model's meld now begins with DOT3 where the table has DOT1. The extra tile gives seat 2
  // fourteen against the server's 13, and both errors come from one check, which does not stop at
  // the first.
  std::ranges::reverse(me->matchPlayerMelds[0]->meldTiles);
  TileManager::Instance()->SpawnTile(Seat(2)->HandRow, 0);
  EXPECT_FALSE(controller->RunFullCheck());
  EXPECT_TRUE(test::TakeError("Expected [0] DOT31 Found DOT11"));
  EXPECT_TRUE(test::TakeError("OPPONENT CLIENT SEAT 2 HANDROW COUNT FAILED, Serv: 13 Phys: 14"));
}

TEST_F(MatchDriver, PlayingAgainStartsANewMatchAtTheSameTable) {
  WinAtOnce();
  const std::string firstMatch = Driver()->match->_id;
  // As a resynchronisation leaves it that never got its match.
  Driver()->SetResyncOngoing();
  PlayAgain();
  // The second press comes while the first is under way and is refused.
  PlayAgain();
  EXPECT_THAT(heard, ElementsAre("sent", "refused"));
  PlayUntil([&] { return Driver()->match->_id != firstMatch && Driver()->match->matchActions.size() > 3; }, 120);
  // Still the join of WinAtOnce: the new match needs none.
  EXPECT_EQ(joins, 1);
}

TEST_F(MatchDriver, PlayingAgainAtATableThatIsGoneJoinsAnother) {
  WinAtOnce();
  const std::string firstMatch = Driver()->match->_id;
  // The server knows no such table, so the driver has to join afresh, the second join in all.
  Driver()->table->_id = "gone";
  PlayAgain();
  EXPECT_TRUE(RunUntil([&] { return Driver()->match->_id != firstMatch; }));
  EXPECT_EQ(joins, 2);
}

TEST_F(MatchDriver, PlayingAgainNeedsGemsAndStamina) {
  link.server.Setup().newPlayer->playerGems = 0;
  WinAtOnce();
  Driver()->lobby->lobbyChipBoostGemCosts[50] = 1'000;
  PlayAgain(50);
  WaitFor<ui::NotificationScreenController>()->CloseImmediately();
  Driver()->lobby->lobbyStaminaCost = 1'000;
  PlayAgain();
  WaitFor<ui::NotificationScreenController>();
  EXPECT_THAT(heard, ElementsAre("refused", "refused"));
  EXPECT_FALSE(Driver()->playAgainCache);
}

// A configuration that leaves out the tokens spent per use means the default of 100, and fewer tokens pay for nothing.
TEST_F(MatchDriver, PlayingAgainWithoutTheTokensPerUseSpendsTheDefault) {
  link.server.Setup().newPlayer->playerGems = 0;
  WinAtOnce();
  Driver()->lobby->lobbyChipBoostGemCosts[50] = 1'000;
  Driver()->lobby->lobbyTileSwapGemCosts[2] = 1'000;
  Driver()->gameConfig->configLobby->configChipBoostTokensPerUse = 0;
  Driver()->gameConfig->configLobby->configTileSwapTokensPerUse = 0;
  model::Player& record = *hub->Player()->Model();
  // One short of the 100 a use costs; with no gems either, both presses are refused.
  record.playerChipBoostToken = record.playerTileSwapToken = 99;
  PlayAgain(50);
  WaitFor<ui::NotificationScreenController>()->CloseImmediately();
  Driver()->OnPlayAgainPressed(0, 2, Hear("sent"), Hear("refused"));
  WaitFor<ui::NotificationScreenController>()->CloseImmediately();
  EXPECT_THAT(heard, ElementsAre("refused", "refused"));

  record.playerChipBoostToken = record.playerTileSwapToken = 100;
  // Exactly 100 of each pays for both at once, so no gems are needed.
  Driver()->OnPlayAgainPressed(50, 2, Hear("sent"), Hear("refused"));
  EXPECT_THAT(heard, ElementsAre("refused", "refused", "sent"));
}

TEST_F(MatchDriver, ARefusedJoinLeadsToTheMenu) {
  struct Screens : WaitingScreensPort {
    void CloseAll() override { closed = true; }
    bool closed = false;
  };
  const auto screens = std::make_shared<Screens>();
  SitDown();
  Provide<WaitingScreensPort>(screens);
  test::AllowErrors("Main Scene");
  // Handed to the driver directly, as if the server had refused the join.
  Driver()->ProcessResponseJoinTable(model::response::Create<model::response::ResponseJoinTable>("ERR_LOCK_FAILED"));
  person.ClickWhenReady("[Ok btn]");
  EXPECT_TRUE(test::Logged("Redirecting to main menu."));
  EXPECT_TRUE(screens->closed);
}

}  // namespace
}  // namespace tilehaven::match
