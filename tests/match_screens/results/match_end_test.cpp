#include "core/hub/game_client.h"
#include "core/player/player_controller.h"
#include "engine/scene/world.h"
#include "fixtures/game/table_test.h"
#include "match/seats/participant.h"
#include "match_screens/play_modes/chip_boost_screen.h"
#include "match_screens/results/draw_screen.h"
#include "match_screens/results/match_bonus_screen.h"
#include "match_screens/results/result_participant.h"
#include "match_screens/results/results_screen.h"
#include "model/config/config_lobby.h"
#include "model/config/game_config.h"
#include "model/messages/table_messages.h"
#include "platform/preferences.h"
#include "services/localization/localization_dictionary.h"

namespace tilehaven::match_screens {
namespace {

using match::GameNetwork;
using model::Wind;
using testing::ElementsAre;
using testing::IsEmpty;

std::string Grouped(int64_t amount) { return FormatNumber(amount, "N0"); }

class MatchEnd : public test::TableTest {
 public:
  MatchEnd() {
    // Both habits are pinned because the tests rely on the dealt win really being taken.
    player.habits.win = 1;
    player.habits.letTimeRunOut = 0;
    // With no rating left, a loser is not offered another match.
    link.server.Setup().newPlayer->playerRating = 50;
  }

  // East is dealt a winning hand.
  static standin::Deal WonByEast(Wind mine) {
    // Four triplets and a pair make 14 tiles, a number the test of ten rematches counts on. With
    // mine as EAST the local player wins; with SOUTH the same wall makes the local player a loser.
    return {.wall = standin::TilesNamed("RED RED RED GREEN GREEN GREEN WHITE WHITE WHITE EAST EAST EAST SOUTH SOUTH"),
            .wind = mine};
  }
  // The server's copy of the lobby rules. Tests that change a rule here do so before sitting down;
  // what they change after the match has ended is Driver()->lobby, the client's side.
  model::Lobby& ServerLobby() {
    return *link.server.Setup().config->configLobby->GetLobby(model::LobbyType::NORMAL, 1);
  }

  // Stops in the pause before the result screen, where a test can still change what it will show.
  void EndMatch(Wind mine = Wind::EAST, int chipBoost = 0) {
    model::request::RequestJoinTable request = standin::JoinRequest(Mode::Normal);
    request.requestChipBoost = chipBoost;
    Join(request, WonByEast(mine));
    PlayUntil([] { return Driver()->matchEnded; });
    // Must stay shorter than the pause: callers write to the records right after this, and a
    // longer run could let the screens read the old values first.
    RunSeconds(0.2);
  }
  void EndInDraw() {
    // No hand played here is worth 99 fan, so nobody may declare a win and the match has to end in
    // a draw.
    ServerLobby().lobbyMinFanToGame = 99;
    SitDown();
    PlayUntil([] { return Driver()->matchEnded; });
    RunSeconds(0.2);
  }
  void AwaitButtons() {
    // Waits for the flag as well as the button, so that nothing of the sequence is still running
    // when a test reads the panels. A failed ASSERT leaves just this helper; the calling test
    // carries on.
    ASSERT_TRUE(
        RunUntil([this] { return Driver()->matchEndSequenceComplete && person.CanClick("Main Menu Btn"); }, 40));
  }
  // Play Again leads to the chip boost screen, not straight into a match, so callers still have to
  // press [Play Btn] there.
  void PressPlayAgain() {
    person.Click("Play Again Btn");
    WaitFor<ChipBoostScreenController>();
  }

  // Me, Next and Previous return references into the client's match, so writing through them
  // changes what the screens will show. They follow the current match: after a rematch they give
  // other records, and they need a match to exist.
  static model::MatchPlayer& Me() { return *GameNetwork::GetMatchPlayerMe(); }
  static model::MatchPlayer& Next() { return *Driver()->match->GetNextPlayer(Driver()->MyServerSeatID); }
  static model::MatchPlayer& Previous() { return *Driver()->match->GetPreviousPlayer(Driver()->MyServerSeatID); }

  // Remembers the last hand-over that was broadcast.
  static test::TestGraph ListenForHandOver() {
    std::string body = R"(<State name="none"/>)";
    for (const char* event : {"TRIGGER_MATCH_BONUS", "TRIGGER_TOURNAMENT_RESULT", "TRIGGER_BOSS_RESULT",
                              "SHOW_PRIVATE_ROOM_RESULT", "TRIGGER_PRIVATE_ROOM_CONTINUE"}) {
      // Every event leads to a state of its own name, so State() names the last one heard, or
      // "none" if none came. The graph must exist before the event is sent.
      body += Format(R"(<State name="{0}"/><On event="{0}" go="{0}"/>)", event);
    }
    return test::TestGraph(body);
  }

  // Sets the live language and the stored choice together so that the two cannot disagree. The
  // tests call it before the match starts.
  void UseLanguage(const std::string& language) {
    SetLanguage(language);
    Use<platform::Preferences>().SetString("game.language", language);
  }
  void ScreenshotBothShapes(const std::string& name) {
    Screenshot(name);
    Screenshot(name + "_4x3", 1024, 768);
  }
};

TEST_F(MatchEnd, AWinShowsTheServersFiguresThenTheStarsThenTheButtons) {
  EndMatch(Wind::EAST, 20);
  const auto record = link.server.FullView();
  const auto score = record->matchPlayers.At(Driver()->MyServerSeatID)->matchPlayerScore;
  ASSERT_GT(score->matchPlayerChipBoostWinnings, 0);
  // Written during the pause, so the star screen finds rewards to hand out when it opens.
  Me().matchPlayerScore->matchPlayerStarRewards = ServerLobby().lobbyStarReward;

  ASSERT_TRUE(RunUntil([] { return bool(MatchBonusScreenController::Current()); }, 30));
  EXPECT_FALSE(person.Sees("Main Menu Btn"));
  const int matchCount = gameClient->CurrentSessionMatchCount;
  // While the stars are open, both ways out of the result must do nothing. They are called
  // directly because the buttons are not visible yet, and an unchanged match count shows that no
  // new match was begun.
  ResultsScreen::Instance()->PlayAgain();
  ResultsScreen::Instance()->GoToMainMenu();
  EXPECT_EQ(gameClient->CurrentSessionMatchCount, matchCount);

  // Gives the stars time to light up. The second is earned and the third is not, so both outcomes
  // are seen on one screen.
  RunSeconds(3.5);
  EXPECT_EQ(TextOf("[Bonus 2]/[Text]"), "Win with at least 7 fan");
  EXPECT_TRUE(person.Sees("[Bonus 2]/Star"));
  EXPECT_FALSE(person.Sees("[Bonus 3]/Star"));
  EXPECT_EQ(TextOf("[Item Container]/[Amount]"), "10");
  Screenshot("match_bonus");
  // A click on the background closes the star screen, and the result sequence goes on to its
  // buttons.
  person.Click("[Background]");
  AwaitButtons();
  Settle();

  EXPECT_EQ(TextOf("@LobbyType"), "Bronze Hall");
  EXPECT_EQ(TextOf("@Fan/Value"), Format("x{0}", record->matchWinPrompt->promptTotalFan));
  EXPECT_EQ(TextOf("Overall Summary/@FanWinnings"), Grouped(score->matchPlayerFanWinnings));
  EXPECT_EQ(TextOf("Overall Summary/@FinalWinnings"), Grouped(score->matchPlayerTotalWinnings));
  // This is the boost of 20 passed to EndMatch, shown as a percentage.
  EXPECT_EQ(TextOf("Overall Summary/@ChipBoost"), "+20%");
  EXPECT_EQ(TextOf("Overall Summary/@Tax"), "Table fee 5%");
  EXPECT_EQ(TextOf("[Rating Win]/[Rating Up Amount]"), "+20");
  EXPECT_EQ(TextOf("@ResultParticipant_Next/@FinalWinnings"),
            Grouped(Next().matchPlayerScore->matchPlayerTotalWinnings));
  const auto hand = person.FindVisible("@WinnerTiles")->Children();
  // The tile that completed the hand stands last in the row and is the one highlighted.
  EXPECT_TRUE(hand.back()->FindChild("Highlight")->IsActive());
  ScreenshotBothShapes("result_win");
}

TEST_F(MatchEnd, ALoserSeesTheLossAndCanRevealTheHands) {
  UseLanguage("loc_cn");
  EndMatch(Wind::SOUTH);
  AwaitButtons();
  const auto record = link.server.FullView();
  const int64_t loss = record->matchPlayers.At(Driver()->MyServerSeatID)->matchPlayerScore->matchPlayerTotalWinnings;
  ASSERT_LT(loss, 0);
  // The side panels are placed around the winner, not around the local player. East wins and the
  // local player is South, the next seat, so the player's own loss is in the Next panel.
  EXPECT_EQ(TextOf("@ResultParticipant_Next/@FinalWinnings"), Grouped(loss));
  EXPECT_EQ(TextOf("@ResultParticipant_Next/[Rating Down Amount]"), "-5");
  Screenshot("result_loss_cn");

  person.Click("View Table Btn");
  ASSERT_TRUE(RunUntil([] { return ResultsScreen::Instance()->isRevealTilesAnimating; }, 5));
  // Pressed while the tiles are still turning over, the button must not bring the result back. The
  // same click works further down, once the animation has settled.
  person.Click("View Result Btn");
  EXPECT_FALSE(person.Sees("Main Menu Btn"));
  Settle();
  std::vector<int> hidden;
  for (const auto& tile : record->matchPlayers.At(Seat(1)->ServerSeat)->matchPlayerInhand)
    hidden.push_back(tile->tileID);
  // The server's full view holds the hidden hands, so it tells which tiles the reveal must show.
  // Their order does not matter.
  EXPECT_THAT(Seat(1)->HandRow->GetTileListIDs(), testing::UnorderedElementsAreArray(hidden));
  Screenshot("result_revealed");

  person.Click("View Result Btn");
  EXPECT_EQ(TextOf("Overall Summary/@Tax"), "台费 5%");
}

TEST_F(MatchEnd, ADrawShowsAllThreeSeatsAndCanRevealTheHands) {
  UseLanguage("loc_cn");
  ServerLobby().lobbyTax = 0.07;
  EndInDraw();
  // The draw screen goes by a seat's own chips, not by those in the lobby.
  Next().matchPlayerChips = -Next().matchPlayerScore->matchPlayerTotalWinnings;
  // A large debt in the lobby chips must be ignored: the third panel is expected to carry no
  // bankrupt sign. The second seat's own chips exactly cover its loss, for instance 300 chips and
  // a total of -300, which leaves 0 and earns the sign.
  Previous().matchPlayerLobbyChips = -1'000'000;
  AwaitButtons();
  RunSeconds(3);
  const auto record = link.server.FullView();
  // The panels go by client seat: 0 is the local player, 1 the next and 2 the one after that.
  for (const auto& [panel, seat] : {std::pair("Your Results", 0), {"Player 2 Results", 1}, {"Player 3 Results", 2}}) {
    const auto score = record->matchPlayers.At(Seat(seat)->ServerSeat)->matchPlayerScore;
    EXPECT_EQ(TextOf(Format("{0}/@FinalWinnings", panel)), Grouped(score->matchPlayerTotalWinnings));
  }
  EXPECT_FALSE(person.Sees("Fan Win"));
  EXPECT_EQ(DrawScreen::Instance()->Get<ResultParticipant>("Your Results")->TAX_AMOUNT, 0.07);
  EXPECT_TRUE(person.Sees("Player 2 Results/[Bankrupted Sign]"));
  EXPECT_FALSE(person.Sees("Player 3 Results/[Bankrupted Sign]"));
  ScreenshotBothShapes("result_draw");

  person.Click("View Table Btn");
  RunSeconds(2);
  EXPECT_THAT(Seat(2)->HandRow->GetTileListIDs(), testing::Each(testing::Gt(0)));
  person.Click("View Result Btn");
  PressPlayAgain();
}

TEST_F(MatchEnd, PlayAgainTenTimesLeavesNothingBehind) {
  // Ten wins would otherwise add experience and rating. A level gained takes Play Again away, as
  // the LevelUp ending below shows, and the loop could not go on.
  ServerLobby().lobbyExpGain = ServerLobby().lobbyWinnerRatingGain = 0;
  EndMatch();
  const auto driver = Driver();
  std::vector<size_t> objects;
  for (int again = 1; again <= 10; ++again) {
    AwaitButtons();
    // Copied before the rematch, because driver->match is replaced by then while the driver itself
    // stays.
    const std::string lastMatch = driver->match->_id;
    link.server.SetNextDeal(WonByEast(Wind::EAST));
    PressPlayAgain();
    person.Click("[Play Btn]");
    // matchStarted alone could still be true from the match just finished, so the ID must have
    // changed too.
    ASSERT_TRUE(RunUntil([&] { return driver->match->_id != lastMatch && driver->matchStarted; }, 60)) << again;
    EXPECT_FALSE(person.Sees("Win Screen"));
    EXPECT_FALSE(person.Sees("Queue Screen"));
    PlayToEnd();
    RunSeconds(3);
    objects.push_back(0);
    for (const auto& root : engine::World::Current().Roots()) {
      // Inactive objects are counted as well, since a screen that is hidden but not destroyed
      // would otherwise go unnoticed.
      root->Visit(engine::Inactive::Include, [&](engine::SceneObject&) { ++objects.back(); });
    }
  }
  // Compares the tenth round with the second, not the first, which leaves room for objects that
  // are made once and then kept.
  EXPECT_LE(objects.back(), objects.at(1));
  EXPECT_EQ(person.FindVisible("@WinnerTiles")->ChildCount(), 1 + 14 + 1);  // The pattern, the hand and a spacer.
}

TEST_F(MatchEnd, ARefusedOrDeclinedPlayAgainLeadsBackToTheResult) {
  // Without gems the boost cannot be paid for, so the request to play is refused. After the
  // message and the boost screen are closed, Play Again must work a second time.
  link.server.Setup().newPlayer->playerGems = 0;
  EndMatch();
  AwaitButtons();
  PressPlayAgain();
  person.Click("[Gem Boost Btn]");
  person.Click("[Play Btn]");
  person.ClickWhenReady("[Ok btn]");
  person.ClickWhenReady("Chip Boost Screen/[Close Btn]");
  Settle();
  PressPlayAgain();
}

TEST_F(MatchEnd, APlayAgainThatIsNotAnsweredCanBeCancelled) {
  EndMatch();
  AwaitButtons();
  bool askedToLeave = false;
  link.onMessage = [&](const standin::Message& message) {
    // The flag is set before the fate is chosen, so the request to leave is itself dropped, as is
    // every message after it. The test thus needs no answer from the server: it is enough that the
    // client asked.
    askedToLeave |= bool(message.As<model::request::RequestLeaveTable>());
    const bool ready = bool(message.As<model::request::RequestSetTablePlayerReady>());
    return ready || askedToLeave ? standin::Fate::Drop : standin::Fate::Deliver;
  };
  PressPlayAgain();
  person.Click("[Play Btn]");
  person.ClickWhenReady("Queue Screen/[Cancel Btn]", 2);
  person.ClickWhenReady("[Ok btn]", 2);
  EXPECT_TRUE(RunUntil([&] { return askedToLeave; }, 1));
}

TEST_F(MatchEnd, ADrawInAnEventHandsOverBeforeItsButtonsShow) {
  SitDown(Mode::Normal, {.wind = Wind::EAST});
  const auto screen = DrawScreen::Instance();
  const auto seat = [](int clientSeat) { return Seat(clientSeat)->FindMatchPlayer(); };
  for (const auto& [type, event] :
       {std::pair("TOURNAMENT_KOM", "TRIGGER_TOURNAMENT_RESULT"), {"BOSS_BLOODBATH", "TRIGGER_BOSS_RESULT"}}) {
    const test::TestGraph handOver = ListenForHandOver();
    Driver()->lobby->lobbyType = type;
    // No match was played to its end here, so the screen is switched on by hand and its routine
    // started directly.
    screen->Owner().SetActive(true);
    screen->StartRoutine(screen->MatchEnded_Animation(seat(0), seat(1), seat(2), 1, Driver()->lobby));
    ASSERT_TRUE(RunUntil([this] { return person.CanClick("Main Menu Btn"); }, 5));
    // The state is read as soon as the button can be clicked, so the hand-over must have come
    // first. Each round has a fresh listener, which keeps the first event from passing for the
    // second.
    EXPECT_EQ(handOver.State(), event);
  }
}

TEST_F(MatchEnd, SavingAScreenshotTellsHowItWent) {
  EndMatch();
  AwaitButtons();
  person.Click("Save Screenshot Btn");
  ASSERT_TRUE(RunUntil([this] { return person.CanClick("[Ok btn]"); }, 5));
  EXPECT_EQ(TextOf("[Message]"), "Your screenshot has been saved");
}

TEST_F(MatchEnd, ABigHandFillsBothColumnsAndStampsTheRuined) {
  EndMatch();
  model::MatchActionPrompt& prompt = *Driver()->match->matchWinPrompt;
  // These come on top of the combinations of the dealt hand, enough to need the second column.
  for (const char* name : {"BIGREDGREENWHITE", "FOURDARKPONGS", "HEAVEN", "SMALLEASTSOUTHWEST", "NOFLOWER"}) {
    prompt.promptCombos[name] = 10;
  }
  prompt.promptTotalFan = 65;
  Driver()->match->matchKongMultiplier = 3;
  Me().matchPlayerScore->matchPlayerFanWinnings = Me().matchPlayerScore->matchPlayerTotalWinnings = 123'456'789;
  Me().matchPlayerTournamentRank = 12;
  Next().matchPlayerTournamentRank = 0;
  // Both losers have no rating left to lose. Previous is at rank 102 and can fall, so it is
  // stamped as demoted; Next keeps its rank and is not.
  Next().matchPlayerRating = Previous().matchPlayerRating = 0;
  Previous().matchPlayerRank = 102;
  Next().matchPlayerScore->matchPlayerRatingGain = Previous().matchPlayerScore->matchPlayerRatingGain = -3;
  // Here the lobby chips decide, unlike on the draw screen: an amount equal to the loss leaves 0
  // and brings the bankrupt sign.
  Next().matchPlayerLobbyChips = -Next().matchPlayerScore->matchPlayerTotalWinnings;
  AwaitButtons();

  EXPECT_TRUE(person.Sees("Stats Double/Label"));
  EXPECT_EQ(TextOf("Overall Summary/@FinalWinnings"), "123,456,789");
  EXPECT_EQ(TextOf("@ResultParticipant_Next/[Your Rank]"), "-");
  EXPECT_TRUE(person.Sees("@ResultParticipant_Next/[Bankrupted Sign]"));
  EXPECT_FALSE(person.Sees("@ResultParticipant_Next/[Demoted Sign]"));
  EXPECT_TRUE(person.Sees("@ResultParticipant_Previous/[Demoted Sign]"));
  Screenshot("result_big_hand");

  const auto texts = services::LocalizationDictionary::Instance();
  // The values lie on the edges of the bands: 9 is still below 10, while 10 already belongs to the
  // next band, and 64 and 65 fall on either side of the last limit.
  for (const auto& [fan, key] :
       {std::pair(9, "Fan<10"), {10, "Fan<15"}, {15, "Fan<20"}, {64, "Fan<65"}, {65, "Fan>=65"}}) {
    EXPECT_EQ(ResultsScreen::GetResultText(fan), texts->Translate(key));
  }
}

// A new player starts at the lowest rank without rating, where a loss takes nothing.
class LossWithoutRating : public MatchEnd, public testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(LossWithoutRating, StampsDemotedOnlyWhereARankIsLost) {
  const auto [rank, stamped] = GetParam();
  // Replaces the 50 set by the fixture, and must come before EndMatch, when the player joins.
  link.server.Setup().newPlayer->playerRating = 0;
  link.server.Setup().newPlayer->playerRank = rank;
  EndMatch(Wind::SOUTH);
  ASSERT_EQ(Me().matchPlayerRank, rank);
  AwaitButtons();
  const bool seen = person.Sees("@ResultParticipant_Next/[Demoted Sign]") ||
                    person.Sees("@ResultParticipant_Previous/[Demoted Sign]");
  EXPECT_EQ(seen, stamped);
}

INSTANTIATE_TEST_SUITE_P(MatchEnd, LossWithoutRating, testing::Values(std::pair(101, false), std::pair(102, true)));

TEST_F(MatchEnd, TrainersGetNoStamps) {
  EndMatch();
  Driver()->lobby->lobbyTraining = true;
  // Having no chips would call for the bankrupt sign in an ordinary lobby, so its absence is owed
  // to the training flag.
  Next().matchPlayerLobbyChips = 0;
  AwaitButtons();
  EXPECT_TRUE(person.Sees("[Rating Win]"));
  EXPECT_FALSE(person.Sees("@ResultParticipant_Next/[Rating]"));
  EXPECT_FALSE(person.Sees("@ResultParticipant_Next/[Bankrupted Sign]"));
}

TEST_F(MatchEnd, AnExamThatEndsDuringTheTitleStillGivesTheButtons) {
  EndMatch();
  const Shared<model::Player> record = core::GameClient::Current()->Player()->Model();
  record->playerPromotionalExamMatches = 2;
  ASSERT_TRUE(RunUntil([this] { return person.Sees("@Title Text"); }, 40));
  // The exam is over between the title and the buttons. The sequence must not wait for something
  // that depended on it.
  record->playerPromotionalExamMatches = 0;
  AwaitButtons();
}

TEST_F(MatchEnd, APrivateRoomWithoutItsTableCanBeLeft) {
  EndMatch();
  Driver()->lobby->lobbyType = "PRIVATE_ROOM";
  AwaitButtons();
  EXPECT_FALSE(person.Sees("Overall Summary/@Tax"));
  // Listening starts after the buttons have come, so the event recorded is the one sent by
  // leaving, not the earlier one that showed the room's result.
  const test::TestGraph handOver = ListenForHandOver();
  ResultsScreen::Instance()->GoToMainMenu();
  EXPECT_EQ(handOver.State(), "TRIGGER_PRIVATE_ROOM_CONTINUE");
}

TEST_F(MatchEnd, StarsOpenedAgainShowEachRewardOnceAndCloseAfterTheNewTime) {
  UseLanguage("loc_cn");
  EndMatch();
  AwaitButtons();
  model::MatchPlayerScore& score = *Me().matchPlayerScore;
  score.matchPlayerStarRewards = ServerLobby().lobbyStarReward;
  score.matchPlayerStarsObtained = {"WIN_CHIPS", "WIN_FAN", "WIN_KONG_MULTIPLIER", "USE_CHIP_BOOST"};
  score.matchPlayerAllStarsObtained = true;
  Open<MatchBonusScreenController>({.duration = 1});
  const auto stars = Open<MatchBonusScreenController>({.onClose = Hear("closed"), .duration = 4});
  // Three seconds is past the first opening's 1 but short of the second's 4, so a timer left from
  // the first would have closed the screen. Another 1.2 makes 4.2, and it closes. The single item
  // shows that the rewards were not added twice.
  RunSeconds(3);
  EXPECT_EQ(stars->Child("[Item Container]")->ChildCount(), 1);
  EXPECT_THAT(heard, IsEmpty());
  Screenshot("match_bonus_cn");
  RunSeconds(1.2);
  EXPECT_THAT(heard, ElementsAre("closed"));
}

// A criterion of a later server, in a place of its own, is passed over: the known ones are judged and lit in order.
TEST_F(MatchEnd, AStarCriterionThatTheClientDoesNotKnowIsPassedOver) {
  EndMatch();
  model::Lobby& lobby = *Driver()->lobby;
  OrderedMap<std::string, int64_t> criteria;
  criteria["WIN_STREAK"] = 3;
  // The map keeps the order of insertion, so the unknown criterion comes first. Were it given a
  // place, the fan criterion would move from [Bonus 2] to [Bonus 3].
  for (const auto& [name, amount] : lobby.lobbyStarCriteria) criteria[name] = amount;
  criteria["WIN_ALL_HONOURS"] = 1;
  lobby.lobbyStarCriteria = criteria;
  model::MatchPlayerScore& score = *Me().matchPlayerScore;
  score.matchPlayerStarRewards = ServerLobby().lobbyStarReward;
  score.matchPlayerStarRewards.push_back(nullptr);
  score.matchPlayerStarsObtained = {"WIN_STREAK", "WIN_FAN"};

  ASSERT_TRUE(RunUntil([] { return bool(MatchBonusScreenController::Current()); }, 30));
  RunSeconds(3.5);
  EXPECT_EQ(TextOf("[Bonus 2]/[Text]"), "Win with at least 7 fan");
  EXPECT_TRUE(person.Sees("[Bonus 2]/Star"));
  EXPECT_FALSE(person.Sees("[Bonus 1]/Star"));
  EXPECT_FALSE(person.Sees("[Bonus 3]/Star"));
  EXPECT_EQ(TextOf("[Item Container]/[Amount]"), "10");
  EXPECT_EQ(MatchBonusScreenController::Current()->Child("[Item Container]")->ChildCount(), 1);
  person.Click("[Background]");
  AwaitButtons();
}

// A null among the winner's melds is no meld, and among a meld's tiles no tile: the rest of the hand and every panel
// still show.
TEST_F(MatchEnd, ANullMeldOfTheWinnerIsPassedOver) {
  test::AllowErrors("MELD CHECK FAILED");
  EndMatch();
  // A copy of the list, taken while it is intact, for the count at the end. The melds themselves
  // are shared, which is why the null tile below goes into a separate copy.
  const auto melds = Me().matchPlayerMelds;
  ASSERT_FALSE(melds.empty());
  Me().matchPlayerMelds.insert(Me().matchPlayerMelds.begin(), nullptr);
  Me().matchPlayerMelds.push_back(nullptr);
  // And a null among the tiles of a meld of its own.
  const auto copy = MakeShared<model::MatchMeld>(*melds.front());
  copy->meldTiles.insert(copy->meldTiles.begin(), nullptr);
  // The null put in front has moved the first real meld to index 1.
  Me().matchPlayerMelds[1] = copy;
  AwaitButtons();
  Settle();
  EXPECT_EQ(TextOf("Overall Summary/@FinalWinnings"), Grouped(Me().matchPlayerScore->matchPlayerTotalWinnings));
  EXPECT_EQ(TextOf("@ResultParticipant_Next/@FinalWinnings"),
            Grouped(Next().matchPlayerScore->matchPlayerTotalWinnings));
  size_t tiles = 0;
  for (const auto& meld : melds) tiles += meld->meldTiles.size();
  const auto hand = person.FindVisible("@WinnerTiles")->Children();
  // For one meld of 14 tiles this is 14 + 1 + 1 = 16, so neither a null meld nor a null tile may
  // take a place or a spacer.
  EXPECT_EQ(hand.size(), tiles + melds.size() + 1);  // A spacer after each meld, and the pattern.
  EXPECT_TRUE(hand.back()->FindChild("Highlight")->IsActive());
}

// A null among a meld's tiles is no tile.
TEST_F(MatchEnd, ANullTileOfTheWinnerIsPassedOver) {
  test::AllowErrors("MELD CHECK FAILED");
  EndMatch();
  const auto melds = Me().matchPlayerMelds;
  ASSERT_FALSE(melds.empty());
  size_t tiles = 0;
  for (const auto& meld : melds) tiles += meld->meldTiles.size();
  // Counted before this insertion, because the list shares its melds with the player: the null
  // lands in the meld that will be shown, between two real tiles.
  melds.front()->meldTiles.insert(melds.front()->meldTiles.begin() + 1, nullptr);
  AwaitButtons();
  Settle();
  EXPECT_EQ(TextOf("Overall Summary/@FinalWinnings"), Grouped(Me().matchPlayerScore->matchPlayerTotalWinnings));
  EXPECT_EQ(TextOf("@ResultParticipant_Next/@FinalWinnings"),
            Grouped(Next().matchPlayerScore->matchPlayerTotalWinnings));
  const auto hand = person.FindVisible("@WinnerTiles")->Children();
  EXPECT_EQ(hand.size(), tiles + melds.size() + 1);
  EXPECT_TRUE(hand.back()->FindChild("Highlight")->IsActive());
}

// One way a match can end: change is applied in the pause before the result, handOver is the state
// the listener should end in, and playAgain tells whether that button is offered.
struct Ending {
  const char* name;
  void (*change)();
  const char* handOver;
  bool playAgain = true;
};

class Endings : public MatchEnd, public testing::WithParamInterface<Ending> {};

TEST_P(Endings, GiveThePlayerTheButtons) {
  EndMatch();
  GetParam().change();
  const test::TestGraph handOver = ListenForHandOver();
  AwaitButtons();
  EXPECT_EQ(handOver.State(), GetParam().handOver);
  EXPECT_EQ(person.Sees("Play Again Btn"), GetParam().playAgain);
}

// The player's lasting record on the client, as opposed to Me(), which is the player's entry in
// this match.
model::Player& LocalRecord() { return *core::GameClient::Current()->Player()->Model(); }

const Ending ENDINGS[] = {
    {"Tournament", [] { MatchEnd::Driver()->lobby->lobbyType = "TOURNAMENT_KOM"; }, "TRIGGER_TOURNAMENT_RESULT"},
    {"Boss", [] { MatchEnd::Driver()->lobby->lobbyType = "BOSS"; }, "TRIGGER_MATCH_BONUS"},
    {"PrivateRoom", [] { MatchEnd::Driver()->lobby->lobbyType = "PRIVATE_ROOM"; }, "SHOW_PRIVATE_ROOM_RESULT", false},
    {"Exam", [] { LocalRecord().playerPromotionalExamMatches = 2; }, "none", false},
    {"LevelUp", [] { ++LocalRecord().playerLevel; }, "TRIGGER_MATCH_BONUS", false},
    {"WinThatLosesChips", [] { MatchEnd::Me().matchPlayerScore->matchPlayerTotalWinnings = -5; }, "none"},
    {"NoScores", [] { MatchEnd::Me().matchPlayerScore = MatchEnd::Next().matchPlayerScore = nullptr; }, "none"},
    {"NoCombinationsOrHand",
     [] {
       // Called inside the change, so the error is tolerated for this ending and not for the
       // others.
       test::AllowErrors("MELD CHECK FAILED");
       MatchEnd::Driver()->match->matchWinPrompt->promptCombos.clear();
       MatchEnd::Me().matchPlayerMelds.clear();
     },
     "TRIGGER_MATCH_BONUS"},
};

// The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(MatchEnd, Endings, testing::ValuesIn(ENDINGS),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tilehaven::match_screens
