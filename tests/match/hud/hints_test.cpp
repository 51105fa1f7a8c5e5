/*
 * Checks the help a player gets with a hand: the list of tiles a discard would wait on, its panel
 * over the table, and the gesture hints for beginners. The list is tested as a plain function from
 * fans and remaining counts to entries. The other tests sit at a table, write hints into the local
 * player's model where they need special ones, and read back what the panel shows after a tap. The
 * gesture hints are driven by calling the tutorial's events in the order of a match, and their
 * progress is kept in the preferences.
 */
#include "core/player/player_controller.h"
#include "engine/text/label.h"
#include "fixtures/game/hud_test.h"
#include "match/hud/match_hint_view_controller.h"
#include "match/hud/tutorial_hints.h"
#include "match/indicators/timer_bar.h"
#include "match/input/hand_picking.h"
#include "match/seats/participant.h"
#include "match/tiles/tile_row.h"
#include "model/match/match_player.h"
#include "model/player/player_match_stats.h"
#include "platform/preferences.h"

namespace tilehaven::match {
namespace {

using Hints = test::HudTest;
using Entries = std::vector<WinningTileHint>;

// For the suits in their order, from the joker on.
model::SuitCounts BySuit(std::vector<int> numbers) {
  // The position in the list is the suit's number: 0 is the joker and 1 to 9 are DOT1 to DOT9.
  // Suits past the end of a short list get no entry at all, which is not the same as a zero.
  model::SuitCounts counts;
  for (int suit = 0; const int number : numbers) counts[EnumName(static_cast<model::TileSuit>(suit++))] = number;
  return counts;
}

TEST(WinningTileHints, AShortListIsInSuitOrderWithTheUnwinnableLast) {
  // An entry holds suit, fan and tiles remaining. DOT4 has no remaining count and gets -1, while
  // DOT1 has no fan and goes last although its suit comes first.
  EXPECT_EQ(WinningTileHint::List({{"RED", 6}, {"DOT1", 0}, {"DOT4", 5}}, {{"RED", 2}, {"DOT1", 1}}),
            (Entries{{"DOT4", 5, -1}, {"RED", 6, 2}, {"DOT1", 0, 1}}));
  // Fifteen entries are still listed one by one; the sixteen of the next test are folded.
  EXPECT_EQ(WinningTileHint::List(BySuit(std::vector(15, 5)), {}).size(), 15);
}

TEST(WinningTileHints, ALongListFoldsItsCommonestFan) {
  const model::SuitCounts twoEach = BySuit(std::vector(17, 2));
  // Twelve of the sixteen suits have 5 fan, so they fold into one entry with 12 * 2 = 24 tiles
  // remaining. The rest stand by falling fan before it, and the unwinnable DOT5 after it.
  EXPECT_EQ(WinningTileHint::List(BySuit({9, 5, 5, 7, 5, 0, 5, 8, 5, 5, 5, 5, 5, 5, 5, 5}), twoEach),
            (Entries{{"JOKER", 9, 2}, {"DOT7", 8, 2}, {"DOT3", 7, 2}, {"Others", 5, 24}, {"DOT5", 0, 2}}));
  // Of two that are as common, the first.
  EXPECT_EQ(WinningTileHint::List(BySuit({6, 6, 6, 6, 6, 6, 6, 6, 5, 5, 5, 5, 5, 5, 5, 5}), twoEach).back(),
            (WinningTileHint{"Others", 6, 16}));
}

TEST_F(Hints, ARaisedTileShowsWhatItWouldWaitOn) {
  SitWith();
  EXPECT_TRUE(HandTile("WEST")->HintArrow->IsActive());
  EXPECT_FALSE(HandTile("DOT5")->HintArrow->IsActive());
  Tap("DOT5");
  EXPECT_FALSE(person.Sees("[Tile Container]"));
  Tap("WEST");
  RunSeconds(0.3);
  EXPECT_TRUE(person.Sees("[Tile Container]"));
  Screenshot("hud_tap_hint");

  // Turning hints off must close a panel that is already open, without another tap.
  hub->Player()->RequestSetShowHints(false);
  RunSeconds(0.5);
  EXPECT_FALSE(person.Sees("[Tile Container]"));
  EXPECT_FALSE(HandTile("WEST")->HintArrow->IsActive());
}

TEST_F(Hints, PoorWaitsAreMarked) {
  link.server.Setup().newPlayer->playerLevel = 2;
  SitWith();
  model::MatchPlayer& me = *match::GameNetwork::GetMatchPlayerMe();
  // The twelve suits with 6 fan fold into one line. Only DOT4, DOT5 and DOT6 among them have a
  // remaining count, one each, which makes its "3 left"; the missing counts take nothing away.
  me.matchPlayerHintss["WEST"] = BySuit({5, 4, 12, 0, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6});
  me.matchPlayerHintss["GREEN"] = {{"DOT1", 5}};
  me.matchPlayerHintSuitsRemaining = BySuit({1, 2, 0, 3, 1, 1, 1});
  const auto shown = [&] {
    std::vector<std::string> lines;
    for (const auto& view :
         person.FindVisible("[Tile Container]")->FindAllInChildren<MatchHintTileEntryViewController>()) {
      const Handle<engine::SceneObject> entry = view->Owner();
      // A warning is read from the colour of the fan text: whatever is not white counts as one.
      const bool warns = entry->FindChild("Fan")->Get<engine::Label>()->GetColor() != engine::Color::White();
      lines.push_back(TextOf(entry->FindChild("Fan")) + ", " + TextOf(entry->FindChild("Remaining")) +
                      (warns ? "!" : ""));
    }
    return lines;
  };

  Tap("WEST");
  RunSeconds(0.3);
  // The 12 fan with no tile left stands behind 5 and 4 fan, so the order is not by fan alone. It
  // is marked for having none left, the 4 fan for being low.
  EXPECT_THAT(shown(), testing::ElementsAre("5 fan, 1 left", "4 fan, 2 left!", "12 fan, 0 left!", "6 fan, 3 left",
                                            "Not winnable, 3 left!"));
  Screenshot("hud_waits");
  Tap("GREEN");
  EXPECT_THAT(shown(), testing::ElementsAre("5 fan, 2 left"));

  me.matchPlayerHintss["WEST"] = BySuit(std::vector(15, 5));
  Tap("WEST");
  RunSeconds(0.3);
  EXPECT_TRUE(person.Sees("[Tile Container]"));
  EXPECT_EQ(shown().size(), 15);
  Screenshot("hud_longest_waits");
}

TEST_F(Hints, ABeginnerLearnsOneGestureAMatch) {
  SitWith();
  const Handle<TutorialHints> tutorial = TutorialHints::Instance();
  const auto shown = [&] {
    std::string names;
    for (const auto& hint : tutorial->Owner().Children()) names += hint->IsActive() ? hint->Name() + ";" : "";
    return names;
  };
  // Ends the turn before, starts a match and asks for its first discard, in the order the tutorial
  // would hear of them.
  const auto firstDiscardOfAMatch = [&] {
    tutorial->EVENT_YourTurnOver();
    tutorial->EVENT_GameStarted();
    tutorial->EVENT_DiscardPrompt();
    return shown();
  };

  EXPECT_EQ(shown(), "anim_Your Turn;TapHint;");
  player.DiscardByTaps(HandTile("WEST"));
  tutorial->EVENT_OptionsShown();
  tutorial->EVENT_DiscardPrompt();
  EXPECT_EQ(shown(), "");
  // The tap was learnt by discarding with taps. The swipe is never made here, yet the following
  // match no longer shows it.
  EXPECT_EQ(firstDiscardOfAMatch(), "anim_Your Turn;SwipeHint;");
  EXPECT_EQ(firstDiscardOfAMatch(), "anim_Your Turn;");
  EXPECT_EQ(Use<platform::Preferences>().GetInt("TutorialProgress"), 2);

  hub->Player()->Model()->playerNormalMatchStats = MakeShared<model::PlayerMatchStats>();
  hub->Player()->Model()->playerNormalMatchStats->matchesPlayed = 10;
  // After ten matches even the "Your Turn" text stays away.
  EXPECT_EQ(firstDiscardOfAMatch(), "");
}

TEST_F(Hints, ATurnThatTheServerEndsTakesTheGestureHintAway) {
  SitWith();
  const Handle<TutorialHints> tutorial = TutorialHints::Instance();
  ASSERT_TRUE(tutorial->Get("TapHint")->IsActive());
  // The server's discard for a turn that ran out may come before the bar has run down.
  Seat(0)->TimerBar->StopTimer();
  // Nobody plays for the seat, so the hand only comes down to 13 tiles through the server's
  // discard.
  ASSERT_TRUE(RunUntil([] { return LocalHand()->TileList.size() == 13; }, 60));
  RunSeconds(0.5);
  EXPECT_FALSE(tutorial->Get("TapHint")->IsActive());
}

}  // namespace
}  // namespace tilehaven::match
