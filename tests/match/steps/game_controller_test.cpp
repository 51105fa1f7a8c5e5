/*
 * Checks the routines that play the steps of a match on the table: payouts, melds, prompts, timer
 * bars, wins and rebuilds. A test first sits the local player down with a known wall and waits for
 * the prompt, so that the opening deal is over. It then either clicks an option and lets the match
 * play on, or hands a record it has built to a single controller routine through Run. Effects are
 * read from the scene and the seats, and routines that meet bad data must log it and still end.
 */
#include "match/steps/game_controller.h"

#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/text/label_3d.h"
#include "fixtures/game/table_test.h"
#include "match/hud/exceeded_tiles_ui.h"
#include "match/hud/meld_choices_ui.h"
#include "match/hud/player_actions_ui.h"
#include "match/hud/table_ui.h"
#include "match/indicators/bonus_fan.h"
#include "match/indicators/thinking_tiles.h"
#include "match/indicators/timer_bar.h"
#include "match/indicators/turn_indicator.h"
#include "match/input/discard_tile_handler.h"
#include "match/steps/step_helpers.h"
#include "match/tiles/meld.h"
#include "match/tiles/tile_manager.h"
#include "platform/preferences.h"

namespace tilehaven::match {
namespace {

using model::MeldCriteria;
using test::TakeError;
using testing::UnorderedElementsAre;

// East holds a kong, whose replacement brings the two animals of a bite.
constexpr std::string_view KONG_THEN_BITE =
    "DOT1 DOT1 DOT1 DOT1 DOT3 DOT5 DOT7 DOT9 EAST SOUTH WEST NORTH RED GREEN "
    "DOT2 DOT2 DOT4 DOT4 DOT6 DOT6 DOT8 DOT8 EAST SOUTH WEST NORTH WHITE "
    "DOT2 DOT3 DOT4 DOT5 DOT6 DOT7 DOT8 DOT9 EAST SOUTH WEST NORTH RED "
    "ANIMAL ANIMAL DOT9";

// Four triplets and a pair, 14 tiles in all, so East can win at the first prompt without drawing.
constexpr std::string_view WINNING_HAND = "RED RED RED WEST WEST WEST NORTH NORTH NORTH GREEN GREEN GREEN SOUTH SOUTH";

class GameControllerTest : public test::TableTest {
 public:
  // Needed before Controller() is used by a test that runs single routines, since those work on
  // the seats and panels of a running table.
  void SitDownAsEast() {
    SitDown(Mode::Normal, {.wall = standin::TilesNamed(KONG_THEN_BITE), .wind = model::Wind::EAST, .seat = 0});
    WaitForPrompt();
  }

  static GameController& Controller() { return *GameController::Instance(); }

  // Waiting for the end is itself a check: a routine that hangs fails here at the limit of 10. The
  // failed ASSERT returns from Run only, and the test carries on.
  void Run(engine::Routine routine) {
    const engine::RoutineHandle running = Controller().StartRoutine(std::move(routine));
    ASSERT_TRUE(RunUntil([&] { return !running.IsRunning(); }, 10));
  }

  // The figures that float over the seats.
  std::vector<std::string> Payouts() {
    std::vector<std::string> texts;
    // Searches the whole scene and promises no order, so callers compare without one.
    for (const auto& label : world.FindAll<engine::Label3D>()) {
      if (label->Owner().Name().starts_with("FlyingRewardPayout")) texts.push_back(label->Text());
    }
    return texts;
  }

  // Deadlines count from the server's clock, as the bars are given server dates.
  DateTime In(double seconds) { return hub->GetServerTime().AddSeconds(seconds); }
};

TEST_F(GameControllerTest, AKongAndThenABiteArePaidOneAfterTheOther) {
  SitDownAsEast();
  // Held by reference to follow the live lock, which is read again once the bite is over.
  const ui::SpinLock& payout = TableUI::Instance()->WaitForPlayerPayoutAnimation;
  person.Click("OptionContainer/Kong");

  ASSERT_TRUE(RunUntil([&] { return Payouts().size() == 3; }));
  const int64_t gain = Driver()->match->matchKongs.at(0)->kongPayouts.At(0);
  // The two other seats pay half each: a gain of 100 would show as +100, -50 and -50.
  EXPECT_THAT(Payouts(), UnorderedElementsAre("+" + ToText(gain), ToText(-gain / 2), ToText(-gain / 2)));
  EXPECT_TRUE(payout.KeepWaiting());
  EXPECT_EQ(Seat(0)->MeldRowGroup->MeldList.at(0)->TileList.size(), 4);
  // The animals must not be laid out before the kong is paid, although they come with its
  // replacement tile.
  EXPECT_TRUE(Seat(0)->BonusRow->TileList.empty());
  RunSeconds(0.4);
  Screenshot("kong_payout");

  ASSERT_TRUE(RunUntil([&] { return bool(world.Find("anim_Bite")); }));
  EXPECT_EQ(Seat(0)->BonusRow->TileList.size(), 2);
  RunSeconds(0.6);
  Screenshot("bite");

  WaitForPrompt();
  EXPECT_FALSE(payout.KeepWaiting());
  EXPECT_EQ(Seat(0)->BonusFan->Label->Text(), "2");
  EXPECT_EQ(TableUI::Instance()->MatchMultiplier->DesiredNumber, 3);
  // A smaller multiplier that arrives later must not pull the display back from 3.
  Controller().UpdateKongMultiplier(2);
  EXPECT_EQ(TableUI::Instance()->MatchMultiplier->DesiredNumber, 3);
}

TEST_F(GameControllerTest, APayoutWithAnUnknownSeatNeverHoldsTheTable) {
  SitDownAsEast();
  // Looking up seat 7 logs errors of its own; the messages checked below are the ones from the
  // payout.
  test::AllowErrors("Cannot find participant");
  const auto kong = MakeShared<model::MatchKong>();
  kong->kongPlayerSeat = 7;
  Run(Controller().AnimateKongPayouts(kong, false));
  EXPECT_TRUE(TakeError("No kong payout recipient"));
  // Ending early must also release the lock, or later steps would wait on it.
  EXPECT_FALSE(TableUI::Instance()->WaitForPlayerPayoutAnimation.KeepWaiting());

  kong->kongPlayerSeat = 1;
  // The winner's figure is the sum of what the others pay, 30 + 20 = 50, and not the 999 in its
  // own entry. Seat 7 has no place to show its -30, yet the amount still counts.
  kong->kongPayouts = {{1, 999}, {7, -30}, {2, -20}};
  Run(Controller().AnimateKongPayouts(kong, false));
  EXPECT_TRUE(TakeError("No kong payout source"));
  EXPECT_THAT(Payouts(), UnorderedElementsAre("-20", "+50"));
}

TEST_F(GameControllerTest, StepsThatNameWhatTheTableLacksAreLoggedAndEnd) {
  SitDownAsEast();
  // No seat holds a meld with id 2 yet, neither East nor seat 1.
  const auto meld = MakeShared<model::MatchMeld>(2, MeldCriteria::PONGKONG, model::TileList{});
  Run(Controller().MyTurn_FlyBack(meld, nullptr));
  EXPECT_TRUE(TakeError("Cannot find Meld ID 2"));
  Run(Controller().OpponentTurn_Meld(1, meld, -1, nullptr, {}, nullptr, nullptr));
  EXPECT_TRUE(TakeError("CANNOT FIND MELD"));
  EXPECT_TRUE(Seat(1)->MeldRowGroup->MeldList.empty());

  // East's 14 tiles include no WHITE, so nothing may leave the hand or be in flight.
  Run(Controller().MyTurn_DiscardTile(standin::Record(standin::TilesNamed("WHITE").at(0)), 0, 0));
  EXPECT_EQ(Seat(0)->HandRow->TileList.size(), 14);
  EXPECT_FALSE(DiscardTileHandler::Instance()->FlyingTile);
}

TEST_F(GameControllerTest, TheEndOfASwapWaitsOnlyForTheSeatsThatItNames) {
  SitDownAsEast();
  // Nobody is named, so the routine has to end at once. Next, seat 1 is named with an empty
  // record, and it may not be left waiting for a deal.
  Run(Controller().FinalizeTileSwap({}, {}));
  Run(Controller().FinalizeTileSwap({{1, MakeShared<model::response::ResponseMatchAction::FinalizeTileSwap>()}}, {}));
  EXPECT_FALSE(Seat(1)->WaitForDealingToFinish);
}

TEST_F(GameControllerTest, TheLocalBarRestartsOnlyForANewDeadlineAndEndsDiscarding) {
  SitDownAsEast();
  const Handle<TimerBar3D> bar = Seat(0)->TimerBar;
  ASSERT_TRUE(bar->IsLive());

  const DateTime deadline = In(2);
  // A negative maximum gives way to the time that is left, about 2 seconds.
  Run(Controller().ShowPlayerTimerBar(deadline, -0.001f));
  EXPECT_NEAR(bar->Duration, 2, 0.1);
  // The same deadline with a maximum of 30 must not restart the bar, and neither may the past
  // deadline that follows.
  Run(Controller().ShowPlayerTimerBar(deadline, 30));
  Run(Controller().ShowPlayerTimerBar(In(-1), 30));
  EXPECT_NEAR(bar->Duration, 2, 0.1);

  // Switched on by hand so that the end of the bar can be seen to switch it off.
  DiscardTileHandler::Instance()->SetAllowDiscarding(true);
  RunSeconds(2.2);
  EXPECT_FALSE(bar->Owner().IsActive());
  EXPECT_FALSE(DiscardTileHandler::Instance()->AcceptClicks);
}

TEST_F(GameControllerTest, AnOpponentsBarKeepsRunningUntilThereIsNoDeadline) {
  SitDownAsEast();
  const Handle<TimerBar3D> bar = Seat(1)->TimerBar;
  const auto opponent = MakeShared<model::MatchPlayer>();
  opponent->matchPlayerSeat = 1;
  // The record is shared with the test, which changes its deadline between the calls.
  const auto show = [&] { Run(Controller().ShowOpponentsTimerBar({opponent}, 20, 8, 15, false)); };

  opponent->matchPlayerMaxDiscardTimeoutDate = In(5);
  show();
  // The length of the bar comes from the first limit, 20, but the label shows the 5 seconds that
  // remain.
  EXPECT_EQ(bar->Duration, 20);
  EXPECT_EQ(bar->TextDisplay->Text(), "5");
  EXPECT_TRUE(Seat(1)->ThinkingTiles->IsEnabled());

  // A player who has timed out is due the shorter limit of 8, but a bar that is already running
  // keeps its 20.
  opponent->matchPlayerTimedout = true;
  opponent->matchPlayerMaxDiscardTimeoutDate = In(7);
  show();
  EXPECT_EQ(bar->Duration, 20);

  // A deadline in the past ends the bar, so that the next one starts afresh and takes the 8.
  opponent->matchPlayerMaxDiscardTimeoutDate = In(-1);
  show();
  EXPECT_FALSE(bar->Owner().IsActive());
  EXPECT_FALSE(Seat(1)->ThinkingTiles->IsEnabled());

  opponent->matchPlayerMaxDiscardTimeoutDate = In(7);
  show();
  EXPECT_EQ(bar->Duration, 8);
}

TEST_F(GameControllerTest, TheSecondRowOfChoicesOpensForTheFifthAndEveryPanelGoesWithTheNextStep) {
  SitDownAsEast();
  const engine::SceneObject& choices = match::MeldChoicesUI::Instance()->Owner();
  const engine::SceneObject& exceeded = match::ExceededTilesUI::Instance()->Owner();
  // Four choices fit in the top row; the fifth is the first to need the bottom one.
  for (const size_t count : {4, 5}) {
    Run(Controller().MeldPrompt(model::PromptList(count, model::MatchActionPrompt::Create())));
    EXPECT_TRUE(choices.FindDescendant("TopRow")->IsActiveInScene());
    EXPECT_EQ(choices.FindDescendant("BottomRow")->IsActiveInScene(), count == 5);
  }
  Run(Controller().OptionPrompt({OptionContainer::Pass}, {"RED", "GREEN", "WHITE"}, false));
  EXPECT_TRUE(exceeded.IsActive());
  // East does hold four DOT1, but only the options passed to the prompt are offered.
  EXPECT_FALSE(person.Sees("OptionContainer/Kong"));

  // One call has to close the choices, the exceeded tiles and the action buttons, whichever
  // prompts came before.
  Run(Controller().HidePlayerOptionsAndPrompts());
  EXPECT_FALSE(choices.IsActive());
  EXPECT_FALSE(exceeded.IsActive());
  EXPECT_FALSE(match::PlayerActionsUI::Instance()->Owner().IsActive());
}

TEST_F(GameControllerTest, ABloodBathWinLeavesTheHandAndMovesBloodAndMusic) {
  SitDown(Mode::Bloodbath, {.wall = standin::TilesNamed(WINNING_HAND), .wind = model::Wind::EAST, .seat = 0});
  WaitForPrompt();
  const int blood = Seat(1)->bloodMeter;
  person.Click("OptionContainer/Hu");
  // The music flag marks the point at which the win has been shown, so rows and meters are read
  // only after it.
  ASSERT_TRUE(RunUntil([] { return Controller().IsBBPostHuBGMPlaying; }));

  // The win does not become a meld here; its single tile goes to the sword panel row instead.
  EXPECT_TRUE(Seat(0)->MeldRowGroup->MeldList.empty());
  EXPECT_EQ(Seat(0)->SwordPanelTileRow->TileList.size(), 1);
  EXPECT_LT(Seat(1)->bloodMeter, blood);
  for (int seat = 0; seat < 3; ++seat) {
    // What the seats show must agree with the records in the end, not merely have moved the right
    // way.
    EXPECT_EQ(Seat(seat)->bloodMeter, GameNetwork::GetMatchPlayer(seat)->matchPlayerBloodBathBloodMeter);
  }
  Screenshot("bloodbath_win");
  // The flag has to go with a reset, or the next match would begin as if the music were still on.
  Controller().Reset();
  EXPECT_FALSE(Controller().IsBBPostHuBGMPlaying);
}

TEST_F(GameControllerTest, UnmaskingAtTheEndLeavesTheLastWinToMoveTheBlood) {
  SitDown(Mode::Bloodbath, {.wall = standin::TilesNamed(WINNING_HAND), .wind = model::Wind::EAST, .seat = 0});
  WaitForPrompt();
  // Sets the record and the displayed meter to 1 together, the state before the last win.
  Seat(0)->UpdateBloodMeter(GameNetwork::GetMatchPlayerMe()->matchPlayerBloodBathBloodMeter = 1, false, false);
  const auto last = MakeShared<model::response::ResponseMatchAction>();
  const auto update = last->responseMatchPlayerUpdates[0] =
      MakeShared<model::response::ResponseMatchAction::MatchPlayerUpdate>();
  update->bloodBathWinPrompt = model::MatchActionPrompt::Create();
  update->bloodBathWinPrompt->promptBloodIncrement = 2;
  last->responseActionMeld = MakeShared<model::MatchMeld>(0, MeldCriteria::SELFWIN, model::TileList{});
  // The record already includes the last win, 1 + 2 = 3, while the seat still shows 1.
  GameNetwork::GetMatchPlayerMe()->matchPlayerBloodBathBloodMeter = 3;

  // Comes before the last win is played, as at the end of a match; the meter must read 3 after
  // both, with the win counted once.
  Seat(0)->Unmask(GameNetwork::GetMatchPlayerMe());
  Run(Controller().UpdateBloodBath(last));
  EXPECT_EQ(Seat(0)->bloodMeter, 3);
}

TEST_F(GameControllerTest, ARobbedKongOfABloodBathGivesItsTileToTheWinner) {
  SitDown(Mode::Bloodbath, {.wall = standin::TilesNamed(KONG_THEN_BITE), .wind = model::Wind::EAST, .seat = 0});
  WaitForPrompt();
  // The id 5 links this kong to the robbed meld in the step below; with a different id the tile
  // could not be found.
  const Handle<Meld> kong = Seat(2)->MeldRowGroup->SpawnMeld(5);
  model::TileList tiles;
  for (const auto tile : standin::TilesNamed("WHITE WHITE WHITE WHITE")) {
    // Records are collected as the tiles are spawned, so the last one names a tile that really
    // lies in the kong.
    TileManager::Instance()->SpawnTile(kong, tiles.emplace_back(standin::Record(tile))->tileID);
  }
  const auto step = MakeShared<model::response::ResponseMatchAction>();
  step->responseRobbedKongMeld = MakeShared<model::MatchMeld>(5, MeldCriteria::PONG, model::TileList{});
  const auto update = step->responseMatchPlayerUpdates[1] =
      MakeShared<model::response::ResponseMatchAction::MatchPlayerUpdate>();
  update->bloodBathWinPrompt = model::MatchActionPrompt::Create();
  update->bloodBathWinPrompt->promptRobbedKongSeat = 2;
  // The prompt and the update must name the same tile, the fourth of the kong.
  update->bloodBathWinningTile = update->bloodBathWinPrompt->promptRobbedKongTile = tiles.back();

  Run(Controller().UpdateBloodBath(step));
  const Handle<TileRow> won = Seat(1)->SwordPanelTileRow;
  // The robbed kong keeps three tiles, and the fourth must have come to rest in the winner's row
  // rather than be copied or left in flight.
  EXPECT_EQ(kong->Count(), 3);
  ASSERT_THAT(won->GetTileListIDs(), testing::ElementsAre(tiles.back()->tileID));
  EXPECT_LT(glm::distance(won->TileList[0]->Owner().Position(), won->GetPosition(0)), 0.1f);
}

TEST_F(GameControllerTest, ARebuildShowsWhoseTurnItIsAndNothingOfTheOldPrompt) {
  SitDownAsEast();
  // Opened first, so that a panel surviving the rebuild would be noticed.
  Run(Controller().ExceededTilesPrompt({"RED"}));
  Controller().Reset();
  Run(Controller().ResyncMatch(Driver()->match->matchPlayers, -1, nullptr, 1, 40, 1));
  EXPECT_FALSE(match::ExceededTilesUI::Instance()->Owner().IsActive());
  EXPECT_TRUE(TurnIndicator::Instance()->Highlight->IsActiveInScene());
  EXPECT_EQ(TurnIndicator::Instance()->CurrentDirection, 1);
}

TEST_F(GameControllerTest, TheServersLargestNumbersDoNotOverflow) {
  SitDownAsEast();
  Run(TurnIndicator::Instance()->SetEastPlayer(INT_MAX, false));
  Seat(0)->SetBonusFan(INT_MAX);
  // Adding 1 to INT_MAX is undefined for a signed int, so the count has to stop at the limit.
  Seat(0)->BonusFan->IncrementFanCount(1);
  EXPECT_EQ(Seat(0)->BonusFan->FanCount(), INT_MAX);
}

TEST_F(GameControllerTest, TheCameraFollowsTheShapeOfTheWindow) {
  Join();
  // With a height of 1000 these are ratios of 1.62 and 1.63, close on either side of the switch
  // between cameras.
  const std::pair<int, std::string> cases[] = {{1620, "Main Camera_3P iPad"}, {1630, "Main Camera_3P"}};
  for (const auto& [width, name] : cases) {
    engine::Display::SetSize(width, 1000);
    RunFrames();
    EXPECT_EQ(engine::Camera::Main()->Owner().Name(), name);
    // The tile manager keeps its own camera, which has to change along with the main one.
    EXPECT_EQ(TileManager::Camera, engine::Camera::Main());
  }
}

TEST_F(GameControllerTest, TheEndOfAMatchStoresTheFanOfOnesOwnWinOnly) {
  platform::Preferences& preferences = Use<platform::Preferences>();
  // An old value that neither outcome would leave in place, so both writes can be seen.
  preferences.SetInt("player.cachedFans", 99);
  SitDown(Mode::Normal, {.wall = standin::TilesNamed(WINNING_HAND), .wind = model::Wind::EAST});
  WaitForPrompt();
  person.Click("OptionContainer/Hu");
  PlayToEnd();
  const Shared<model::Match> match = Driver()->match;
  EXPECT_EQ(preferences.GetInt("player.cachedFans"), match->matchWinPrompt->promptTotalFan);

  // Moves the local player to the next seat, which turns the same win into somebody else's. The
  // stored fan must then fall to 0.
  Driver()->MyServerSeatID = (Driver()->MyServerSeatID + 1) % 3;
  // Only started, not run to its end: the test waits for the stored value alone.
  Controller().StartRoutine(Controller().MatchEnded(match, Driver()->lobby));
  EXPECT_TRUE(RunUntil([&] { return preferences.GetInt("player.cachedFans") == 0; }));
}

}  // namespace
}  // namespace tilehaven::match
