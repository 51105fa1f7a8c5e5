/*
 * Checks the boss screen as a whole: the row of level milestones, the animation of progress since
 * the last visit, the rewards, the event's timer, the leaderboard teaser and the frame backing
 * banner. The animation depends on two states, the player's record and a cached copy of the level
 * and progress from the last visit. With no cached copy, or an equal one, the screen is drawn at
 * rest; a difference moves a bar and plays sounds. The cases set the record and the cache, open
 * the screen and run time past the animation. Some go through a small graph instead, to see which
 * events and reward variables the screen hands out.
 */
#include "screens/events/boss/boss_screen.h"

#include "engine/animation/animator.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite.h"
#include "engine/text/text_label.h"
#include "screens/events/boss/boss_milestone.h"
#include "screens/events/boss/boss_test.h"
#include "screens/shell/menu/main_screen_header.h"
#include "ui/effects/ui_particles.h"

namespace tilehaven::screens {
namespace {

using test::TestGraph;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using ui::Node;

class BossScreen : public test::BossTest {
 protected:
  // Each call replaces the handle that the helpers below read. A screen still open has to be
  // closed first, because opening it again does not redraw it.
  void OpenScreen(std::string eventID = EVENT) {
    screen = Open<BossScreenController>({.eventID = std::move(eventID), .onClose = Hear("close")});
  }

  // Levels count from 1 and the children of the row from 0.
  Node Milestone(int level) const { return screen->Child("[Milestone Container]")->ChildAt(level - 1); }
  engine::Slider& Bar(int level) const {
    return *Milestone(level).FindChild("[Milestone Progress Bar]").Get<engine::Slider>();
  }
  // The level is that of the milestone. The rewards it holds are those of the level before, so
  // RewardOf(3, ...) finds what completing level 2 gives.
  Node RewardOf(int level, std::string_view row, int index) const {
    return Milestone(level).FindChild(row)->ChildAt(index);
  }
  std::string TextIn(const Node& parent, std::string_view name) const { return TextOf(*parent.FindChild(name)); }
  // As the last visit left it.
  void RememberProgress(int64_t level, int64_t progress) {
    // The cache is filled from the record, so the old values are put there for a moment. The
    // present ones are saved first and restored after, or the screen would find no difference to
    // animate.
    const int64_t nowLevel = Record().playerBossLevel;
    const int64_t nowProgress = Record().playerBossProgress;
    Record().playerBossLevel = level;
    Record().playerBossProgress = progress;
    Boss().CacheCurrentBossProgress(false);
    Record().playerBossLevel = nowLevel;
    Record().playerBossProgress = nowProgress;
  }
  bool Highlighted(int level) const {
    // No clip may be playing yet, which counts as not highlighted.
    const auto clip = Milestone(level).FindChild("[Level Container]").Get<engine::Animator>()->CurrentClip();
    return clip && clip->Name() == "HighlightLevel";
  }

  Handle<BossScreenController> screen;
};

TEST_F(BossScreen, AFirstVisitDrawsEveryLevelAsItIsWithoutAnimating) {
  LogIn();
  OpenScreen();
  // Four levels make five milestones, as the last one stands for having completed them all.
  ASSERT_EQ(screen->Child("[Milestone Container]")->ChildCount(), 5);
  EXPECT_EQ(Bar(1).Value(), 1);
  // Level 2 needs 1,000 and the player has 400, so the bar is at 0.4 and 600 remain.
  EXPECT_FLOAT_EQ(Bar(2).Value(), 0.4f);
  EXPECT_EQ(Bar(3).Value(), 0);
  // Nothing follows the last milestone, so it has no bar to fill.
  EXPECT_FALSE(person.Sees(*Milestone(5).FindChild("[Milestone Progress Bar]")));
  EXPECT_EQ(TextIn(Milestone(2), "[Winnings]"), "600");
  EXPECT_EQ(TextIn(Milestone(4), "[NextLevelPearls]"), "3,000");
  EXPECT_TRUE(person.Sees(*Milestone(1).FindChild("[Level Icon]")));
  EXPECT_TRUE(person.Sees(*Milestone(3).FindChild("[Locked Level Icon]")));
  // The rewards of a level show on the milestone after it, claimed once it is reached.
  EXPECT_TRUE(person.Sees(*RewardOf(2, "[Bottom Row]", 0).FindChild("[Claimed]")));
  EXPECT_FALSE(person.Sees(*RewardOf(3, "[Bottom Row]", 0).FindChild("[Claimed]")));
  // The milestones shorten amounts: 1,500 gems read 1.5K here, while the graph is handed the full
  // number.
  EXPECT_EQ(TextIn(RewardOf(3, "[Bottom Row]", 0), "[Amount]"), "1.5K");
  EXPECT_EQ(TextIn(RewardOf(4, "[Top Row]", 0), "[Amount]"), "1.5M");
  EXPECT_FALSE(person.Sees(*RewardOf(4, "[Bottom Row]", 0).FindChild("[Amount]")));  // An avatar has none.

  EXPECT_EQ(TextOf("[Boss Level]"), "2");
  EXPECT_EQ(TextOf("[Bet Amount]"), "2,500");
  EXPECT_EQ(TextOf("[Lobby Name]"), "Played in the Bronze Hall");
  // From level 2 to the fifth milestone there are three to go.
  EXPECT_EQ(TextOf("[Next Reward Description]"), "Levels left: 3");
  EXPECT_EQ(TextOf("[Your Rank]"), "5");
  // Place 5 is beaten by the band of places 2 and 3.
  EXPECT_EQ(TextIn(screen->Child("[Leaderboard Reward]"), "[Amount]"), "5K");
  EXPECT_FALSE(person.CanClick("[Leaderboard Reward]"));  // It only shows what the place gives.
  RunSeconds(0.5);
  EXPECT_TRUE(Highlighted(2));
  // A first visit has nothing cached to compare with, so it stays silent even after the highlight
  // has begun.
  EXPECT_THAT(sounds, IsEmpty());
  Screenshot("boss_screen_21x9", 1680, 720);
  Photograph("boss_screen", [] { BossScreenController::Open({.eventID = EVENT}, true); });
}

// Only the levels ahead are locked; the last one, which needs nothing more, says that it is the last.
TEST_F(BossScreen, LocksOnlyTheLevelsAheadAndNamesTheLast) {
  player->playerBossLevel = 1;
  player->playerBossProgress = 0;
  LogIn();
  OpenScreen();
  const auto locked = [this](int level) { return person.Sees(*Milestone(level).FindChild("[Locked Level Icon]")); };
  EXPECT_FALSE(locked(1));
  // The level in progress shows neither the lock nor the icon of a completed level.
  EXPECT_FALSE(person.Sees(*Milestone(1).FindChild("[Level Icon]")));
  for (int level = 2; level <= 5; ++level) EXPECT_TRUE(locked(level)) << level;
  EXPECT_TRUE(person.Sees(*Milestone(5).FindChild("[Final Level]")));
  EXPECT_FALSE(person.Sees(*Milestone(4).FindChild("[Final Level]")));
  EXPECT_EQ(TextIn(Milestone(5), "[Final Level]"), "Final level");
  Screenshot("boss_screen_new_player");
  // A screen left open would keep showing level 1, so it is closed before the record changes.
  screen->Close(true);
  Settle();

  // At level 5 the player has reached the last milestone, and no level is ahead to be locked.
  Record().playerBossLevel = 5;
  OpenScreen();
  for (int level = 1; level <= 5; ++level) EXPECT_FALSE(locked(level)) << level;
}

TEST_F(BossScreen, ProgressSinceTheLastVisitMovesTheBarOnce) {
  // Level 2 needs 1,000. Going from 100 to 600 ends at 0.6, and from 900 down to 400 at 0.4. Going
  // from 100 to 2,600 fills the bar to 1 and no further, yet the label tells the full +2,500.
  const struct {
    int64_t cachedLevel, cachedProgress, level, progress;
    int moving;
    float endsAt;
    const char* label;
    std::vector<std::string> heard;
  } cases[] = {
      {2, 100, 2, 600, 2, 0.6f, "+500", {"BossMilestoneProgress"}},
      {2, 900, 2, 400, 2, 0.4f, "-500", {"BossMilestoneRegress"}},
      {2, 100, 2, 2600, 2, 1, "+2,500", {"BossMilestoneProgress", "BossLevelUp"}},
  };
  LogIn();
  for (const auto& c : cases) {
    sounds.clear();
    Record().playerBossLevel = c.level;
    Record().playerBossProgress = c.progress;
    // Gives the cache the old values while the record keeps the new ones, which is the difference
    // the screen animates.
    RememberProgress(c.cachedLevel, c.cachedProgress);
    OpenScreen();
    EXPECT_EQ(TextIn(Milestone(c.moving), "[Amount Changed Label]"), c.label);
    // Long enough for the bar to arrive and for the level up sound that follows it.
    RunSeconds(1.6);
    EXPECT_FLOAT_EQ(Bar(c.moving).Value(), c.endsAt) << c.label;
    EXPECT_EQ(sounds, c.heard) << c.label;
    screen->Close(true);
    Settle();

    sounds.clear();
    // The second opening also proves that showing the change updates the cache; otherwise the same
    // sounds would play again.
    OpenScreen();  // Shown once: the cache now matches.
    RunSeconds(1.6);
    EXPECT_THAT(sounds, IsEmpty()) << c.label;
    screen->Close(true);
    Settle();
  }
}

TEST_F(BossScreen, ALevelUpFillsTheOldBarAndSendsTheRewardsToTheMailbox) {
  LogIn();
  // The header must be there before the level up, because the reward particles fly to its mail
  // button.
  MainScreenHeaderController::Open();
  Settle();
  Record().playerBossLevel = 3;
  Record().playerBossProgress = 250;
  // The last visit was at 900 of level 2's 1,000, and the record now stands at 250 of level 3's
  // 2,000.
  RememberProgress(2, 900);
  OpenScreen();
  EXPECT_LT(Bar(2).Value(), 1);  // On its way up from 90 per cent.
  // The new level's bar does not wait for the old one: 250 of 2,000 is 0.125 from the start.
  EXPECT_FLOAT_EQ(Bar(3).Value(), 0.125f);
  // Counts just what the old bar was missing, 1,000 less 900; the 250 earned in level 3 are not
  // part of it.
  EXPECT_EQ(TextIn(Milestone(2), "[Amount Changed Label]"), "+100");
  const Node firstReward = RewardOf(3, "[Bottom Row]", 0);
  // The player has already reached level 3, but the reward is not marked as claimed until its
  // particles have been sent.
  EXPECT_FALSE(person.Sees(*firstReward.FindChild("[Claimed]")));
  RunSeconds(0.6);
  // At 0.6 seconds the old bar is still filling, and the highlight moves on once it is full.
  EXPECT_FALSE(Highlighted(3));

  RunSeconds(1);
  EXPECT_EQ(Bar(2).Value(), 1);
  // Each emitter's first particle bursts on arrival.
  EXPECT_THAT(sounds, ElementsAre("BossMilestoneProgress", "BossLevelUp", "BurstBonus", "BurstBonus"));
  EXPECT_TRUE(Highlighted(3));
  // Received is set when the particles arrive, ahead of the claimed mark, which is looked for two
  // seconds later.
  EXPECT_TRUE(firstReward.Get<BossRewardViewController>()->RewardsReceived());
  // One emitter for each reward of the level, towards the header's mail button.
  const auto mail = MainScreenHeaderController::Current()->Child("[Mail Btn]");
  EXPECT_EQ(screen->RewardParticles[0]->DestinationObject, mail.Get());
  EXPECT_EQ(screen->RewardParticles[1]->DestinationObject, mail.Get());
  // Level 2 gives two rewards, so the third emitter is left without a destination.
  EXPECT_FALSE(screen->RewardParticles[2]->DestinationObject);
  RunSeconds(0.5);
  Screenshot("boss_screen_level_up");
  RunSeconds(1.5);
  EXPECT_TRUE(person.Sees(*firstReward.FindChild("[Claimed]")));
}

TEST_F(BossScreen, TellsTheGraphOfEveryPressWithTheRewardPressed) {
  AddFrameBackingQuests(1, 15);
  LogIn();
  // Each callback of the screen is tied to an event that leads to a state of its own, so the
  // state's name tells which one fired. The three variables receive the reward that was pressed.
  const TestGraph graph(R"(
    <String name="type"/><String name="amount"/><String name="detail"/>
    <State name="Open">
      <OpenBossScreen eventID="BOSS" onPlayClicked="play" onLeaderboardClick="board" onInfoClick="info"
                      onRewardClick="reward" onFinalRewardClicked="final" onFrameBackingRewardClicked="frame"
                      onClose="closed" currencyType="$type" currencyAmount="$amount" currencyTypeDetail="$detail"/>
    </State>
    <State name="Heard"/>
    <On event="play" go="Play"/><State name="Play"/>
    <On event="board" go="Board"/><State name="Board"/>
    <On event="info" go="Info"/><State name="Info"/>
    <On event="reward" go="Reward"/><State name="Reward"/>
    <On event="final" go="Final"/><State name="Final"/>
    <On event="frame" go="Frame"/><State name="Frame"/>
    <On event="closed" go="Closed"/><State name="Closed"/>)");
  screen = WaitFor<BossScreenController>();
  Settle();
  // Joins the state and the reward in one string, so a comparison covers both. It hides the
  // fixture's list of the same name within this case.
  const auto heard = [&] {
    return graph.State() + " " + graph.Get<std::string>("type") + " " + graph.Get<std::string>("amount") + " " +
           graph.Get<std::string>("detail");
  };

  person.Click(RewardOf(3, "[Bottom Row]", 0));
  // The graph gets the amount in full, 1500, not the 1.5K on the label.
  EXPECT_EQ(heard(), "Reward GEMS 1500 ");
  person.Click(RewardOf(5, "[Bottom Row]", 0));
  // A reward on the last milestone raises the final event instead of the ordinary one.
  EXPECT_EQ(heard(), "Final TILE_BACKING 1 Gold");
  // Moves the graph off Final and changes the variables, so the next check cannot pass on what the
  // earlier press left behind.
  person.Click(RewardOf(3, "[Bottom Row]", 1));
  person.Click("[Next Reward Container]");
  EXPECT_EQ(heard(), "Final TILE_BACKING 1 Gold");
  EXPECT_FALSE(person.CanClick("[Play Btn]"));  // Not open yet.
  person.Click("[Leaderboard Btn]");
  EXPECT_EQ(graph.State(), "Board");
  person.Click("[Info Btn]");
  EXPECT_EQ(graph.State(), "Info");
  person.Click("[Frame Reward Container]");
  EXPECT_EQ(graph.State(), "Frame");
  person.Click("[Close Btn]");
  EXPECT_EQ(graph.State(), "Closed");
}

// A null in a level's rewards is passed over, in the row and as the final reward.
TEST_F(BossScreen, ANullRewardIsPassedOver) {
  for (auto& [level, properties] : config->configBoss->configBossProperties) {
    // Put at the front, where a null that took up a place would shift the rewards behind it.
    properties->bossRewards.insert(properties->bossRewards.begin(), nullptr);
  }
  LogIn();
  const TestGraph graph(R"(<String name="type"/><String name="amount"/><String name="detail"/>
    <State name="Open">
      <OpenBossScreen eventID="BOSS" onRewardClick="reward" onFinalRewardClicked="final" currencyType="$type"
                      currencyAmount="$amount" currencyTypeDetail="$detail"/>
    </State>
    <On event="reward" go="Reward"/><State name="Reward"/>
    <On event="final" go="Final"/><State name="Final"/>)");
  screen = WaitFor<BossScreenController>();
  Settle();
  // Level 2's two rewards still make two children, with the gems at index 0.
  EXPECT_EQ(Milestone(3).FindChild("[Bottom Row]")->ChildCount(), 2);
  EXPECT_EQ(TextIn(RewardOf(3, "[Bottom Row]", 0), "[Amount]"), "1.5K");
  EXPECT_EQ(TextIn(RewardOf(4, "[Top Row]", 0), "[Amount]"), "1.5M");
  person.Click(RewardOf(3, "[Bottom Row]", 0));
  EXPECT_EQ(graph.State() + " " + graph.Get<std::string>("type"), "Reward GEMS");
  // The final reward must be the first one that is not null, or the press would have nothing to
  // report.
  person.Click("[Next Reward Container]");
  EXPECT_EQ(graph.State() + " " + graph.Get<std::string>("type"), "Final TILE_BACKING");
}

TEST_F(BossScreen, OpenedAgainItKeepsWhatItShowsAndTakesTheNewCallbacks) {
  LogIn();
  OpenScreen();
  // Changed behind the open screen, to see that the second opening does not redraw it: the label
  // still reads 2.
  Record().playerBossLevel = 4;
  BossScreenController::Open({.eventID = EVENT, .onLeaderboard = Hear("second board")});
  EXPECT_TRUE(test::Logged(log::Level::Warning, "Blocked reinitialization of Boss Screeen Controller"));
  EXPECT_EQ(TextOf("[Boss Level]"), "2");
  person.Click("[Leaderboard Btn]");
  // The callback came with the second opening; the first gave none for the leaderboard.
  EXPECT_THAT(heard, ElementsAre("second board"));
}

TEST_F(BossScreen, ThePlayButtonFollowsTheEventsWindow) {
  // An hour ago plus 3,610 seconds puts the opening ten seconds from now, so eleven seconds of
  // running cross it.
  OpenEventFor(TimeSpan::FromHours(-1), TimeSpan::FromSeconds(3600 + 10));
  LogIn();
  OpenScreen();
  EXPECT_EQ(TextOf("[Label]"), "Starts in");
  EXPECT_EQ(TextOf("[Play Btn Timer State]"), "Starts in");
  // The button and the header count down to the same moment and must not drift apart.
  EXPECT_EQ(TextOf("[Play Btn Timer]"), TextOf("[Timer]"));
  EXPECT_FALSE(person.CanClick("[Play Btn]"));
  Screenshot("boss_screen_starting");

  RunSeconds(11);
  EXPECT_EQ(TextOf("[Label]"), "Ends in");
  EXPECT_FALSE(person.Sees("[Play Btn Timer Group]"));
  EXPECT_TRUE(person.Sees("[Play Btn Label]"));
  person.Click("[Play Btn]");
}

TEST_F(BossScreen, AClosedEventShowsEndedAtOnce) {
  OpenEventFor(TimeSpan::FromHours(-71.5), TimeSpan::FromHours(1));
  LogIn();
  OpenScreen();
  EXPECT_EQ(TextOf("[Label]"), "Ended");
  EXPECT_EQ(TextOf("[Play Btn Timer State]"), "Ended");
  // An event that is over hides its countdown, unlike the frame backing popup, which leaves its
  // timer at zero.
  EXPECT_FALSE(person.Sees("[Timer]"));
  EXPECT_FALSE(person.CanClick("[Play Btn]"));
}

TEST_F(BossScreen, TheRowScrollsToTheLevelInProgress) {
  // Adds levels 5 to 8 to the four of the fixture, so the row grows to nine milestones and is wide
  // enough to scroll.
  for (int level = 5; level <= 8; ++level) Level(level, 1000 * level, {Gems(100 * level)});
  player->playerBossLevel = 5;
  LogIn();
  OpenScreen();
  // The milestone before it stands at the left edge.
  EXPECT_EQ(screen->Child("[Milestone Container]")->AnchoredPosition().x, -85 - 324 * 3);
  EXPECT_TRUE(screen->Child("[Reward Container]")->IsActive());
  screen->Close(true);
  Settle();

  // Level 9 is past the last level, 8, so the row rests at its far end, where the normalized
  // position is 1.
  Record().playerBossLevel = 9;
  OpenScreen();
  // Drops what the first opening and its close may have left, so the empty list below speaks for
  // the press alone.
  heard.clear();
  EXPECT_FLOAT_EQ(screen->Child("[Milestone Scroll View]").Get<engine::ScrollView>()->NormalizedPosition().x, 1);
  // Nothing is left to win.
  EXPECT_FALSE(screen->Child("[Reward Container]")->IsActive());
  person.Click("[Next Reward Container]");
  EXPECT_THAT(heard, IsEmpty());
  Screenshot("boss_screen_max_level");
}

TEST_F(BossScreen, AnUnknownEventIsReportedAndTheRowStillShown) {
  LogIn();
  OpenScreen("BOSS_GONE");
  EXPECT_TRUE(test::Logged(log::Level::Warning, "Event BOSS_GONE does not exist"));
  // The caller is told to close, but the screen itself is still there with its full row.
  EXPECT_THAT(heard, ElementsAre("close"));
  EXPECT_EQ(screen->Child("[Milestone Container]")->ChildCount(), 5);
}

// A login can lack the avatar and lobby sections: the avatar reward then shows its first level, and no lobby is named.
TEST_F(BossScreen, WithoutTheAvatarAndLobbySectionsTheRowIsStillShown) {
  // Both sections are removed before the login, so the screen has to cope with missing data from
  // its first frame.
  config->configAvatar = nullptr;
  config->configLobby = nullptr;
  LogIn();
  OpenScreen();
  Settle();
  ASSERT_EQ(screen->Child("[Milestone Container]")->ChildCount(), 5);
  const auto avatar = RewardOf(4, "[Bottom Row]", 0).FindChild("[Reward]").Get<engine::Image>();
  // Compares the sprite objects themselves, not their names, to make sure that the first level's
  // picture is the one shown.
  EXPECT_EQ(avatar->GetSprite().Get(), catalog.LoadNow<engine::Sprite>("art/avatars/tiger").Get());
  EXPECT_TRUE(test::Logged(log::Level::Warning, "BossScreen: there is no normal lobby 0"));
  EXPECT_EQ(TextOf("[Boss Level]"), "2");
  EXPECT_EQ(TextOf("[Next Reward Description]"), "Levels left: 3");
  Screenshot("boss_screen_without_sections");
  person.Click("[Close Btn]");
  Settle();
  EXPECT_THAT(heard, ElementsAre("close"));
  EXPECT_FALSE(BossScreenController::Current());
}

TEST_F(BossScreen, TheBloodbathBossHasItsOwnLevelsProgressAndLeaderboard) {
  // The bloodbath boss gets one level, borrowed from the plain boss's third, which needs 2,000.
  // One level gives two milestones, and 500 of 2,000 gives the 0.25 below.
  config->configBoss->configBossBloodBathProperties = {{1, config->configBoss->configBossProperties.At(3)}};
  player->playerBossBloodBathLevel = 1;
  player->playerBossBloodBathProgress = 500;
  LogIn();
  // The cache action runs after the screen has closed, in the state that follows Closed, and names
  // no boss itself.
  const TestGraph graph(R"(
    <State name="Open"><OpenBossScreen eventID="BOSS" isBloodbath="true" onClose="->Closed"/></State>
    <State name="Closed" next="Cached"/>
    <State name="Cached"><UpdateBossProgressCache/></State>)");
  screen = WaitFor<BossScreenController>();
  ASSERT_EQ(screen->Child("[Milestone Container]")->ChildCount(), 2);
  EXPECT_FLOAT_EQ(Bar(1).Value(), 0.25f);
  EXPECT_EQ(TextOf("[Boss Level]"), "1");
  EXPECT_EQ(server.Last<model::request::RequestLeaderboard>()->requestLeaderboardType,
            model::LeaderboardType::LEADERBOARD_BOSS_BLOODBATH);

  // Leaving writes the bloodbath boss's progress alone, so the next visit starts from it.
  Record().playerBossBloodBathProgress = 900;
  screen->Close();
  // Lets the graph pass through Closed and reach Cached, where the cache is written.
  RunFrames(2);
  EXPECT_EQ(graph.State(), "Cached");
  EXPECT_EQ(Boss().GetCachedBossProgress(true)->progress, 900);
  // The plain boss's cache stays empty, so its next visit still counts as a first one.
  EXPECT_FALSE(Boss().GetCachedBossProgress(false));
}

struct Teaser {
  int rank;  // Negative: no row of the player.
  const char* shown;
  const char* reward;  // Empty: no teaser.
  // Zero stands for no winnings yet, which leaves even place 1 unranked.
  int64_t score = 1000;
};

// Takes the fixture's helpers and runs the case below once for each set of values.
class BossTeaser : public BossScreen, public testing::WithParamInterface<Teaser> {};

TEST_P(BossTeaser, ShowsTheRewardOfTheNextBetterBand) {
  const Teaser teaser = GetParam();
  // Set before the login, so the screen finds this answer when it asks for the leaderboard.
  AnswerLeaderboard(teaser.rank, teaser.score);
  LogIn();
  OpenScreen();
  EXPECT_EQ(TextOf("[Your Rank]"), teaser.shown);
  // Compares the first character with the terminator, so an empty reward expects the teaser to be
  // hidden, as for place 1, which has no better band. Place 2 is shown the 9K of place 1, and
  // place 4 the 5K of places 2 and 3.
  EXPECT_EQ(person.Sees("[Leaderboard Next Rewards]"), *teaser.reward != 0);
  if (*teaser.reward) EXPECT_EQ(TextIn(screen->Child("[Leaderboard Reward]"), "[Amount]"), teaser.reward);
}

// The bands end at places 1, 3 and 10. An unranked player, with or without a row or before any winnings, is shown
// the last band.
INSTANTIATE_TEST_SUITE_P(Places, BossTeaser,
                         testing::Values(Teaser{1, "1", ""}, Teaser{-1, "-", "2K"}, Teaser{0, "-", "2K"},
                                         Teaser{1, "-", "2K", 0}, Teaser{2, "2", "9K"}, Teaser{4, "4", "5K"}));

TEST_F(BossScreen, TheFrameBackingBannerShowsTheQuestInProgress) {
  // The banner shows the first unclaimed level against its own requirement. With one level
  // claimed, 15 points fall short of 20; with none claimed, the same 15 exceed 10 and the
  // notification lights up.
  const struct {
    int claimed;
    int64_t progress;
    const char* shown;
    bool claimable;
  } cases[] = {
      {1, 15, "<color=#FFD14C>15</color> / 20", false},
      {0, 15, "<color=#FFD14C>15</color> / 10", true},
      {3, 30, "All claimed!", false},
  };
  LogIn();
  OpenScreen();
  // Without quests there is no banner at all.
  EXPECT_FALSE(person.Sees("[Frame Reward Container]"));
  // Redraw returns to Idle by itself, so the event can be raised again for the next case.
  const TestGraph graph(R"(<State name="Idle"/>
    <State name="Redraw" next="Idle"><UpdateBossScreenFrameBackingQuestUI/></State>
    <On event="redraw" go="Redraw"/>)");
  for (const auto& [claimed, progress, shown, claimable] : cases) {
    AddFrameBackingQuests(claimed, progress);
    // The quests change while the screen is open: the update brings them to the player, and the
    // graph's action then redraws the banner.
    hub->Player()->UpdateController(PlayerCopy());
    graph.Raise("redraw");
    // Reads the label's raw text, so the colour markup is part of what is compared.
    EXPECT_EQ(screen->Child("[Progress Description]")->Get<engine::TextLabel>()->Text(), shown);
    EXPECT_EQ(person.Sees("[Frame Reward Container Notification]"), claimable) << shown;
  }
  Photograph("boss_screen_banner", [] { BossScreenController::Open({.eventID = EVENT}, true); });
}

}  // namespace
}  // namespace tilehaven::screens
