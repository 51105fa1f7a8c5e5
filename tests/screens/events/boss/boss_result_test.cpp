/*
 * Checks the result screen that follows a boss match: its texts, sounds and clip, the winnings
 * that roll up, and how the table opens and removes it. The fixture seats the player, gives both
 * bosses four levels and records the sounds posted. A case sets the player's boss level and
 * progress and the match score, then opens the screen and lets time run through the animation.
 * Seating has to come first, because the config, the record and the match player are reached
 * through the running session.
 */
#include "core/events/boss_controller.h"
#include "core/player/player_controller.h"
#include "engine/animation/animator.h"
#include "engine/graph/graph.h"
#include "engine/text/text_label.h"
#include "fixtures/game/table_test.h"
#include "model/config/config_boss.h"
#include "model/config/game_config.h"
#include "model/match/match_player.h"
#include "model/match/match_player_score.h"
#include "model/player/player.h"
#include "screens/events/boss/boss_result_screen.h"
#include "services/sound/sound_manager.h"
#include "ui/effects/number_roller.h"

namespace tilehaven::screens {
namespace {

using testing::ElementsAre;

class BossResult : public test::TableTest {
 protected:
  BossResult() {
    engine::SceneObject::Create("Sound")->Add<services::SoundManager>();
    // Records the names in the order they are posted, so the cases can check the sequence as well
    // as the set.
    services::SoundManager::SoundEventPosted().Subscribe(
        {&listening, [this](const std::string& name) { sounds.push_back(name); }});
  }

  // Seated, with the boss levels 1 to 4 of the event.
  void SitAtABossTable() {
    // Comes first because Boss() reaches into the hub's game config.
    SitDown();
    for (const bool bloodbath : {false, true}) {
      auto& levels = bloodbath ? Boss().configBossBloodBathProperties : Boss().configBossProperties;
      for (int level = 1; level <= 4; ++level) {
        const auto properties = MakeShared<model::ConfigBoss::BossProperties>();
        // The same requirement for all four levels keeps the sums short: progress of 650 leaves
        // 350.
        properties->bossRequirement = 1000;
        levels[level] = properties;
      }
    }
  }
  model::ConfigBoss& Boss() { return *hub->GameConfig()->configBoss; }
  model::Player& Record() { return *hub->Player()->Model(); }
  // The total already includes the boost, so a total of 12,000 with a boost of 2,000 means 10,000
  // won before it. An existing score object is reused, and one is made when the player has none.
  void Score(int64_t total, int64_t boost, int32_t percent) {
    const auto me = match::GameNetwork::GetMatchPlayerMe();
    if (!me->matchPlayerScore) me->matchPlayerScore = MakeShared<model::MatchPlayerScore>();
    me->matchPlayerScore->matchPlayerTotalWinnings = total;
    me->matchPlayerScore->matchPlayerChipBoostWinnings = boost;
    me->matchPlayerChipBoost = percent;
  }
  Handle<BossResultMilestoneScreenController> OpenResult(bool bloodbath, bool themed) {
    // Cleared before opening, so the list holds just what this opening plays.
    sounds.clear();
    BossResultMilestoneScreenController::Open({.isBloodBath = bloodbath, .bossThemed = themed}, true);
    return WaitFor<BossResultMilestoneScreenController>();
  }
  // Reads from the current result screen, so one has to be open.
  std::string Winnings() const {
    return BossResultMilestoneScreenController::Current()->Child("[Winnings]")->Get<engine::TextLabel>()->Text();
  }

  std::vector<std::string> sounds;
  // Declared after sounds, so it is destroyed first, while the vector that the handler writes to
  // still exists.
  Lifetime listening;
};

TEST_F(BossResult, RollsTheWinningsUpWithTheChipBoost) {
  SitAtABossTable();
  Record().playerBossLevel = 4;
  Record().playerBossProgress = 650;
  // Makes the remembered progress equal to the present one, so level 4 is not news and no
  // congratulation shows.
  hub->BossController()->CacheCurrentBossProgress(false);
  Score(12'000, 2'000, 50);
  const auto result = OpenResult(false, false);
  // The roll starts from the winnings without the boost, 12,000 less 2,000.
  EXPECT_EQ(Winnings(), "10,000");
  EXPECT_EQ(TextOf("[Result Label 1]"), "Boss Defeated!");
  EXPECT_EQ(TextOf("[Level]"), "4");
  EXPECT_EQ(TextOf("[Next Rank Winnings]"), "350");
  EXPECT_EQ(TextOf("[Next Rank Label 2]"), "more to reach level 5");
  EXPECT_FALSE(person.Sees("[Congratulations Container]"));
  EXPECT_THAT(sounds, ElementsAre("PopupOpen", "BossDefeated"));
  // The animation shows the boost, then rolls the total.
  RunSeconds(2.5);
  EXPECT_EQ(TextOf("[Boost Percentage]"), "50%");
  EXPECT_TRUE(person.Sees("[Boosts Container]"));
  EXPECT_EQ(Winnings(), "12,000");
  Screenshot("boss_result");
  SetLanguage("loc_cn");
  // Opened anew so that its texts are built in the language just set.
  OpenResult(false, false);
  RunSeconds(2.5);
  Screenshot("boss_result_cn", 1024, 768);
}

TEST_F(BossResult, ChoosesItsTextsAndSoundByBossAndOutcome) {
  SitAtABossTable();
  Record().playerBossBloodBathLevel = 2;
  Record().playerBossBloodBathProgress = 0;
  // The text counts zero as a win, while the sound and the clip need a total above zero. The
  // themed flag changes the sound of the bloodbath boss alone: the plain boss plays BossSurvived
  // even when themed.
  const struct {
    int64_t total;
    bool bloodbath, themed;
    const char* result;
    const char* sound;
  } cases[] = {
      {0, false, false, "Boss Defeated!", "BossSurvived"},  // Nothing lost counts as a win, but not as defeating it.
      {-500, false, true, "The Boss Survived", "BossSurvived"},
      {800, true, true, "Bloodbath Boss Defeated!", "BloodBathBossDefeatedThemed"},
      {-800, true, false, "The Bloodbath Boss Survived", "BloodBathBossSurvivedDefault"},
  };
  for (const auto& c : cases) {
    Score(c.total, 0, 0);
    const auto result = OpenResult(c.bloodbath, c.themed);
    EXPECT_EQ(TextOf("[Result Label 1]"), c.result);
    EXPECT_THAT(sounds, ElementsAre("PopupOpen", c.sound)) << c.result;
    const auto clip = result->Get<engine::Animator>()->CurrentClip();
    // Stops here without a clip, since the next line dereferences it.
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), c.total > 0 ? "Player Win" : "Player Lose");
    RunSeconds(2.5);
    // The score has no boost, so its container stays hidden even after the time at which it would
    // show.
    EXPECT_FALSE(person.Sees("[Boosts Container]"));
    EXPECT_EQ(Winnings(), Format("{0:N0}", c.total));
  }
  // A level reached since the last visit is celebrated; past the last, so is the end.
  EXPECT_EQ(TextOf("[Congratulations Label]"), "Level 2 reached!");
  // The config ends at level 4, so level 5 lies past the last and there is no next rank to show.
  Record().playerBossBloodBathLevel = 5;
  OpenResult(true, false);
  EXPECT_EQ(TextOf("[Congratulations Label]"), "Every level conquered!");
  EXPECT_FALSE(person.Sees("[Next Rank Container]"));
  Screenshot("boss_result_max_level");
}

TEST_F(BossResult, TheTableShowsItAfterABossMatchAndPutsItAway) {
  SitAtABossTable();
  Score(300, 0, 0);
  // The screen is opened by the table's graph in answer to this event, not by the fixture, and the
  // graph also removes it within the four seconds.
  engine::Graph::Broadcast("TRIGGER_BOSS_RESULT");
  WaitFor<BossResultMilestoneScreenController>();
  EXPECT_EQ(Winnings(), "300");
  RunSeconds(4);
  EXPECT_FALSE(BossResultMilestoneScreenController::Current());
}

}  // namespace
}  // namespace tilehaven::screens
