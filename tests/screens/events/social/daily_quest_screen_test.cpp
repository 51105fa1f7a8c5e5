/*
 * Checks the quest and achievement screen: the order and look of its rows, the claim with its
 * animation, the tabs, the timer and when a group counts as seen. The fixture offers two ways in.
 * OpenFromGraph runs a small graph written here, in which a claim goes straight to the animation
 * without asking the server, so a test marks the quest as claimed itself. OpenFromTheMenusGraph
 * runs the menu's graph against a server that keeps claims and answers late. Data set before LogIn
 * goes into player; after it, tests change the hub's model.
 */
#include "screens/events/social/daily_quest_screen.h"

#include "actions/register.h"
#include "core/player/achievement_controller.h"
#include "core/player/player_controller.h"
#include "core/player/quest_controller.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/image.h"
#include "engine/text/label.h"
#include "model/messages/reward_messages.h"
#include "model/player/achievement.h"
#include "model/player/game_currency.h"
#include "model/player/quest.h"
#include "model/time/date_range.h"
#include "platform/preferences.h"
#include "screens/events/social/quest_views.h"
#include "screens/shell/menu/main_screen_header.h"
#include "screens/shell/shell_test.h"
#include "ui/effects/ui_particles.h"

namespace tilehaven::screens {
namespace {

using testing::ElementsAre;

Shared<model::GameCurrency> Chips(int64_t amount) {
  const auto reward = MakeShared<model::GameCurrency>();
  reward->currencyType = "CHIPS";
  reward->currencyAmount = amount;
  return reward;
}

Shared<model::Quest> MakeQuest(std::string id, int64_t progress, int64_t requirement, bool claimed,
                               int64_t chips = 50) {
  const auto quest = MakeShared<model::Quest>();
  // The id serves as the type too. A title drops the number at its end, so WIN_MATCH_2 is titled
  // like WIN_MATCH.
  quest->questID = quest->questType = std::move(id);
  quest->questProgress = progress;
  quest->questRequirement = requirement;
  quest->questRewardsClaimed = claimed;
  quest->questRewards = {Chips(chips)};
  return quest;
}

// Comparing claimed with next tells whether a tier is left: 1 and 2 leave one to earn, while 5 and
// 5 leave none and the row reads CLAIMED.
Shared<model::Achievement> MakeAchievement(std::string type, int64_t progress, int64_t requirement, int claimed,
                                           int next) {
  const auto achievement = MakeShared<model::Achievement>();
  achievement->achievementType = std::move(type);
  achievement->achievementProgress = progress;
  achievement->nextTierRequirement = requirement;
  achievement->achievementTiersClaimed = claimed;
  achievement->nextTier = next;
  achievement->nextTierRewards = {Chips(100)};
  return achievement;
}

class DailyQuests : public test::ShellTest {
 protected:
  DailyQuests() {
    // One quest of each state: claimed, under way at 1 of 2, and complete but unclaimed at 1 of 1.
    AddGroup("DAILY", {MakeQuest("PLAY_MATCH_1", 3, 3, true), MakeQuest("WIN_MATCH_2", 1, 2, false),
                       MakeQuest("MAKE_KONG_3", 1, 1, false, 3)});
    // The first weekly quest, at 12 of 10, has gone past its requirement, which the screen shows
    // differently from just reaching it.
    AddGroup("WEEKLY", {MakeQuest("PLAY_MATCH", 12, 10, false), MakeQuest("USE_CHIP_BOOST_10", 0, 5, false, 250)});
    player->playerAchievements.emplace();
    // The kongs at 20 of 10 can be claimed, the rank is under way and the matches have no tier
    // left. The entry with a requirement of -1 has no row in the list that the achievement test
    // expects.
    for (const auto& achievement :
         {MakeAchievement("TOTAL_MATCHES_PLAYED", 100, 100, 5, 5),
          MakeAchievement("HIGHEST_PLAYER_RANK", 201, 302, 1, 2), MakeAchievement("TOTAL_KONGS_MADE", 20, 10, 1, 2),
          MakeAchievement("BIGGEST_WIN", 0, -1, 3, 3)}) {
      (*player->playerAchievements)[achievement->achievementType] = achievement;
    }
  }

  // Replaces a group of the same id, which lets a test swap the constructor's lists for its own.
  // Quests are keyed by id, so of two with the same id the later one stays.
  void AddGroup(const std::string& id, std::vector<Shared<model::Quest>> quests) {
    if (!player->playerQuestGroups) player->playerQuestGroups.emplace();
    const auto group = model::QuestGroup::Create();
    group->questGroupID = id;
    group->questGroupCreatedDate = DateTime::UnixEpoch();
    // Open at both ends, so a group does not run out unless a test sets an end.
    group->questGroupDateRange = MakeShared<model::DateRange>(std::nullopt, std::nullopt);
    for (const auto& quest : quests) group->quests[quest->questID] = quest;
    (*player->playerQuestGroups)[id] = group;
  }

  // The graph of the menu: claims are heard, and it plays the animation when told.
  void OpenFromGraph(bool achievements = false) {
    // The screen writes the pressed row's ids into the $ variables, and the claim states hand them
    // on to the animation. A claim is handled only in the Open state, so the graph does not hear a
    // second one after it has left.
    graph.emplace(Format(R"(
      <String name="groupId"/><String name="questId"/><String name="type"/>
      <State name="Open">
        <OpenDailyQuestScreen openAchievement="{0}" selectedGroupId="$groupId" selectedQuestId="$questId"
                              achievementType="$type" onClaimQuest="quest" onClaimAchievements="achievement"
                              onClose="closed"/>
        <On event="quest" go="Quest Claimed"/>
        <On event="achievement" go="Achievement Claimed"/>
        <On event="closed" go="Closed"/>
      </State>
      <State name="Quest Claimed">
        <AnimateDailyQuestClaimSuccess groupId="$groupId" questId="$questId"/>
        <On event="closed" go="Closed"/>
      </State>
      <State name="Achievement Claimed">
        <AnimateAchievementClaimSuccess achievementType="$type"/>
        <On event="closed" go="Closed"/>
      </State>
      <State name="Closed"/>)",
                         achievements));
    screen = WaitFor<DailyQuestScreenController>();
  }

  // The menu's own graph, over a server that keeps each claim and takes half a second to hear it.
  void OpenFromTheMenusGraph() {
    using model::request::RequestClaimQuestReward;
    actions::RegisterActions(registries);
    server.Answer<RequestClaimQuestReward, model::response::ResponseClaimQuestReward>(
        [this](const RequestClaimQuestReward& request, auto& reply) {
          const auto group = player->playerQuestGroups->At(request.requestQuestGroupID);
          // Marks the quest in player before the copy is made, so the reply already carries the
          // claim.
          group->quests.At(request.requestQuestID)->questRewardsClaimed = true;
          reply.responsePlayer = PlayerCopy();
        });
    LogIn();
    // Set after LogIn, so the login itself is not slowed.
    platform.Http().latency = TimeSpan::FromSeconds(0.5);
    MainScreenHeaderController::Open();
    // The outer state moves to Back through next once the menu's graph has ended, which is how a
    // test sees that the close was heard.
    menu.emplace(
        R"(<State name="Quests" next="Back"><RunGraph graph="graphs/menu/quests"/></State><State name="Back"/>)");
    screen = WaitFor<DailyQuestScreenController>();
    Settle();
  }

  // Reads whichever list is showing, in the order of its rows, so a test has to select the tab or
  // panel first.
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    if (screen->AchievementPanelIsActive) {
      for (const auto& row : screen->AchievementRows())
        titles.push_back(row->Child("[Title]")->Get<engine::Label>()->Text());
    } else {
      for (const auto& row : screen->QuestRows()) titles.push_back(row->Child("[Title]")->Get<engine::Label>()->Text());
    }
    return titles;
  }
  template <class Row>
  static std::string Text(const Handle<Row>& row, std::string_view child) {
    return row->Child(child)->template Get<engine::Label>()->Text();
  }
  engine::SceneObject& Tab(int index) const { return screen->GroupTabs().at(index)->Owner(); }
  // Gives an empty string for a group that has not been marked, and the tests compare against
  // that.
  static std::string LastSeen(const std::string& group) {
    return Use<platform::Preferences>().GetString(group + ".lastSeen.serverTime");
  }

  // The flying rewards are images under the particle's object. They are not one for each chip in
  // general: a reward of 3 chips gives three, but one of 250 gives ten.
  size_t Flying() const { return screen->RewardParticle->Owner().FindAllInChildren<engine::Image>().size(); }

  // An opening fills one of the two: graph for the states written here, menu for the menu's own
  // graph.
  std::optional<test::TestGraph> graph, menu;
  Handle<DailyQuestScreenController> screen;
};

TEST_F(DailyQuests, ListsOpenQuestsFirstAndReportsTheCollectPress) {
  LogIn();
  // The server's time is asked of the hub after the login, so the end goes into the hub's model
  // and not into player.
  hub->Player()->Model()->playerQuestGroups->At("DAILY")->questGroupDateRange->end = hub->GetServerTime().AddHours(5.5);
  OpenFromGraph();
  // PLAY_MATCH_1 was added first but is already claimed, so it goes to the end. The quest under
  // way stands above the one ready to claim, unlike in the achievement list.
  EXPECT_THAT(Titles(), ElementsAre("Win matches", "Make kongs", "Play matches"));
  const auto rows = screen->QuestRows();
  EXPECT_EQ(Text(rows[0], "[Progress Amount]"), "1 / 2");
  EXPECT_FLOAT_EQ(rows[0]->Child("[Progress]").Get<engine::Slider>()->Value(), 0.5f);
  EXPECT_TRUE(person.Sees(*rows[0]->Child("[Ongoing Label]")));
  EXPECT_FALSE(person.CanClick(*rows[0]->Child("[Collect Btn]")));
  EXPECT_EQ(Text(rows[1], "[Progress Amount]"), "Completed");
  EXPECT_EQ(Text(rows[1], "[Collect Label]"), "CLAIM");
  EXPECT_EQ(Text(rows[2], "[Collect Label]"), "CLAIMED");
  EXPECT_EQ(Text(rows[2], "[Amount Label]"), "50");
  EXPECT_TRUE(person.Sees(*rows[0]->Child("[New Text Label]")));
  Screenshot("daily_quests");
  Screenshot("daily_quests_21x9", 1680, 720);

  person.Click(*rows[1]->Child("[Collect Btn]"));
  EXPECT_EQ(graph->State(), "Quest Claimed");
  EXPECT_EQ(graph->Get<std::string>("groupId"), "DAILY");
  EXPECT_EQ(graph->Get<std::string>("questId"), "MAKE_KONG_3");
}

// A quest reads Completed at exactly its requirement, as with 1 of 1. At 12 of 10 it keeps its
// figures and its button stays disabled, whereas an achievement at 20 of 10 can be claimed.
TEST_F(DailyQuests, AQuestPastItsRequirementIsNotCompleteAndTitlesDropTheirNumber) {
  LogIn();
  SetLanguage("loc_cn");
  OpenFromGraph();
  person.Click(Tab(1));
  // The second row falls back to its raw id, with the number still on it.
  EXPECT_THAT(Titles(), ElementsAre("参加对局", "USE_CHIP_BOOST_10"));
  const auto past = screen->QuestRows()[0];
  EXPECT_EQ(Text(past, "[Progress Amount]"), "12 / 10");
  EXPECT_FALSE(past->collectBtn->IsInteractable());
  EXPECT_EQ(DailyQuestItemViewController::TitleKey("WIN_MATCH_2"), "WIN_MATCH");
  person.Click(Tab(0));
  Screenshot("daily_quests_cn", 1024, 768);
}

// Traced from the click: the images are flying at 0.4 seconds, the row waits more than 500 units
// to the right at 0.9, and by 1.9 it is back in its place and the list scrolls again.
TEST_F(DailyQuests, ClaimFliesTheRowOutAndBackAsClaimedWhileTheListHoldsStill) {
  LogIn();
  MainScreenHeaderController::Open();
  Settle();
  OpenFromGraph();
  // The server's reply to the claim has reached the cache by the time the graph animates.
  hub->Player()->Model()->playerQuestGroups->At("DAILY")->quests.At("MAKE_KONG_3")->questRewardsClaimed = true;
  const auto row = screen->QuestRows()[1];
  const auto scroll = screen->Child("[Quests Container]")->FindInChildren<engine::ScrollView>();
  person.Click(*row->Child("[Collect Btn]"));
  // The label and the button change at once, ahead of the flight, so another press on the row
  // finds it disabled.
  EXPECT_EQ(Text(row, "[Collect Label]"), "CLAIMED");
  EXPECT_FALSE(row->collectBtn->IsInteractable());
  EXPECT_FALSE(scroll->IsEnabled());
  // Read before the flight has run, so this is the resting place to which the row must return.
  const float home = row->Owner().LocalPosition().x;
  RunSeconds(0.4);
  EXPECT_EQ(Flying(), 3u);
  RunSeconds(0.5);
  EXPECT_GT(row->Owner().LocalPosition().x, home + 500);  // Gone out to the left, waiting on the right.
  RunSeconds(1.0);
  EXPECT_FLOAT_EQ(row->Owner().LocalPosition().x, home);
  EXPECT_TRUE(scroll->IsEnabled());
  EXPECT_FALSE(person.Sees(*row->Child("[Ongoing Label]")));
}

// The second flight starts about 0.5 seconds after the first. At 1.7 seconds it is 1.2 into its
// own way and the list is still locked; at 2.3 it has had 1.8 and the list is free. The lock ends
// with the last flight, not with the first.
TEST_F(DailyQuests, TwoClaimsKeepTheListLockedUntilBothHaveLanded) {
  AddGroup("DAILY", {MakeQuest("WIN_MATCH", 2, 2, false, 250), MakeQuest("MAKE_KONG", 1, 1, false)});
  LogIn();
  MainScreenHeaderController::Open();
  OpenFromGraph();
  const auto scroll = screen->Child("[Quests Container]")->FindInChildren<engine::ScrollView>();
  person.Click(*screen->QuestRows()[0]->Child("[Collect Btn]"));
  RunSeconds(0.5);
  EXPECT_EQ(Flying(), 10u);
  graph->graph->Raise("FINISHED");
  // Started by hand, since the graph left its Open state at the first press and would not hear a
  // second one.
  screen->QuestRows()[1]->ClaimQuestItem_Success();
  RunSeconds(1.2);
  EXPECT_FALSE(scroll->IsEnabled());
  RunSeconds(0.6);
  EXPECT_TRUE(scroll->IsEnabled());
}

// On the menu's own graph, with half a second of latency: the second row's press, made while the first claim is on
// its way, is claimed once the first has come back, and each row flies for its own claim. A press twice on one row
// is one claim.
TEST_F(DailyQuests, TwoQuickCollectsOnTheMenusGraphClaimEachRowInTurn) {
  // Two complete quests, so that both rows have a button that can be pressed.
  AddGroup("DAILY", {MakeQuest("WIN_MATCH", 2, 2, false, 250), MakeQuest("MAKE_KONG", 1, 1, false)});
  OpenFromTheMenusGraph();
  const auto first = screen->QuestRows()[0];
  const auto second = screen->QuestRows()[1];
  // The row order decides which claim is expected first, so it is made certain before the presses.
  ASSERT_EQ(first->QuestItem->questID, "WIN_MATCH");
  person.Click(*first->Child("[Collect Btn]"));
  RunSeconds(0.1);
  person.Click(*second->Child("[Collect Btn]"));
  person.Click(*second->Child("[Collect Btn]"));
  // This brings the time to about 0.7 seconds after the first press. The second row was pressed at
  // 0.1, yet its claim has not gone out.
  RunSeconds(0.6);
  EXPECT_EQ(server.Count<model::request::RequestClaimQuestReward>(), 1) << "one claim at a time";
  Screenshot("daily_quests_claim_waiting");
  RunSeconds(6);
  Screenshot("daily_quests_both_claimed");
  const auto claims = server.Received<model::request::RequestClaimQuestReward>();
  // Three presses make two claims: the repeated one on the second row adds nothing, and each
  // request names its own quest.
  ASSERT_EQ(claims.size(), 2u);
  EXPECT_EQ(claims[0]->requestQuestID, "WIN_MATCH");
  EXPECT_EQ(claims[1]->requestQuestID, "MAKE_KONG");
  for (const auto& row : {first, second}) {
    EXPECT_EQ(Text(row, "[Collect Label]"), "CLAIMED") << row->QuestItem->questID;
    EXPECT_FALSE(person.CanClick(*row->Child("[Collect Btn]")));
    EXPECT_TRUE(person.Sees(*row->Child("[Title]"))) << "flown back in";
  }
  person.PressKey(engine::Key::Escape);
  Settle();
  EXPECT_FALSE(DailyQuestScreenController::Current());
  EXPECT_EQ(menu->State(), "Back");
}

// Escape while a claim is on its way: the graph hears the close, and the claim is still applied.
TEST_F(DailyQuests, TheMenusGraphReturnsWhenClosedDuringAClaim) {
  OpenFromTheMenusGraph();
  person.Click(*screen->QuestRows()[1]->Child("[Collect Btn]"));
  // A fifth of the half-second latency, so the screen is closed before the reply can come.
  RunSeconds(0.1);
  person.PressKey(engine::Key::Escape);
  RunSeconds(3);
  EXPECT_FALSE(DailyQuestScreenController::Current());
  EXPECT_EQ(menu->State(), "Back");
  // Asked of the quest controller, since the screen and its rows are gone by now.
  EXPECT_TRUE(core::QuestController::GetQuestById("DAILY", "MAKE_KONG_3")->questRewardsClaimed);
}

// The rows are pooled: a tab switched during a claim's flight gives the flying row to another quest, which must take
// its own place in the list, and the list must scroll again. The pool hands out its oldest copies first, so of the
// four weekly rows the last is the one that flew.
TEST_F(DailyQuests, ATabSwitchDuringAClaimLeavesEveryRowInItsPlace) {
  AddGroup("WEEKLY", {MakeQuest("PLAY_MATCH", 1, 10, false), MakeQuest("USE_CHIP_BOOST_10", 0, 5, false),
                      MakeQuest("WIN_MATCH", 0, 5, false), MakeQuest("MAKE_KONG", 0, 5, false)});
  LogIn();
  MainScreenHeaderController::Open();
  Settle();
  OpenFromGraph();
  Settle();
  const auto place = [this] {
    std::vector<std::pair<std::string, engine::Vec3>> rows;
    for (const auto& row : screen->QuestRows()) rows.emplace_back(Text(row, "[Title]"), row->Owner().LocalPosition());
    return rows;
  };
  person.Click(Tab(1));
  // The reference: where the weekly rows rest when no claim has been made. It is compared right
  // after the switch and again 1.5 seconds later, by when a flight left running would have moved a
  // row.
  const auto settled = place();
  person.Click(Tab(0));
  const auto scroll = screen->Child("[Quests Container]")->FindInChildren<engine::ScrollView>();
  hub->Player()->Model()->playerQuestGroups->At("DAILY")->quests.At("MAKE_KONG_3")->questRewardsClaimed = true;
  person.Click(*screen->QuestRows()[1]->Child("[Collect Btn]"));
  // Far enough in for the images to be flying, as the single claim shows, and before the row is
  // home again.
  RunSeconds(0.4);
  person.Click(Tab(1));
  EXPECT_EQ(place(), settled);
  RunSeconds(1.5);
  EXPECT_EQ(place(), settled);
  EXPECT_TRUE(scroll->IsEnabled());
  // Only active copies count: a fifth would be a row of the daily tab left showing among the four
  // weekly ones.
  int shown = 0;
  for (const auto& row : screen->Child("[QuestItemList]")->Children()) shown += row->IsActive() ? 1 : 0;
  EXPECT_EQ(shown, 4);
}

TEST_F(DailyQuests, AchievementsListClaimableThenInProgressThenDone) {
  LogIn();
  OpenFromGraph(true);
  EXPECT_TRUE(screen->AchievementPanelIsActive);
  EXPECT_THAT(Titles(), ElementsAre("Make 10 kongs", "Reach Gold II", "Play 100 matches"));
  const auto rows = screen->AchievementRows();
  // For the rank the figures are hidden and the bar is left empty; 201 of 302 would otherwise fill
  // two thirds of it.
  EXPECT_FALSE(person.Sees(*rows[1]->Child("[Progress Amount]")));
  EXPECT_FLOAT_EQ(rows[1]->Child("[Progress]").Get<engine::Slider>()->Value(), 0);
  EXPECT_EQ(Text(rows[2], "[Collect Label]"), "CLAIMED");
  Screenshot("daily_quests_achievements");

  person.Click(*rows[0]->Child("[Collect Btn]"));
  EXPECT_EQ(graph->State(), "Achievement Claimed");
  EXPECT_EQ(graph->Get<std::string>("type"), "TOTAL_KONGS_MADE");

  // A pooled row that showed the rank shows its amount for the next achievement.
  hub->Player()->Model()->playerAchievements->At("HIGHEST_PLAYER_RANK")->achievementProgress = 302;
  hub->Player()->Model()->playerAchievements->Remove("TOTAL_KONGS_MADE");
  // Hands the hub the same model again to announce the changes made to it directly, and the 30
  // seconds leave the screen time to show them.
  hub->Player()->UpdateController(hub->Player()->Model());
  RunSeconds(30);
  for (const auto& row : screen->AchievementRows()) EXPECT_TRUE(person.Sees(*row->Child("[Progress Amount]")));
}

// A group is marked on leaving it, not on opening it: the mark is still empty after OpenFromGraph
// and is set once another tab is chosen. Going over to the achievements leaves the weekly group in
// the same way.
TEST_F(DailyQuests, MarksAGroupSeenWhenThePlayerMovesAwayOrClosesWithTheButton) {
  LogIn();
  OpenFromGraph();
  EXPECT_EQ(LastSeen("DAILY"), "");
  person.Click(Tab(1));
  EXPECT_NE(LastSeen("DAILY"), "");
  EXPECT_EQ(LastSeen("WEEKLY"), "");
  person.Click("[Achievements Btn]");
  EXPECT_NE(LastSeen("WEEKLY"), "");

  // Wiped so that the Escape below can be seen to write nothing: leaving by the key closes the
  // screen without marking the group.
  Use<platform::Preferences>().SetString("DAILY.lastSeen.serverTime", "");
  person.Click(Tab(0));
  // Switched on by the test, as the graph written in this fixture does not ask for it.
  screen->closeOnEscape = true;
  person.PressKey(engine::Key::Escape);
  Settle();
  EXPECT_EQ(graph->State(), "Closed");
  EXPECT_EQ(LastSeen("DAILY"), "");

  OpenFromGraph();
  person.Click("[Close Btn]");
  Settle();
  EXPECT_NE(LastSeen("DAILY"), "");
  EXPECT_FALSE(DailyQuestScreenController::Current());
}

TEST_F(DailyQuests, TheTimerSwitchesToDaysAtTwentyFourHours) {
  LogIn();
  // The range is shared with the hub's model, so moving its end below changes what the screen
  // reads.
  const auto range = hub->Player()->Model()->playerQuestGroups->At("DAILY")->questGroupDateRange;
  // From 24 hours on, days take the place of the seconds: 53 hours and 7 minutes are 2 days, 5
  // hours and 7 minutes. One second less than 24 hours still shows hours, minutes and seconds. A
  // negative rest reads as zeros, in the short form even at 53 hours past the end.
  const struct {
    TimeSpan left;
    const char* shown;
  } cases[] = {{TimeSpan::FromHours(24) - TimeSpan::FromSeconds(1), "23h 59m 59s"},
               {TimeSpan::FromHours(24), "1D 00h 00m"},
               {TimeSpan::FromHours(53) + TimeSpan::FromMinutes(7), "2D 05h 07m"},
               {TimeSpan::FromHours(5) + TimeSpan::FromMinutes(7) + TimeSpan::FromSeconds(9), "05h 07m 09s"},
               // Once the group has ended.
               {-TimeSpan::FromHours(5) - TimeSpan::FromMinutes(7), "00h 00m 00s"},
               {-TimeSpan::FromHours(53), "00h 00m 00s"}};
  OpenFromGraph();
  for (const auto& [left, shown] : cases) {
    range->end = hub->GetServerTime() + left;
    // Selecting the tab again redraws the timer at once, with no time run in between, so the
    // seconds can be compared exactly.
    screen->SelectQuestGroup(screen->GroupTabs()[0]);
    EXPECT_EQ(TextOf("[Timer]"), shown);
  }
}

TEST_F(DailyQuests, ClosesWhenThereAreNoQuests) {
  // The player has no collection of groups at all, which is not the same as having empty ones.
  player->playerQuestGroups.reset();
  LogIn();
  // Opened without OpenFromGraph, which waits for the screen to be there, whereas this one closes
  // itself. The close callback must still be heard, and just once.
  DailyQuestScreenController::Open({.onCloseButton = Hear("closed")});
  RunSeconds(1);
  EXPECT_TRUE(test::Logged("Cannot find any quests. Close the popup"));
  EXPECT_THAT(heard, ElementsAre("closed"));
  EXPECT_FALSE(DailyQuestScreenController::Current());
}

}  // namespace
}  // namespace tilehaven::screens
