/*
 * Checks the promotion exam screen: the invitation, the wheel of orbs for the matches played, the
 * running total of fans and the closing claim. Tests write the exam's state into `player`, and
 * `OpenExam` sends it on before opening the screen with callbacks that report to `heard`. The
 * preference "exam.cachedFans" carries the total last shown from one opening to the next and
 * decides whether a gain rolls in, so tests set it before opening.
 */
#include "screens/shell/exam/promo_exam_screen.h"

#include <gmock/gmock.h>

#include "platform/preferences.h"
#include "screens/shell/ranked_test.h"
#include "ui/dialogs/generic_info_screen.h"

namespace tilehaven::screens {
namespace {

using testing::ElementsAre;

class PromoExam : public test::RankedTest {
 protected:
  PromoExam() { LogIn(); }

  // The player is sent first because login happened in the constructor, before the test changed
  // anything. The tenth of a second at the end is too short for a gain to finish rolling, so tests
  // can still read the starting total.
  void OpenExam() {
    UpdatePlayer();
    screen = Open<PromoExamScreenController>({.onOrbClick = HearWith<bool>("orb"),
                                              .onClose = Hear("close"),
                                              .onStartExam = Hear("start"),
                                              .onGiveUpExam = Hear("give up"),
                                              .onExamPass = Hear("pass"),
                                              .onInfoClick = Hear("info")});
    RunSeconds(0.1);
  }
  // Stands for an exam under way: five matches, 20 fans needed, one number for each match played,
  // and two hours left on the clock.
  void OpenAfter(std::vector<int32_t> fansWon) {
    player->playerPromotionalExamMatches = 5;
    player->playerPromotionalExamFanRequired = 20;
    player->playerPromotionalExamFansWon = std::move(fansWon);
    player->playerPromotionalExamCountdownEndDate = platform.Clock().UtcNow() + TimeSpan::FromSeconds(7200);
    OpenExam();
  }
  // Each goes beneath those before it.
  ui::Node Orb(int index) { return Handle<engine::SceneObject>(screen->Child("[Wheel]")->ChildAt(4 - index)); }

  Handle<PromoExamScreenController> screen;
  platform::Preferences& preferences = Use<platform::Preferences>();
};

TEST_F(PromoExam, InvitesAPlayerWhoMayStart) {
  preferences.SetInt("exam.cachedFans", 9);
  OpenExam();
  EXPECT_EQ(screen->Child("[Wheel]")->ChildCount(), 0);
  // With no exam under way the stored total is removed, so that the next exam does not begin from
  // an old one.
  EXPECT_FALSE(preferences.HasKey("exam.cachedFans"));

  player->playerCanStartPromotionalExam = true;
  player->playerPromotionalExamCooldownEndDate = platform.Clock().UtcNow() + TimeSpan::FromSeconds(90);
  OpenExam();
  EXPECT_THAT(TextOf("[Timer Countdown]"), testing::StartsWith("01:"));
  // A cooldown that ended five seconds ago must hide the timer, not show a negative time.
  player->playerPromotionalExamCooldownEndDate = platform.Clock().UtcNow() - TimeSpan::FromSeconds(5);
  Photograph("exam_start", [&] { OpenExam(); });
  EXPECT_FALSE(person.Sees("[Timer Container]"));
  EXPECT_FALSE(person.Sees("[Retry btn]"));
  EXPECT_EQ(TextOf("[Required Fan]"), "0 / 20");
  for (const char* button : {"[Enter btn]", "[Info Btn]", "[Back Btn]"}) person.Click(button);
  EXPECT_THAT(heard, ElementsAre("start", "info", "close"));
}

TEST_F(PromoExam, TheOrbsShowTheMatchesAndARefillReplacesThem) {
  // Equal to 3 + 8, so there is no gain to roll in and the total stands still for the picture.
  preferences.SetInt("exam.cachedFans", 11);
  Photograph("exam", [&] { OpenAfter({3, 8}); });
  // Stops the test if it fails, since `Orb` counts back from child 4 and would otherwise pick
  // wrong or absent children.
  ASSERT_EQ(screen->Child("[Wheel]")->ChildCount(), 5);
  // The middle orb of five hangs straight below the wheel's centre by 283.5 units, and the first
  // lies to the right.
  EXPECT_NEAR(Orb(2)->LocalPosition().y, -0.315 * 900, 0.1);
  EXPECT_GT(Orb(0)->LocalPosition().x, 0);
  EXPECT_EQ(TextOf("[Fan Earned Locked]"), "3");
  EXPECT_EQ(TextOf("[Fan Earned]"), "8");
  EXPECT_EQ(TextOf("[Required Fan]"), "11 / 20");
  person.Click("[Current Btn]");
  person.Click(*Orb(3).FindChild("[Available Btn]"));
  for (const char* button : {"[Retry btn]", "[Enter btn]", "[Concede btn]"}) person.Click(button);
  // True comes from the current orb and the retry button, False from the next orb and the enter
  // button, so each pair of controls has the same effect.
  EXPECT_THAT(heard, ElementsAre("orb True 8", "orb False 8", "orb True 8", "orb False 8", "give up"));
}

TEST_F(PromoExam, AGainRollsInOnceAndAWorseRetryShowsAtOnce) {
  preferences.SetInt("exam.cachedFans", 11);
  OpenAfter({3, 8, 6});
  EXPECT_EQ(TextOf("[Required Fan]"), "11 / 20");
  RunSeconds(2);
  // The stored 11 is the start and 3 + 8 + 6 = 17 the end. The new total is stored as well, so the
  // same gain does not roll in twice.
  EXPECT_EQ(TextOf("[Required Fan]"), "17/ 20");
  EXPECT_EQ(preferences.GetInt("exam.cachedFans"), 17);

  OpenAfter({3, 8, 0});
  // The retry lowers the total from 17 to 11. A loss is not animated, and the stored value follows
  // it down.
  EXPECT_EQ(TextOf("[Required Fan]"), "11 / 20");
  EXPECT_EQ(preferences.GetInt("exam.cachedFans"), 11);
}

TEST_F(PromoExam, AnAbsurdGainStillRollsIn) {
  // From -5 to the greatest int32 the gain is 2'147'483'652, more than an int32 can hold, so the
  // difference has to be computed in a wider type to arrive at the right end.
  preferences.SetInt("exam.cachedFans", -5);
  OpenAfter({INT32_MAX});
  RunSeconds(2.5);
  EXPECT_EQ(preferences.GetInt("exam.cachedFans"), INT32_MAX);
}

TEST_F(PromoExam, APlayerWhoHasPassedCanOnlyClaimThePromotion) {
  player->playerCanPassPromotionalExam = true;
  // 9 + 12 = 21 passes the 20 needed after two of five matches, so the remaining matches must no
  // longer be offered.
  OpenAfter({9, 12});
  RunSeconds(3);
  Photograph("exam_passed");
  for (const char* name : {"[Current Btn]", "[Available Btn]", "[Enter btn]"}) EXPECT_FALSE(person.Sees(name)) << name;
  person.Click("[Pass Btn]");
  EXPECT_THAT(heard, ElementsAre("pass"));
}

// A configuration may come without its ranks: the player's record still tells the size of the exam under way, and
// a retry names no price that the client cannot know.
TEST_F(PromoExam, WithoutTheRanksTheRecordTellsTheTerms) {
  // Taken away after login, which happened in the constructor, so the screen opens on a client
  // that is otherwise complete.
  hub->GameConfig()->configRank = nullptr;
  preferences.SetInt("exam.cachedFans", 11);
  // 4 and 30 differ from the 5 and 20 of the configuration, so the checks can tell which source
  // was used.
  player->playerPromotionalExamMatches = 4;
  player->playerPromotionalExamFanRequired = 30;
  player->playerPromotionalExamFansWon = {3, 8};
  player->playerPromotionalExamCountdownEndDate = platform.Clock().UtcNow() + TimeSpan::FromSeconds(7200);
  Photograph("exam_without_ranks", [&] { OpenExam(); });
  EXPECT_EQ(screen->Child("[Wheel]")->ChildCount(), 4);
  EXPECT_EQ(TextOf("[Required Fan]"), "11 / 30");
  EXPECT_FALSE(person.Sees("[Retry btn]/Gem"));
  EXPECT_EQ(TextOf("[Cost label]"), "");
  person.Click("[Retry btn]");
  // The fans won are the same as in the orb test, which reports 8; here the number is 0 because
  // the ranks are missing.
  EXPECT_THAT(heard, ElementsAre("orb True 0"));
  ui::GenericInfoScreenController::Open("Exam Info Screen", {}, true);
  RunSeconds(0.5);
  EXPECT_THAT(TextOf("[message]"), testing::StartsWith("Win 30 fan in all within 4 matches"));
}

TEST_F(PromoExam, TheExplanationNamesTheTerms) {
  Photograph("exam_info", [] { ui::GenericInfoScreenController::Open("Exam Info Screen", {}, true); });
  // No exam is under way, so the terms come from the configured ranks and not from the player's
  // record.
  EXPECT_THAT(TextOf("[message]"), testing::StartsWith("Win 20 fan in all within 5 matches"));
}

}  // namespace
}  // namespace tilehaven::screens
