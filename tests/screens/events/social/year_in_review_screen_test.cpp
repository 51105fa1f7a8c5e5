/*
 * Drives the yearly summary screen and its redemption popup through small graphs and checks what
 * they print, raise and store. A shared fixture fills the player, the config and a fake
 * leaderboard answer; a test changes these values, logs in, opens the screen and reads its labels.
 * Opening takes the graph from Open to Shot through the screenshot event, and only in Shot do the
 * button events lead anywhere. The character drawn for the player is kept in the preferences, so
 * it outlasts the screen.
 */
#include "screens/events/social/year_in_review_screen.h"

#include "engine/canvas/image.h"
#include "engine/render/sprite.h"
#include "engine/text/label.h"
#include "model/config/config_currency.h"
#include "model/config/title_counter.h"
#include "model/messages/leaderboard_messages.h"
#include "model/player/player_match_stats.h"
#include "platform/preferences.h"
#include "screens/shell/shell_test.h"
#include "services/localization/localizable.h"

namespace tilehaven::screens {
namespace {

using model::LeaderboardType;
using model::request::RequestLeaderboard;
using model::response::ResponseLeaderboard;
using testing::ElementsAre;

class YearInReview : public test::ShellTest {
 protected:
  YearInReview() {
    player->playerNormalMatchStats = MakeShared<model::PlayerMatchStats>();
    player->playerNormalMatchStats->highestFanWin = 1234;
    player->playerNormalMatchStats->biggestWin = 98'765;
    player->playerNormalMatchStats->biggestLoss = 4'321;
    player->playerHighestChips = 2'500'000;
    player->playerPromoCode = "MEI-2026";
    player->playerPromoCodeReferrals = 37;
    player->playerYearInReview = MakeShared<model::Player::YearInReviewData>();
    // Keys are placings and values count the finishes within them, so the best placing held here
    // is 10, reached 2 times.
    player->playerYearInReview->tournamentRankCounts = {{10, 2}, {50, 5}};
    player->playerYearInReview->tournamentParticipations = 9;
    config->titleCounter->totalPlayers = 10'000;
    const auto exchange = MakeShared<model::ConfigCurrency::Exchange>();
    exchange->costType = "GEMS";
    exchange->costAmount = 1500;
    // The key is the exchange id that the refresh button later writes into the graph's variable.
    config->configCurrency->configCurrencyExchanges["REFRESH_PERSONALITY"] = exchange;
    server.Answer<RequestLeaderboard, ResponseLeaderboard>([this](const auto& request, auto& reply) {
      const auto own = model::LeaderboardPlayer::Create();
      // One handler serves both boards: the player rank board gets rank, any other type gets
      // wealth. A value of 0 leaves the reply without a row, which stands for a player who is not
      // on the board.
      own->leaderboardRank = request.requestLeaderboardType == LeaderboardType::LEADERBOARD_PLAYER_RANK ? rank : wealth;
      own->leaderboardScore = 2'400'000;
      if (own->leaderboardRank != 0) reply.responseLeaderboardPlayer = own;
    });
  }

  // Each event has its own empty state, so the state reached tells which event came first. The
  // takeScreenshot event must come before any click, since Open has no transition for the buttons.
  // The outer event, again, brings the graph back to Shot from wherever a click left it.
  void OpenFromGraph() {
    graph.emplace(R"(
      <String name="exchange"/>
      <State name="Open">
        <OpenYearInReviewScreen exchangeId="$exchange" onBuyItem="buy" onInfo="info" onClose="close" onShare="share"
                                saveScreenshot="save" takeScreenshot="shot"/>
        <On event="shot" go="Shot"/>
      </State>
      <State name="Shot">
        <On event="buy" go="Buy"/><On event="info" go="Info"/><On event="close" go="Close"/>
        <On event="share" go="Share"/><On event="save" go="Save"/>
      </State>
      <State name="Buy"/><State name="Info"/><State name="Close"/><State name="Share"/><State name="Save"/>
      <On event="again" go="Shot"/>)");
    screen = WaitFor<YearInReviewScreenController>();
    Settle();
  }
  // The old screen gets 0.1 seconds to go before a new graph replaces the old one, so that the
  // wait for a controller does not find the closing screen.
  void Reopen() {
    screen->Close(true);
    RunSeconds(0.1);
    OpenFromGraph();
  }

  // The server handler reads these two at each request, so a test can change them between
  // openings.
  int rank = 250;
  int wealth = 6000;
  std::optional<test::TestGraph> graph;
  Handle<YearInReviewScreenController> screen;
};

TEST_F(YearInReview, ShowsTheYearAndPlacingsAsATopShare) {
  LogIn();
  OpenFromGraph();
  EXPECT_EQ(graph->State(), "Shot");
  EXPECT_EQ(TextOf("[Main Title]"), "Your best hand: 1,234 fan!");
  // Rank 250 of 10,000 players is 2.5%. Wealth place 6,000 would be 60%, which is not written as a
  // share, so the row's score stands there instead.
  EXPECT_EQ(TextOf("[Highest Rank]"), "Top 2.5%");
  EXPECT_EQ(TextOf("[Highest Wealth]"), "2,400,000");
  EXPECT_EQ(TextOf("[Championships Won Title]"), "Top 10 finishes");
  EXPECT_EQ(TextOf("[Championships Won]"), "2");
  EXPECT_EQ(TextOf("[Highest Amount Lost]"), "-4,321");
  EXPECT_EQ(TextOf("[Code]"), "MEI-2026");
  screen->ShowButtons(true);
  EXPECT_EQ(TextOf("[Cost]"), "1,500");
  Screenshot("year_in_review");

  // Place 100 of 10,000 is 1%. Place 1 of 1,000,000 would be 0.0001% and is held at 0.1%. Without
  // a row the rank is a dash and the wealth falls back to playerHighestChips, 2,500,000. With a
  // total of 0 there is no share to work out, and the wealth falls back the same way.
  const struct {
    int rank, wealth, totalPlayers;
    const char* rankText;
    const char* wealthText;
  } cases[] = {
      {6000, 100, 10'000, "#6,000", "Top 1%"}, {1, 0, 1'000'000, "Top 0.1%", "2,500,000"}, {0, 1, 0, "-", "2,500,000"}};
  for (const auto& [ranked, wealthy, total, rankText, wealthText] : cases) {
    rank = ranked;
    wealth = wealthy;
    config->titleCounter->totalPlayers = total;
    LogIn();
    RunSeconds(121);  // Past the age of the cached leaderboards.
    Reopen();
    EXPECT_EQ(TextOf("[Highest Rank]"), rankText) << ranked;
    EXPECT_EQ(TextOf("[Highest Wealth]"), wealthText) << wealthy;
  }
}

TEST_F(YearInReview, TitlesTheChampionshipsByTheBestPlacingHeld) {
  // With no placing counted, the title turns to the 9 participations.
  player->playerYearInReview->tournamentRankCounts.clear();
  player->playerYearInReview->bloodbathWinPrompts = 3;
  player->playerNormalMatchStats->biggestLoss = 0;
  LogIn();
  SetLanguage("loc_cn");
  OpenFromGraph();
  EXPECT_EQ(TextOf("[Championships Won Title]"), "参加锦标赛");
  EXPECT_EQ(TextOf("[Championships Won]"), "9");
  EXPECT_EQ(TextOf("[Highest Amount Lost]"), "0");
  EXPECT_EQ(TextOf("[Main Title]"), "血战到底胡牌3次！");
  screen->ShowButtons(true);
  Screenshot("year_in_review_cn", 1024, 768);
}

TEST_F(YearInReview, KeepsItsCharacterUntilARerollAndReportsEachButton) {
  LogIn();
  OpenFromGraph();
  auto& preferences = Use<platform::Preferences>();
  ASSERT_TRUE(preferences.HasKey("yearInReview.character"));
  const int character = preferences.GetInt("yearInReview.character");
  EXPECT_GE(character, 0);
  EXPECT_LT(character, 14);
  Reopen();
  EXPECT_EQ(preferences.GetInt("yearInReview.character"), character);

  EXPECT_FALSE(person.Sees("[Refresh Btn]"));
  EXPECT_TRUE(person.Sees("[Info Btn]"));
  const test::TestGraph buttons(R"(<State name="Show"><ShowYearInReviewScreenButtons isShow="true"/></State>)");
  Settle();
  person.Click("[Refresh Btn]");
  EXPECT_EQ(graph->State(), "Buy");
  EXPECT_EQ(graph->Get<std::string>("exchange"), "REFRESH_PERSONALITY");

  std::set<int> drawn;
  for (int i = 0; i < 40; ++i) {
    // Building the graph runs the re-roll at once, so the preference can be read on the next line
    // without running a frame.
    const test::TestGraph reroll(R"(<State name="Reroll"><RefreshYearInReviewCharacter/></State>)");
    drawn.insert(preferences.GetInt("yearInReview.character"));
  }
  EXPECT_GT(drawn.size(), 5u);
  // The set is ordered, so its last element is the greatest character drawn.
  EXPECT_LE(*drawn.rbegin(), 13);
  const int now = preferences.GetInt("yearInReview.character");
  EXPECT_EQ(screen->Child("[Name]")->Get<engine::Label>()->Text(),
            services::Localizable::Localize(Format("yearInReview.character.{0}.name", now)));

  graph->Raise("again");
  screen->ShowButtons(true);
  person.Click("[Share Btn]");
  // Save has no transition for share, so ending here shows that the save event came first.
  EXPECT_EQ(graph->State(), "Save");
  graph->Raise("again");
  person.Click("[Exit Btn]");
  EXPECT_EQ(graph->State(), "Close");
  // The exit button only reports: the graph's Close state is empty, so the screen is still there.
  EXPECT_TRUE(YearInReviewScreenController::Current());
}

// The picture is taken of the character that the screen names, at its opening and after a re-roll.
TEST_F(YearInReview, TheScreenshotWaitsForTheCharactersPicture) {
  LogIn();
  auto& preferences = Use<platform::Preferences>();
  preferences.SetInt("yearInReview.character", 3);
  const auto character = [] {
    return YearInReviewScreenController::Current()->Child("[Character]").Get<engine::Image>()->GetSprite().Get();
  };
  // The textures are only compared by address, never read through.
  std::vector<const engine::Texture*> shots;
  screen = Open<YearInReviewScreenController>({.takeScreenshot = {hub.Get(), [&] { shots.push_back(character()); }}});
  Settle();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots.back(), character());

  // A re-roll may draw 3 again, so it is repeated until the character differs. Several draws may
  // each take a picture, hence at least 2 shots below and not exactly 2.
  while (preferences.GetInt("yearInReview.character") == 3) {
    const test::TestGraph reroll(R"(<State name="Reroll"><RefreshYearInReviewCharacter/></State>)");
  }
  Settle();
  ASSERT_GE(shots.size(), 2u);
  EXPECT_EQ(shots.back(), character());
  EXPECT_NE(shots.back(), shots.front());
}

TEST_F(YearInReview, TheRedemptionPopupCountsAtMostTenFriends) {
  LogIn();
  const test::TestGraph info(R"(
    <State name="Open"><OpenYearInReviewRedemptionInfoScreen onClose="->Closed"/></State>
    <State name="Closed"/>)");
  WaitFor<YearInReviewRedemptionInfoScreenController>();
  // The fixture's 37 referrals are held at the limit of 10.
  EXPECT_EQ(TextOf("[Shared Counter]"), "Friends who used your code: 10 / 10");
  Screenshot("year_in_review_redemption");
  person.Click("[Close Btn]");
  EXPECT_EQ(info.State(), "Closed");
  EXPECT_TRUE(YearInReviewRedemptionInfoScreenController::Current());
}

}  // namespace
}  // namespace tilehaven::screens
