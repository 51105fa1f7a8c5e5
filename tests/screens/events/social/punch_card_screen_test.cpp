/*
 * Drives the login reward calendar screen and checks its stamps, its labels, the events it raises
 * and the claim animation. Calendar puts a seven-day reward group and the player's claim record in
 * place, and has to run before OpenFromGraph, which opens the screen from a state graph. Each
 * event leads from "Open" to a state of its own, so the graph's state tells what the screen
 * reported, while the "claimed" variable receives whether today's reward is taken.
 */
#include "screens/events/social/punch_card_screen.h"

#include "engine/text/label.h"
#include "model/config/config_login_reward.h"
#include "model/config/game_config.h"
#include "model/player/game_currency.h"
#include "model/player/login_reward_group.h"
#include "model/time/countdown.h"
#include "screens/shell/shell_test.h"

namespace tilehaven::screens {
namespace {

using testing::ElementsAre;

constexpr const char* GROUP = "LOGIN_WEEK";

Shared<model::GameCurrency> Reward(std::string type, int64_t amount) {
  const auto reward = MakeShared<model::GameCurrency>();
  reward->currencyType = std::move(type);
  reward->currencyAmount = amount;
  return reward;
}

class PunchCard : public test::ShellTest {
 protected:
  // Seven days, of which this is the third.
  void Calendar(bool sequential, std::vector<int32_t> claimed) {
    // The first login provides the hub whose server clock the dates below are counted from; the
    // second, at the end, takes place with the group and the record filled in.
    LogIn();
    const DateTime now = hub->GetServerTime();
    const auto group = MakeShared<model::ConfigLoginReward::LoginRewardGroupProperties>();
    group->loginRewardGroupID = GROUP;
    // Fifty hours are two full days and two hours, so the calendar stands in its third daily
    // period, which is card index 2.
    group->loginRewardCountdown =
        MakeShared<model::Countdown>(now.AddHours(-50), model::DurationType::DAYS, 1, model::RecurType::DAILY, 1, 7);
    group->loginRewardsSequential = sequential;
    for (int day = 1; day <= 7; ++day) {
      // Day 4 differs so that both ways of writing an amount are covered: 30 becomes "30%", while
      // day 2 gives the plain "200".
      group->loginRewards[day] =
          model::CurrencyList{day == 4 ? Reward("STAMINA_PERCENT", 30) : Reward("CHIPS", 100 * day)};
    }
    config->configLoginReward->configLoginRewardGroups[GROUP] = group;
    const auto record = MakeShared<model::LoginRewardGroup>();
    record->loginRewardGroupID = GROUP;
    // Claimed days count from 1 but cards from 0, so {1, 3} means stamps on cards 0 and 2.
    record->loginRewardRecurrenceClaimed = std::move(claimed);
    player->playerLoginRewards[GROUP] = record;
    LogIn();
  }

  // "Stamp" can be left only through the animation's onFinish, so a graph that stays there shows
  // that no finish was reported.
  void OpenFromGraph(const char* id = GROUP) {
    graph.emplace(Format(R"(
      <Bool name="claimed"/>
      <State name="Open">
        <OpenPunchCardScreen id="{0}" isAlreadyClaimed="$claimed" onClickedLoginReward="card"
                             onClickedBackground="beside" onNoLoginRewards="nothing" onComplete="opened"/>
        <On event="card" go="Card"/><On event="beside" go="Beside"/><On event="nothing" go="Nothing"/>
      </State>
      <State name="Card"><On event="stamp" go="Stamp"/></State>
      <State name="Beside"/>
      <State name="Nothing"/>
      <State name="Stamp"><DoPunchCardClaimAnimation onFinish="->Stamped"/></State>
      <State name="Stamped"><On event="stamp" go="Stamp"/></State>)",
                         id));
    screen = WaitFor<PunchCardScreenController>();
    Settle();
  }
  // A card counts as stamped when its claim icon is active, which is what the player sees, not
  // what the record says.
  std::vector<bool> Stamped() const {
    std::vector<bool> stamped;
    for (const auto& card : screen->punchCardViewControllers)
      stamped.push_back(card->Child("[Claim Icon]")->IsActive());
    return stamped;
  }
  std::string TextIn(int card, std::string_view child) const {
    return screen->punchCardViewControllers.at(card)->Child(child)->Get<engine::Label>()->Text();
  }

  std::optional<test::TestGraph> graph;
  Handle<PunchCardScreenController> screen;
};

TEST_F(PunchCard, StampsTheClaimedDaysAndReportsThatTodayIsTaken) {
  Calendar(false, {1, 3});
  OpenFromGraph();
  // Day 2 was missed and stays unstamped, although the later day 3 is claimed.
  EXPECT_THAT(Stamped(), ElementsAre(true, false, true, false, false, false, false));
  EXPECT_EQ(screen->currentRewardIndex, 2);
  // Today's card is still the one at index 2, but once claimed it is no longer offered as current.
  EXPECT_FALSE(screen->punchCardViewControllers[2]->Current());
  EXPECT_EQ(TextIn(0, "[Day Number]"), "Day 1");
  EXPECT_EQ(TextIn(3, "[Amount]"), "30%");
  EXPECT_EQ(TextIn(1, "[Amount]"), "200");
  const DateTime start = hub->GetServerTime().AddHours(-50);
  // Seven days counted with the first one end six days after the start.
  EXPECT_EQ(TextOf("[Event Date]"), start.ToString("MMM dd") + " - " + start.AddDays(6).ToString("MMM dd"));
  Screenshot("punch_card");
  // A point near the corner lies beside the cards, so the background event is raised rather than
  // the card's.
  person.ClickAt({30, 30});
  EXPECT_EQ(graph->State(), "Beside");
  EXPECT_TRUE(graph->Get<bool>("claimed"));
}

TEST_F(PunchCard, ASequentialCalendarLightsTheNextStepAndStampsIt) {
  Calendar(true, {1, 2});
  SetLanguage("loc_cn");
  OpenFromGraph();
  EXPECT_THAT(Stamped(), ElementsAre(true, true, false, false, false, false, false));
  const auto today = screen->punchCardViewControllers[2];
  // Two steps are claimed, so the third is the one to take: it is current, its ray is lit and
  // "claimed" stays false.
  EXPECT_TRUE(today->Current());
  EXPECT_TRUE(person.Sees(today->Child("[Ray]")));
  Screenshot("punch_card_sequential_cn", 1024, 768);
  person.Click("[Screen Container]");
  EXPECT_EQ(graph->State(), "Card");
  EXPECT_FALSE(graph->Get<bool>("claimed"));

  graph->Raise("stamp");
  // After 0.6 seconds the card already counts as claimed and the following one is marked as next.
  // The graph is checked two seconds later, when the animation has reported its finish.
  RunSeconds(0.6);
  EXPECT_TRUE(today->IsClaimed);
  EXPECT_TRUE(screen->punchCardViewControllers[3]->Next());
  RunSeconds(2);
  EXPECT_EQ(graph->State(), "Stamped");
  // Until the card is filled again, a second stamp is not played and never reports.
  graph->Raise("stamp");
  RunSeconds(3);
  EXPECT_EQ(graph->State(), "Stamp");
}

TEST_F(PunchCard, ASequentialCalendarStampsTodaysStepOnceItIsTaken) {
  Calendar(true, {1, 2, 3});
  OpenFromGraph();
  EXPECT_THAT(Stamped(), ElementsAre(true, true, true, false, false, false, false));
  // With three claims on the third day the index stays on today's step and does not run ahead to
  // day 4.
  EXPECT_EQ(screen->currentRewardIndex, 2);
  EXPECT_FALSE(screen->punchCardViewControllers[2]->Current());
  person.Click("[Screen Container]");
  // The click is still reported as one on the card; only the variable tells the graph that there
  // is nothing left to claim today.
  EXPECT_EQ(graph->State(), "Card");
  EXPECT_TRUE(graph->Get<bool>("claimed"));
}

TEST_F(PunchCard, ReportsWhenTheCalendarHasNothingToGive) {
  Calendar(false, {});
  // The calendar that was set up is valid; it is the unknown id that leaves the screen without
  // cards and raises onNoLoginRewards.
  OpenFromGraph("NO_SUCH_CALENDAR");
  EXPECT_EQ(graph->State(), "Nothing");
  EXPECT_TRUE(screen->punchCardViewControllers.empty());

  const test::TestGraph check(R"(
    <State name="Check"><CheckExistingLoginRewards loginRewardId="LOGIN_WEEK" existingLoginRewards="->Some"
                                                   noExistingLoginRewards="->None"/></State>
    <State name="Some"/><State name="None"/>)");
  // The check picks its branch at once, so the state can be read without letting time pass.
  EXPECT_EQ(check.State(), "Some");
  // With its start moved a day ahead the calendar has not begun, and the same check now takes the
  // other branch.
  config->configLoginReward->configLoginRewardGroups[GROUP]->loginRewardCountdown->countdownStartDate =
      hub->GetServerTime().AddDays(1);
  LogIn();
  const test::TestGraph later(R"(
    <State name="Check"><CheckExistingLoginRewards loginRewardId="LOGIN_WEEK" existingLoginRewards="->Some"
                                                   noExistingLoginRewards="->None"/></State>
    <State name="Some"/><State name="None"/>)");
  EXPECT_EQ(later.State(), "None");
}

}  // namespace
}  // namespace tilehaven::screens
