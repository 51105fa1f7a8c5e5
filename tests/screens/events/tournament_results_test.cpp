/*
 * Checks the two screens shown after a tournament match: one counts the winnings up within a
 * milestone band, the other shows the change of place and the rival. Most tests log in and then
 * put a set of changes straight into the event mode's cache, from which the screens take their
 * figures; one leaves the cache alone and lets the screen read the leaderboard. Time is then run
 * past the counting animation before the final texts, icons and clips are read.
 */
#include "core/events/event_mode_controller.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/canvas/image.h"
#include "screens/events/tournament/event_modes.h"
#include "screens/events/tournament/tournament_result_screens.h"
#include "screens/events/tournament_test.h"

namespace tilehaven::screens {
namespace {

using core::PostEventMatchChangesStruct;
using testing::ElementsAre;

class TournamentResults : public test::TournamentTest {
 protected:
  // The changes that the event mode keeps from its last read.
  void Keep(PostEventMatchChangesStruct changes) { FindEventMode(EVENT)->CachedPostTournamentChanges = changes; }
  // The band runs from 2,000 to 5,000, so the bar's fill is (winnings - 2,000) / 3,000.
  static PostEventMatchChangesStruct Band(int64_t before, int64_t after) {
    return {.PlayerPreviousWinnings = before,
            .PlayerCurrentWinnings = after,
            .Rewards = {Gems(25)},
            .UpperLimit = 5'000,
            .LowerLimit = 2'000};
  }
  static float Fill() {
    return TournamentMilestoneResultScreenController::Current()->Child("[Bar]").Get<engine::Image>()->FillAmount();
  }
  static bool Triggered(std::string_view clip) {
    const auto animator =
        TournamentMilestoneResultScreenController::Current()->Child("[Aspect Ratio]").Get<engine::Animator>();
    // The clip may be null, so it is tested before its name is read.
    return animator->CurrentClip() && animator->CurrentClip()->Name() == clip;
  }
};

TEST_F(TournamentResults, CountsTheWinningsUpWithinTheirBand) {
  LogIn();
  Keep(Band(3'000, 4'500));
  TournamentMilestoneResultScreenController::Open({.lobbyType = EVENT, .onClose = Hear("close")});
  RunSeconds(0.1);
  // The count starts from the earlier winnings: 3,000 fills (3,000 - 2,000) / 3,000 = 1/3. A fill
  // of 0.4 would already be 3,200.
  EXPECT_GE(Fill(), 1.0f / 3);
  EXPECT_LT(Fill(), 0.4f);
  RunSeconds(1.2);
  EXPECT_EQ(TextOf("[Higher Level]"), "5K");
  EXPECT_THAT(TextOf("[Winnings]"), testing::MatchesRegex("[34],[0-9]{3}"));
  RunSeconds(1.5);
  EXPECT_EQ(TextOf("[Winnings]"), "4,500");
  // At the end this label holds the winnings reached, not the band's lower limit of 2,000.
  EXPECT_EQ(TextOf("[Lower Level]"), "4.5K");
  // 4,500 fills (4,500 - 2,000) / 3,000 = 5/6.
  EXPECT_NEAR(Fill(), 5.0f / 6, 0.001f);
  EXPECT_TRUE(Triggered("Milestone_Not_Achieved"));
  EXPECT_EQ(TextOf("[Milestone Reward]/[Amount]"), "25");
  Photograph("tournament_milestone_result");

  // Leaves only what the click on the background causes, so exactly one close is expected.
  heard.clear();
  person.Click("[Background]");
  Settle();
  EXPECT_THAT(heard, ElementsAre("close"));
}

TEST_F(TournamentResults, WinningsPastTheBandFillTheBar) {
  LogIn();
  Keep(Band(4'500, 6'000));
  Open<TournamentMilestoneResultScreenController>({.lobbyType = EVENT});
  RunSeconds(2.5);
  // 6,000 would fill 4/3 of the band, so the bar is held at 1.
  EXPECT_EQ(Fill(), 1.0f);
  EXPECT_TRUE(Triggered("Milestone_Achieved"));
  EXPECT_EQ(TextOf("[Rewards Container]/[Amount]"), "25");
  Photograph("tournament_milestone_reached");
}

TEST_F(TournamentResults, ClosesWhenThereIsNothingToShow) {
  // In turn: no lobby type, a type without an event mode, a band with no winnings before or after,
  // and winnings that come without rewards or limits.
  const struct {
    std::string lobbyType;
    PostEventMatchChangesStruct changes;
  } cases[] = {{"", Band(1, 2)}, {"NOWHERE", Band(1, 2)}, {EVENT, Band(0, 0)}, {EVENT, {.PlayerCurrentWinnings = 9}}};
  LogIn();
  for (const auto& [lobbyType, changes] : cases) {
    // The changes are kept under EVENT in each case, so the first two must close because of their
    // lobby type, not for want of changes.
    Keep(changes);
    TournamentMilestoneResultScreenController::Open({.lobbyType = lobbyType});
    RunSeconds(1);
    EXPECT_FALSE(TournamentMilestoneResultScreenController::Current()) << lobbyType;
  }
}

TEST_F(TournamentResults, ReadsTheChangesWhenNoneAreKept) {
  own = Row(player->_id, 4, 3'000);
  LogIn();
  // This first read gives the event mode the earlier standing, place 4. Without it the later read
  // would have nothing to compare place 3 with, and no rise to show.
  FindEventMode(EVENT)->RequestLeaderboardData(model::LeaderboardType::LEADERBOARD_TOURNAMENT_BLOODBATH, 3, 0, true,
                                               true, true, false, std::nullopt, {});
  Settle();
  own = Row(player->_id, 3, 4'000);
  nearby = {Row("x", 2, 12'000), own};
  Open<TournamentRankResultScreenController>({.lobbyType = EVENT});
  RunSeconds(2.5);
  EXPECT_EQ(TextOf("[Rank]"), "3");
  EXPECT_TRUE(person.Sees("[Rank Up Icon]"));
  // One more than the gap is needed to pass the rival: 12,000 - 4,000 + 1 = 8,001.
  EXPECT_EQ(TextOf("[Winnings]"), "8,001");
  EXPECT_EQ(TextOf("[Next Player Name]"), "Player x");
}

TEST_F(TournamentResults, CountsThePlaceAndNamesTheRivalToPass) {
  LogIn();
  Keep({.PlayerPreviousRanking = 5,
        .PlayerCurrentRanking = 3,
        .PlayerCurrentWinnings = 11'500,
        .nextPlayer = Row("x", 2, 12'000)});
  Open<TournamentRankResultScreenController>({.lobbyType = EVENT, .duration = 4, .onClose = Hear("close")});
  EXPECT_TRUE(person.Sees("[Rank Up Icon]"));
  EXPECT_FALSE(person.Sees("[Rank Down Icon]"));
  EXPECT_FALSE(person.Sees("[Top Player Container]"));
  // 12,000 - 11,500 + 1 = 501.
  EXPECT_EQ(TextOf("[Winnings]"), "501");
  RunSeconds(2.2);
  EXPECT_EQ(TextOf("[Rank]"), "3");

  // A second open starts the wait again.
  TournamentRankResultScreenController::Open({.lobbyType = EVENT, .duration = 4, .onClose = Hear("close")});
  // By now 5.2 seconds have passed since the first open but only 3 since the second, so a wait of
  // 4 seconds that had not been restarted would have closed already.
  RunSeconds(3);
  EXPECT_TRUE(heard.empty());
  RunSeconds(1.5);
  EXPECT_THAT(heard, ElementsAre("close"));
}

TEST_F(TournamentResults, TheLeaderSeesHisLead) {
  LogIn();
  for (const bool rival : {true, false}) {
    // For the leader, nextPlayer is the one behind. The lead is the plain difference, 20,000 -
    // 19,200 = 800, without the extra one that passing a rival takes.
    Keep({.PlayerPreviousRanking = 2,
          .PlayerCurrentRanking = 1,
          .PlayerCurrentWinnings = 20'000,
          .nextPlayer = rival ? Row("y", 2, 19'200) : nullptr});
    Open<TournamentRankResultScreenController>({.lobbyType = EVENT});
    EXPECT_TRUE(person.Sees("[Top Player Container]"));
    EXPECT_FALSE(person.Sees("[Regular Rank Up Container]"));
    EXPECT_EQ(person.Sees("[Second Player Container]"), rival);
    EXPECT_EQ(person.Sees("[Total Wins Container]"), rival);
    if (rival) {
      EXPECT_EQ(TextOf("[Wins More Than]"), "800");
      EXPECT_EQ(TextOf("[Second Player Name]"), "Player y");
    }
    // The second pass must open a new screen, not reuse the containers of the first.
    TournamentRankResultScreenController::Current()->CloseImmediately();
    Settle();
  }
}

TEST_F(TournamentResults, APlaceLostShowsTheArrowDown) {
  LogIn();
  // A greater number is a worse place: from 2 to 4 is a fall.
  Keep({.PlayerPreviousRanking = 2,
        .PlayerCurrentRanking = 4,
        .PlayerCurrentWinnings = 900,
        .nextPlayer = Row("z", 3, 1'000)});
  Open<TournamentRankResultScreenController>({.lobbyType = EVENT});
  RunSeconds(2.5);
  EXPECT_TRUE(person.Sees("[Rank Down Icon]"));
  EXPECT_FALSE(person.Sees("[Rank Up Icon]"));
  Photograph("tournament_rank_result");
}

}  // namespace
}  // namespace tilehaven::screens
