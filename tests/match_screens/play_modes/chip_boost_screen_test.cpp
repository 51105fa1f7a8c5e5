/*
 * Opens the screen that sells chip boosts and tile swaps before a match, and checks which options
 * it preselects, what it reports and when it closes by itself. Tests first change the live player
 * record and lobby configuration, then open the screen with OpenFor, and Play clicks the button
 * and returns the report as one line of text. Cancelling goes to the heard list instead. Tokens, a
 * running frenzy and the last choice each change what the screen starts with or charges.
 */
#include "match_screens/play_modes/chip_boost_screen.h"

#include "core/player/player_controller.h"
#include "engine/animation/animator.h"
#include "engine/canvas/controls/toggle.h"
#include "fixtures/game/table_test.h"
#include "model/config/config_event.h"
#include "model/config/config_lobby.h"
#include "model/config/game_config.h"
#include "model/player/player_match_stats.h"
#include "ui/dialogs/pointer_screen.h"

namespace tilehaven::match_screens {
namespace {

using testing::ElementsAre;

// Serves both as the lobby type and as the key of the event whose closing time sets the frenzy.
constexpr const char* EVENT = "TOURNAMENT_BLOODBATH";

class ChipBoost : public test::TableTest {
 public:
  ChipBoost() {
    LogIn();
    // With no matches played the screen would open with the guide for new players, which the
    // guide's own test asks for with 0.
    Record().playerNormalMatchStats->matchesPlayed = 3;
  }

  model::Player& Record() { return *hub->Player()->Model(); }
  model::Lobby& Lobby(const std::string& type, int number) {
    return *hub->GameConfig()->configLobby->configLobbyMap.At(type).At(number);
  }

  void OpenFor(const std::string& type, int number) {
    // Puts the three reported values into one string, so that a test compares gems, boost and
    // swaps in a single check.
    const auto note = [this](int64_t gems, int boost, int swaps) {
      reported = Format("{0} gems, {1}%, {2} swaps", gems, boost, swaps);
    };
    screen = Open<ChipBoostScreenController>({number, type, {hub.Get(), note}, Hear("cancel")});
    Settle();
  }
  // The option that takes nothing is 0.
  engine::SceneObject& Boost(int place) { return screen->Child("[Chip Boosts]")->ChildAt(place); }
  engine::SceneObject& Swaps(int place) { return screen->Child("[Tile Swaps]")->ChildAt(place); }
  std::string Play() {
    person.Click("[Play Btn]");
    return reported;
  }

  // Gives the milliseconds until the event closes.
  int64_t PrepareFrenzy(int64_t startsInMillis) {
    const DateTime now = hub->GetServerTime();
    const auto event = hub->GameConfig()->configEvent->configEvents.At(EVENT);
    const int64_t toClose = event->GetNextEventDateRange(now)->GetMillisToClose(now);
    // The frenzy is set by its distance from the event's close. If the event closes in 100,000 ms,
    // 3000 gives 97,000 before the close, so it starts in 3 seconds; -1000 gives 101,000, so it
    // began a second ago.
    Lobby(EVENT, 1).lobbyFrenzyMillisBeforeClose = toClose - startsInMillis;
    // The 300% option is listed in the middle on purpose of the order check: on the screen it
    // stands at place 3, after 20 and 50.
    Lobby(EVENT, 1).lobbyFrenzyChipBoostGemCosts = {{20, 0}, {300, 40}, {50, 5}};
    return toClose;
  }

  Handle<ChipBoostScreenController> screen;
  std::string reported;
};

TEST_F(ChipBoost, ReportsBothChoicesToTheGraphAndStaysOpen) {
  Record().playerInsuranceToken = 2;
  const test::TestGraph graph(R"(
    <Int name="gems"/><Int name="boost"/><Int name="swaps"/>
    <State name="Ask">
      <OpenChipBoostScreen lobbyType="NORMAL" lobbyId="1" gemCost="$gems" chipBoost="$boost" tileSwap="$swaps"
                           onSelected="->Chosen" onCancel="closed"/>
    </State>
    <State name="Chosen"><On event="closed" go="Closed"/></State>
    <State name="Closed"/>)");
  screen = WaitFor<ChipBoostScreenController>();
  person.Click(Boost(3));
  person.Click(Swaps(2));
  EXPECT_EQ(TextOf("[Free Boost Btn]/[Cost]"), "Free");
  EXPECT_EQ(TextOf("[Insurance Label]"), "2");
  Screenshot("chip_boost");
  Screenshot("chip_boost_4x3", 1024, 768);
  Play();
  EXPECT_EQ(graph.State(), "Chosen");
  // The 12 gems pay for the boost and the swaps together.
  EXPECT_THAT((std::array{graph.Get<int>("gems"), graph.Get<int>("boost"), graph.Get<int>("swaps")}),
              ElementsAre(12, 100, 2));

  person.Click("[Tile Swap Question Mark Btn]");
  Settle();
  Screenshot("chip_boost_info");
  person.ClickAt({10, 10});
  person.ClickWhenReady("[Close Btn]");
  // Only the state "Chosen" waits for "closed", so getting here shows that the screen was still
  // open and reporting after Play.
  EXPECT_EQ(graph.State(), "Closed");
}

TEST_F(ChipBoost, RestoresTheLastChoiceInALobbyOfTheSameType) {
  const struct {
    int from;
    const char* type;
    int to;
    const char* expected;
  } cases[] = {
      {3, "NORMAL", 2, "7 gems, 50%, 2 swaps"},
      {1, "NORMAL", 2, "2 gems, 0%, 2 swaps"},
      {1, EVENT, 1, "0 gems, 0%, 0 swaps"},
      {3, "NORMAL", 4, "0 gems, 0%, 0 swaps"},
  };
  // Lobby 4 offers a single boost of 20% and no swaps, so neither earlier choice can be restored
  // there.
  Lobby("NORMAL", 4).lobbyChipBoostGemCosts = {{20, 0}};
  Lobby("NORMAL", 4).lobbyTileSwapGemCosts.clear();
  for (const auto& [from, type, to, expected] : cases) {
    OpenFor("NORMAL", from);
    person.Click(Boost(2));
    person.Click(Swaps(2));
    Play();
    OpenFor(type, to);
    EXPECT_EQ(Play(), expected) << from << " to " << type << to;
  }
  // The screen is still that of the last case, so the order of the cases matters here.
  EXPECT_TRUE(Boost(0).Get<engine::Toggle>()->IsOn());
  EXPECT_FALSE(person.Sees("[Tile Swap Selection]"));
}

TEST_F(ChipBoost, TokensForceTheLargestOptionsAtNoGems) {
  Record().playerChipBoostToken = Record().playerTileSwapToken = 1;
  SetLanguage("loc_cn");
  OpenFor("NORMAL", 1);
  Screenshot("chip_boost_tokens_cn");
  // Clicks on other options must not change a choice that a token has forced; the report below
  // still gives 100% and 3 swaps.
  person.ClickAt(Boost(0).Position());
  EXPECT_TRUE(Boost(3).Get<engine::Animator>()->IsPlaying());
  person.ClickAt(Swaps(1).Position());
  EXPECT_EQ(Play(), "0 gems, 100%, 3 swaps");

  PrepareFrenzy(-1000);
  OpenFor(EVENT, 1);
  // Even switching the forced option off in code and clicking it must leave it chosen.
  Boost(3).Get<engine::Toggle>()->SetOn(false);
  person.Click(Boost(3));
  // The price reads 1 while the report says 0 gems: it is counted in tokens.
  EXPECT_EQ(TextOf("[Max Win Boost Rush Btn]/[Cost]"), "1");
  EXPECT_EQ(Play(), "0 gems, 300%, 3 swaps");
}

// A configuration that leaves out the tokens spent per use reads them as 0, which stands for the default of 100.
TEST_F(ChipBoost, WithoutTheTokensPerUseAUseSpendsTheDefault) {
  hub->GameConfig()->configLobby->configChipBoostTokensPerUse = 0;
  hub->GameConfig()->configLobby->configTileSwapTokensPerUse = 0;
  // 99 is one short of a use, so nothing is forced and the choice is paid in gems. With 100 below,
  // the tokens are just enough and the largest options are forced.
  Record().playerChipBoostToken = Record().playerTileSwapToken = 99;
  OpenFor("NORMAL", 1);
  EXPECT_TRUE(Boost(0).Get<engine::Toggle>()->IsOn());
  EXPECT_TRUE(Swaps(0).Get<engine::Toggle>()->IsOn());
  person.Click(Boost(3));
  person.Click(Swaps(2));
  EXPECT_EQ(Play(), "12 gems, 100%, 2 swaps");

  Record().playerChipBoostToken = Record().playerTileSwapToken = 100;
  OpenFor("NORMAL", 1);
  Screenshot("chip_boost_default_tokens");
  person.ClickAt(Boost(0).Position());
  person.ClickAt(Swaps(0).Position());
  EXPECT_EQ(Play(), "0 gems, 100%, 3 swaps");
}

TEST_F(ChipBoost, AFrenzyBringsItsOwnPricesAndACountdown) {
  // The timer's pattern wants at least one whole day, so the event must have more than 86,400,000
  // ms left.
  ASSERT_GT(PrepareFrenzy(-1000), 24 * 3'600'000);
  OpenFor(EVENT, 1);
  EXPECT_THAT(TextOf("[Timer]"), testing::MatchesRegex("[1-7]D [0-9]{2}h [0-9]{2}m"));
  person.Click("[Win Boost Rush Btn]");
  Screenshot("chip_boost_frenzy");
  EXPECT_EQ(Play(), "40 gems, 300%, 0 swaps");
}

TEST_F(ChipBoost, ClosesWhenTheFrenzyOfItsOwnLobbyBegins) {
  PrepareFrenzy(3000);
  OpenFor(EVENT, 1);
  // The frenzy belongs to the event's lobby, so the NORMAL screen must outlast its start without a
  // cancel.
  OpenFor("NORMAL", 1);
  RunSeconds(4);
  EXPECT_TRUE(heard.empty());

  // The first start has passed by now, so a new one is set 3 seconds ahead.
  PrepareFrenzy(3000);
  OpenFor(EVENT, 1);
  EXPECT_FALSE(person.Sees("[Winboost Rush]"));
  RunSeconds(3);
  EXPECT_THAT(heard, ElementsAre("cancel"));

  // A stall or a sleep moves game time on by a third of a second, but the frenzy begins by the server's clock.
  heard.clear();
  PrepareFrenzy(20'000);
  OpenFor(EVENT, 1);
  // One frame of 21 seconds takes the server's clock past the start at 20. A countdown in game
  // time would still have over 19 seconds to go, so the half second below would not be enough.
  frameSeconds = 21;
  RunFrames();
  frameSeconds = 1.0 / 60;
  RunSeconds(0.5);
  EXPECT_THAT(heard, ElementsAre("cancel"));
}

TEST_F(ChipBoost, GuidesANewPlayerFromTheFreeBoostToPlay) {
  Record().playerNormalMatchStats->matchesPlayed = 0;
  OpenFor("NORMAL", 1);
  const auto pointsAt = [](const engine::SceneObject& target) {
    // Near enough is less than 30 units between the pointer's container and its target.
    return glm::distance(ui::PointerScreenController::Current()->Child("[Screen Container]")->Position(),
                         target.Position()) < 30;
  };
  EXPECT_TRUE(pointsAt(Boost(1)));
  person.Click(Boost(1));
  Settle();
  EXPECT_TRUE(pointsAt(*screen->Child("[Play Btn]")));
  Screenshot("chip_boost_guide");
}

TEST_F(ChipBoost, CanBeClosedWhenItsLobbyIsUnknown) {
  // The error is expected, as the configuration has no lobby 77. Closing must still report, or the
  // player would be stuck on the screen.
  test::AllowErrors("there is no lobby");
  OpenFor("NORMAL", 77);
  person.Click("[Close Btn]");
  EXPECT_THAT(heard, ElementsAre("cancel"));
}

}  // namespace
}  // namespace tilehaven::match_screens
