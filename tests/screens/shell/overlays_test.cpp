/*
 * Checks the popups that follow a match and the banners that report progress. The popup tests set
 * the player's level or rank, log in, open a popup through `Show` and finish by dismissing it,
 * with the callbacks noted in `heard`. The banner test raises progress events directly on the
 * hub's controllers while a graph holds the overlay back, then releases it and compares the texts
 * on show.
 */
#include <gmock/gmock.h>

#include "core/player/achievement_controller.h"
#include "core/player/quest_controller.h"
#include "engine/text/label.h"
#include "model/player/achievement.h"
#include "model/player/quest.h"
#include "screens/shell/overlays/banner_notification_screen.h"
#include "screens/shell/overlays/ping_overlay.h"
#include "screens/shell/overlays/post_match_popup_screen.h"
#include "screens/shell/ranked_test.h"

namespace tilehaven::screens {
namespace {

using testing::ElementsAre;
using enum model::CurrencySource;

class PostMatchPopup : public test::RankedTest {
 protected:
  // `heard` is cleared last, after settling, so that reports from opening this popup or replacing
  // an earlier one do not mix with those of its dismissal.
  void Show(const char* templateName, model::CurrencySource source) {
    PostMatchPopupScreenController::Open(templateName, {source, Hear("seen"), Hear("close")}, true);
    Settle();
    heard.clear();
  }
  void ExpectDismissable() {
    EXPECT_TRUE(person.Sees("[Dismissal Label]"));
    person.Click("[Background]");
    // The order matters: the popup is reported as seen before it is reported as closed, and each
    // comes once.
    EXPECT_THAT(heard, ElementsAre("seen", "close"));
  }
};

TEST_F(PostMatchPopup, TellsOfALevel) {
  // The record holds the level already reached, so the popup derives the former one: 8 on the
  // right, 7 on the left.
  player->playerLevel = 8;
  player->playerUnshownRankRewards["LEVEL_UP"] = {
      MakeShared<model::GameCurrency>(model::CurrencyType::STAMINA, "", 12)};
  LogIn();
  Photograph("popup_level", [&] { Show("Level Up Popup", LEVEL_UP); });
  EXPECT_EQ(TextOf("[Left Text]"), "7");
  EXPECT_EQ(TextOf("[Right Text]"), "8");
  EXPECT_EQ(TextOf("[Message]"), "You levelled up and gained 12 energy!");
  ExpectDismissable();
}

TEST_F(PostMatchPopup, ShowsTheFormerRankOnTheLeft) {
  player->playerRank = 201;
  LogIn();
  Photograph("popup_rank_up", [&] { Show("Rank Up Popup", RANK_UP); });
  // Rank 201 is the rank after the change. Going up, the left side names the one below it, Bronze
  // III; going down, it names the one above, Silver II.
  EXPECT_EQ(TextOf("[Left Rank]"), "Bronze III");
  EXPECT_EQ(TextOf("[Right Rank]"), "Silver I");
  Photograph("popup_rank_down", [&] { Show("Rank Down Popup", RANK_DOWN); });
  EXPECT_EQ(TextOf("[Left Rank]"), "Silver II");
  Photograph("popup_lobby_up", [&] { Show("Lobby Up Popup", RANK_BY_CHIPS_UP); });
  Photograph("popup_lobby_down", [&] { Show("Lobby Down Popup", RANK_BY_CHIPS_DOWN); });
  ExpectDismissable();
}

TEST_F(PostMatchPopup, CanBeDismissedWhateverIsMissing) {
  // The configuration has no such rank, so there are no images to show. The popup must hide them
  // and still close, or the player would be stuck behind it.
  player->playerRank = 9901;
  LogIn();
  Show("Level Up Popup", LEVEL_UP);
  EXPECT_EQ(TextOf("[Right Text]"), "1");
  ExpectDismissable();
  Show("Rank Down Popup", RANK_DOWN);
  EXPECT_FALSE(person.Sees("[Left Image]"));
  EXPECT_FALSE(person.Sees("[Right Image]"));
  ExpectDismissable();
}

using Overlays = test::RankedTest;

TEST_F(Overlays, BannersWaitWhileAGraphHoldsThemBack) {
  // Opened before login, so the overlay is already listening when the events are raised.
  const auto overlay = Open<BannerNotificationScreenController>();
  LogIn();
  const auto banners = [&] {
    std::vector<std::string> texts;
    for (const auto& label : overlay->Owner().FindAllInChildren<engine::Label>()) texts.push_back(label->Text());
    return texts;
  };
  const test::TestGraph graph(R"(
      <State name="Hold"><SetBannerNotificationUpdate isUpdating="false"/><On event="go" go="Resume"/></State>
      <State name="Resume"><SetBannerNotificationUpdate isUpdating="true"/></State>)");
  const auto achievement = MakeShared<model::Achievement>();
  achievement->achievementType = "HIGHEST_PLAYER_RANK";
  // Progress equal to the requirement makes the tier "Completed" instead of a fraction. The number
  // is a rank, which the banner spells out as Gold V.
  achievement->achievementProgress = achievement->nextTierRequirement = 305;
  const auto quest = MakeShared<model::Quest>();
  quest->questID = "Win five matches";
  quest->questProgress = 3;
  quest->questRequirement = 5;
  hub->Player()->Achievements()->OnAchievementProgressUpdate.Raise(achievement);
  hub->Player()->Quests()->OnQuestProgressUpdate.Raise(quest);
  // Both events have been raised, but the hold keeps them waiting; they must not be lost either,
  // as the next check shows.
  EXPECT_THAT(banners(), testing::IsEmpty());

  graph.Raise("go");
  // The quest was raised second and yet comes first among the labels.
  EXPECT_THAT(banners(), ElementsAre("Quest", "Win five matches", "3 / 5", "Achievement", "Reach Gold V", "Completed"));
  Open<PingOverlayController>();
  EXPECT_EQ(TextOf("[Ping Label]"), "-ms");
  Screenshot("overlays");
  RunSeconds(4);
  // Four seconds are enough for both banners to leave. Switching updates on again must not bring
  // them back.
  overlay->SetBannerNotificationUpdate(true);
  EXPECT_THAT(banners(), testing::IsEmpty());
}

}  // namespace
}  // namespace tilehaven::screens
