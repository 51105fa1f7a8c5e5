/*
 * Checks the actions that read the player's record, branch on it or clear its unshown rewards. The
 * tests edit the shared player record and hand it over by LogIn the first time and by SendPlayer
 * later; an edit alone does not reach the hub. Graphs then run against the hub's state, and their
 * end state and variables are compared. Time-dependent cases move the simulated clock, and the
 * clearing test swaps the server's answers step by step.
 */
#include "actions/action_test.h"
#include "core/player/player_controller.h"
#include "model/config/config_lobby.h"
#include "model/config/config_rank.h"
#include "model/messages/reward_messages.h"
#include "model/player/game_currency.h"
#include "model/player/mail.h"
#include "model/player/player_match_stats.h"
#include "services/localization/localizable.h"

namespace tilehaven::test {
namespace {

using model::request::RequestShowRankRewards;
using model::response::ResponseShowRankRewards;

class PlayerChecksTest : public ActionTest {
 protected:
  static Shared<model::GameCurrency> Gems(int64_t amount) {
    return MakeShared<model::GameCurrency>(model::CurrencyType::GEMS, "", amount);
  }
  // Sends a copy, so later edits to player stay out of the hub until the next call or a server
  // reply that carries the record.
  void SendPlayer() { hub->Player()->UpdateController(PlayerCopy()); }
};

TEST_F(PlayerChecksTest, WithoutAHubNothingIsWritten) {
  // Before the login, as without a hub, the graph that waits for a reward hears that there is none.
  Expect({{R"(<GetPlayerUnshownRankRewards rewardId="GEMS" onRewardNotFound="->No"/>)", "No"}});
  // Destroys the hub's owner at once, so the graphs below already run without it.
  hub->Owner().DestroyNow();
  Expect({
      {R"(<GetPlayerId playerId="$text"/>)"},
      {R"(<IsNewPlayer trueEvent="->Yes" falseEvent="->No"/>)"},
      {R"(<ClearPlayerUnshownRankRewards success="->Yes" error="->No"/>)"},
      {R"(<GetPlayerUnshownRankRewards onRewardNotFound="->No"/>)", "No"},
  });
}

TEST_F(PlayerChecksTest, ValuesAndBranchesFollowTheRecord) {
  // 2^32 + 7 does not fit in 32 bits. The text keeps all of it, 4294967303, while the int variable
  // keeps the low 32 bits, 7.
  player->playerChips = (int64_t{1} << 32) + 7;
  // Here even the text is expected to be cut to 32 bits: 2^32 + 9 is shown as 9.
  player->playerTournamentChipsKOM = (int64_t{1} << 32) + 9;
  // Total experience is the sum of both fields, 30 + 70 = 100.
  player->playerExp = 30;
  player->playerExpToLevel = 70;
  // The spender check is strict: a top-up of 500 does not pass a threshold of 500 but passes 499.
  player->playerTotalTopupUSCents = 500;
  // RANK_BY_CHIPS_UP carries no rewards and RANK_DOWN carries 12 gems. The rank check must pick
  // RANK_DOWN and hand it on as the source in which the next action finds GEMS.
  player->playerUnshownRankRewards = {{"RANK_BY_CHIPS_UP", {}}, {"RANK_DOWN", {Gems(12)}}};
  // The map entry and the local pointer share one mail, so the fields set below land in the
  // record.
  const auto mail = player->playerMails["m1"] = MakeShared<model::Mail>();
  mail->_id = "m1";
  mail->mailSendDate = platform.Clock().Now();
  // Claim info reports the first reward, 5 gems, not the sum of 11. The same id asked for as a
  // QUEST finds nothing, as the claim type decides where to look.
  mail->mailRewards = {Gems(5), Gems(6)};
  LogIn();

  Expect({
      {R"(<GetPlayerResources chips="$number" chipsString="$text"/>)", "Finished", "4294967303", 7},
      {R"(<GetTournamentCurrency tournamentEventType="TOURNAMENT_KOM" eventCurrencyString="$text"/>)", "Finished", "9"},
      {R"(<GetPlayerLevel totalExp="$number"/>)", "Finished", "", 100},
      {R"(<IsPlayerSpender configLobbyHideAdsTopupAmount="500" trueEvent="->Yes" falseEvent="->No"/>)", "No"},
      {R"(<IsPlayerSpender configLobbyHideAdsTopupAmount="499" trueEvent="->Yes" falseEvent="->No"/>)", "Yes"},
      {R"(<CheckPlayerLevelUp falseEvent="->No"/>)", "No"},
      {R"(<CheckPlayerRankLobbyChanges templateName="$text" source="$choice" falseEvent="->No"/>
          <GetPlayerUnshownRankRewards source="$choice" rewardId="GEMS" onRewardNotFound="->No"/>)",
       "Finished", "Rank Down Popup"},
      {R"(<GetPlayerUnshownRankRewards source="RANK_DOWN" rewardId="GEMS" rewardCount="$text"/>)", "Finished", "12"},
      {R"(<GetPlayerUnshownRankRewards source="RANK_DOWN" rewardId="CHIPS" onRewardNotFound="->No"/>)", "No"},
      {R"(<GetClaimRewardInfo claimType="MAIL" claimId="m1" currencyType="$text" currencyAmount="$number"/>)",
       "Finished", "GEMS", 5},
      {R"(<GetClaimRewardInfo claimType="QUEST" claimId="m1" currencyType="$text"/>)"},
  });

  // With everyFrame the action does not finish, so the graph stays in Run and picks up the 77 gems
  // after the record is sent.
  const TestGraph following = StartToFinish(R"(<GetPlayerResources gems="$number" everyFrame="true"/>)");
  player->playerGems = 77;
  SendPlayer();
  RunFrames();
  EXPECT_EQ(following.Get<int>("number"), 77);
  EXPECT_EQ(following.State(), "Run");
}

TEST_F(PlayerChecksTest, BeingNewIsStoredOnlyOnce) {
  constexpr const char* IS_NEW = R"(<IsNewPlayer trueEvent="->Yes" falseEvent="->No"/>)";
  // A record without match statistics counts as new and as zero matches, and must not be
  // dereferenced.
  player->playerNormalMatchStats = nullptr;
  LogIn();
  Expect({{IS_NEW, "Yes"}});
  EXPECT_EQ(Start(R"(<GetPlayerTotalMatches totalMatches="$number"/>)").Get<int>("number"), 0);
  player->playerNormalMatchStats = MakeShared<model::PlayerMatchStats>();
  player->playerNormalMatchStats->matchesPlayed = 1;
  SendPlayer();
  Expect({{IS_NEW, "No"}});
  // The preference holds 1 even though the last answer was No, so that answer did not overwrite
  // it.
  EXPECT_EQ(platform.Preferences().GetInt("game.isNewPlayer"), 1);
}

TEST_F(PlayerChecksTest, TheExamInvitesOnceAndReportsAFailureUnlessItCanBePassed) {
  constexpr const char* COOLING = R"(<CheckPlayerExamCoolDown GemCost="$number" trueEvent="->Yes" falseEvent="->No"/>)";
  constexpr const char* CHANGES = R"(<CheckPlayerExamChanges locMsg="$text" source="$choice" falseEvent="->No"
      defaultStartMsg="start" defaultExpiredMsg="expired" defaultFailedMsg="failed"/>)";
  // The kind is passed as the last argument, just as CHANGES passes it as its default message, so
  // both sides fall back to the same word.
  const auto text = [](const char* kind) {
    return services::Localizable::Localize(Format("lobby.exam.{0}.msg", kind), {}, kind);
  };
  config->configLobby->configLobbyNumByMajorRank = {{1, 1}};
  // The entry for rank 101 has to exist already, since it is dereferenced here.
  config->configRank->configRankProperties[101]->promotionalExamSkipCooldownGemCost = 25;
  player->playerCanStartPromotionalExam = true;
  player->playerPromotionalExamCooldownEndDate = platform.Clock().Now().AddSeconds(10);
  LogIn();
  // The cooldown has ten seconds left: skipping it costs 25 gems, and no invitation is given
  // although the exam may be started.
  Expect({{COOLING, "Yes", "", 25}, {CHANGES, "No"}});
  RunSeconds(10);
  // Rows run in order, so the second CHANGES shows that the invitation is not repeated.
  Expect({{COOLING, "No"}, {CHANGES, "Finished", text("start")}, {CHANGES, "No"}});

  player->playerPromotionalExamCountdownEndDate = platform.Clock().Now().AddSeconds(-1);
  SendPlayer();
  Expect({{CHANGES, "Finished", text("expired")}});
  // Indexing inserts an empty entry, and the key alone is enough to report a failure. It wins over
  // the expired countdown, which is still set.
  player->playerUnshownRankRewards["FAIL_PROMOTIONAL_EXAM"];
  SendPlayer();
  Expect({{CHANGES, "Finished", text("failed")}});
  EXPECT_EQ(Start(CHANGES).Get<engine::EnumValue>("choice").name, "FAIL_PROMOTIONAL_EXAM");
  // The failure entry and the past countdown both remain, yet being able to pass silences them.
  player->playerCanPassPromotionalExam = true;
  SendPlayer();
  Expect({{CHANGES, "No"}});
}

TEST_F(PlayerChecksTest, ClearingRewardsSucceedsOnlyWithAnAcceptedRecord) {
  constexpr const char* CLEAR = R"(<ClearPlayerUnshownRankRewards source="LEVEL_UP" success="->Yes" error="->No"/>)";
  LogIn();
  // The record has no LEVEL_UP entry yet and no answer is set up, so this success needs no reply
  // from the server.
  Expect({{CLEAR, "Yes"}});
  player->playerUnshownRankRewards["LEVEL_UP"];
  SendPlayer();

  // This answer fills in no player record. Its status alone does not make the clearing succeed,
  // and the error names that status.
  server.Answer<RequestShowRankRewards, ResponseShowRankRewards>();
  EXPECT_EQ(Await(CLEAR).State(), "No");
  EXPECT_TRUE(TakeError("SUCCESS"));

  std::string status = "ERR_NO_PERMISSION";
  // Captures status by reference and copies the player when the request arrives, so edits made
  // later show up in the next reply.
  server.Answer<RequestShowRankRewards, ResponseShowRankRewards>([&](const auto&, auto& reply) {
    reply.responseStatus = status;
    reply.responsePlayer = PlayerCopy();
  });
  player->playerGems = 3;
  EXPECT_EQ(Await(CLEAR).State(), "No");
  EXPECT_TRUE(TakeError(status));
  // The record in a refused reply is still taken over, though the action reports failure.
  EXPECT_EQ(hub->Player()->Gems(), 3);

  status = "SUCCESS";
  // The reply's copy still holds the LEVEL_UP entry, so the action has something to clear and asks
  // the server again.
  EXPECT_EQ(Await(CLEAR).State(), "Yes");
  EXPECT_EQ(server.Last<RequestShowRankRewards>()->requestSource, model::CurrencySource::LEVEL_UP);

  // With no reply at all, the timeout has to end the wait by the error event, or the graph would
  // stay in Run.
  server.Ignore<RequestShowRankRewards>();
  AllowErrors("ERR_TIMEOUT");
  const TestGraph unanswered = Start(CLEAR);
  ASSERT_TRUE(Leaves(unanswered));
  EXPECT_EQ(unanswered.State(), "No");
}

}  // namespace
}  // namespace tilehaven::test
