/*
 * Checks the mail, quest and achievement lists that hang off the player's controller. The fixtures
 * edit player, the server's side of the record, and the client sees an edit once Apply or the
 * reply to a claim brings it a copy. Claims go out through the list's own controller, the
 * simulated server grants or refuses them, and outcome collects what the callbacks heard. Each
 * fixture fills the record before it logs in, so the lists have contents from the start.
 */
#include "core/player/achievement_controller.h"
#include "core/player/mail_controller.h"
#include "core/player/player_controller.h"
#include "core/player/quest_controller.h"
#include "engine/scene/time.h"
#include "fixtures/core/core_test.h"
#include "model/config/config_event.h"
#include "model/messages/reward_messages.h"
#include "model/player/mail.h"
#include "model/player/quest.h"
#include "outcome.h"

namespace tilehaven::core {
namespace {

using namespace model::request;
using namespace model::response;
using testing::ElementsAre;
using testing::IsEmpty;

class PlayerListTest : public test::CoreTest {
 protected:
  void Apply() { hub->Player()->UpdateController(PlayerCopy()); }

  // The server answers with the player as it is then.
  template <class Request, class Response>
  void Grant() {
    // The copy is made when a claim arrives and the grant itself marks nothing as claimed. A test
    // therefore puts player into its state after the claim first, and claims then.
    server.Answer<Request, Response>([this](const Request&, Response& reply) {
      reply.responsePlayer = PlayerCopy();
      reply.responseClaimedRewards = {MakeShared<model::GameCurrency>()};
    });
  }

  std::vector<std::string> Heard() {
    Settle();
    return outcome.Take();
  }

  const DateTime now = hub->GetServerTime();
  test::PlayerOutcome outcome;
  std::vector<std::string> reported;
};

class MailTest : public PlayerListTest {
 protected:
  MailTest() {
    // Filled out of order, with dates 7, 9 and 8 days back, so day1 is the oldest. It is also
    // claimed already, which leaves two new mails.
    for (const int day : {3, 1, 2}) {
      const Shared<model::Mail> mail = model::Mail::Create();
      mail->_id = Format("day{0}", day);
      mail->mailSendDate = now.AddDays(day - 10);
      mail->mailRewardsClaimed = day == 1;
      player->playerMails[mail->_id] = mail;
    }
    // A null entry must be passed over: it shows in neither the list nor the count.
    player->playerMails["broken"] = nullptr;
    player->playerSecret = "open-sesame";
    LogIn();
    mails = hub->Player()->Mails();
  }

  Handle<MailController> mails;
};

TEST_F(MailTest, ListsOldestFirstAndRebuildsEveryMinuteOfRealTime) {
  std::vector<std::string> ids;
  for (const Shared<model::Mail>& mail : mails->Mails()) ids.push_back(mail->_id);
  EXPECT_THAT(ids, ElementsAre("day1", "day2", "day3"));
  EXPECT_EQ(mails->NewMailCount(), 2);

  Apply();
  mails->MailListUpdatedEvent.Subscribe(outcome.Done());
  // Game time stands still, yet the rebuild comes between 59 and 61 seconds.
  engine::Time::SetScale(0);
  RunSeconds(59);
  EXPECT_THAT(outcome.Take(), IsEmpty());
  RunSeconds(2);
  EXPECT_THAT(outcome.Take(), ElementsAre("done"));
}

TEST_F(MailTest, ASingleClaimIsAppliedAtOnceAndLoggedWithoutThePlayer) {
  // Marked on the server's record alone; the client's count falls from 2 to 1 when the reply is
  // applied.
  player->playerMails.At("day2")->mailRewardsClaimed = true;
  Grant<RequestClaimMail, ResponseClaimMail>();
  mails->ClaimSingleMail("day2", outcome.Done(), outcome.Error());

  EXPECT_THAT(Heard(), ElementsAre("done"));
  EXPECT_EQ(server.Last<RequestClaimMail>()->requestMailID, "day2");
  EXPECT_EQ(mails->NewMailCount(), 1);
  EXPECT_TRUE(test::Logged("responseClaimedRewards"));
  // The reply carried the whole player, with the secret set in the fixture. The log may name the
  // rewards but must not hold the record.
  EXPECT_FALSE(test::Logged("playerMails"));
  EXPECT_FALSE(test::Logged("open-sesame"));
}

TEST_F(MailTest, ClaimingAllIsHeldBackUntilConfirmed) {
  player->playerMails.clear();
  Grant<RequestClaimMail, ResponseClaimMail>();
  mails->ClaimAllMail("all", outcome.Done(), outcome.Error());

  EXPECT_THAT(Heard(), ElementsAre("done"));
  EXPECT_EQ(mails->ObtainedRewards().size(), 1u);
  // The rewards can be read already, but the two mails still count, although the reply's record
  // has none. UpdatePlayerFromCache is what applies it.
  EXPECT_EQ(mails->NewMailCount(), 2);
  mails->UpdatePlayerFromCache();
  EXPECT_EQ(mails->NewMailCount(), 0);
}

TEST_F(MailTest, AFailedClaimIsReportedAndChangesNothing) {
  const Shared<model::Player> before = hub->Player()->Model();
  const auto claim = [&](std::string_view id) {
    mails->ClaimSingleMail(id, outcome.Done(), outcome.Error());
    return Heard();
  };

  EXPECT_THAT(claim("day9"), ElementsAre("error Cannot find the mail with the specified mailId"));
  EXPECT_EQ(server.Count<RequestClaimMail>(), 0);
  server.Refuse<RequestClaimMail>("ERR_MAIL_NOT_FOUND");
  EXPECT_THAT(claim("day2"), ElementsAre("error ERR_MAIL_NOT_FOUND"));
  // A reply of another type is an error for a claim, and so is the one further down that brings no
  // player.
  Grant<RequestClaimMail, ResponseClaimQuestReward>();
  EXPECT_THAT(claim("day2"), ElementsAre("error ERR_PROCESSING_ERROR"));
  server.Answer<RequestClaimMail, ResponseClaimMail>();
  EXPECT_THAT(claim("day2"), ElementsAre("error ERR_PROCESSING_ERROR"));
  EXPECT_EQ(hub->Player()->Model(), before);
  EXPECT_THAT(mails->ObtainedRewards(), IsEmpty());

  // This controller has never been given a record. claim reads mails from the fixture, so it now
  // uses this one.
  mails = hub->Owner().Add<MailController>();
  EXPECT_THAT(claim("day2"), ElementsAre("error MailController has not been initialized"));
}

class QuestTest : public PlayerListTest {
 protected:
  QuestTest() {
    player->playerQuestGroups = {{"daily", daily}};
    daily->questGroupCreatedDate = now.AddHours(-1);
    // Against a requirement of 5, at5 is the one quest that counts as claimable at first; at6,
    // already past it, is not counted.
    for (const int progress : {4, 5, 6}) {
      const Shared<model::Quest> quest = MakeShared<model::Quest>();
      quest->questID = Format("at{0}", progress);
      quest->questProgress = progress;
      quest->questRequirement = 5;
      daily->quests[quest->questID] = quest;
    }
    LogIn();
    quests = hub->Player()->Quests();
    quests->OnQuestProgressUpdate.Subscribe(
        NO_OWNER, [this](const Shared<model::Quest>& quest) { reported.push_back(quest->questID); });
  }

  const Shared<model::QuestGroup> daily = model::QuestGroup::Create();
  Handle<QuestController> quests;
};

TEST_F(QuestTest, CountsAndReportsWhatBecomesClaimable) {
  EXPECT_EQ(quests->unclaimedTotalQuests, 1);
  daily->quests.At("at4")->questProgress = 5;
  Apply();
  // The same record applied again must not report at4 a second time.
  Apply();
  EXPECT_THAT(reported, ElementsAre("at4"));
  EXPECT_EQ(quests->unclaimQuests.At("daily"), 2);

  // A record without quest groups leaves the earlier ones in place.
  player->playerQuestGroups.reset();
  Apply();
  EXPECT_EQ(quests->unclaimedTotalQuests, 2);
  EXPECT_TRUE(quests->GetQuestById("daily", "at6"));
}

TEST_F(QuestTest, AGroupIsUnseenUntilLookedAtAndAgainWhenItsEventOpens) {
  const auto unseenAfterLooking = [&](DateTime when) {
    QuestController::SaveLastSeen("daily", when);
    Apply();
    return quests->unseenTotalQuests;
  };
  EXPECT_EQ(quests->unseenQuests.At("daily"), 3);
  // The group was made an hour ago. A look two hours ago came before that, so its 3 quests are
  // unseen; a look at the very moment it was made already counts as seen.
  EXPECT_EQ(unseenAfterLooking(now.AddHours(-2)), 3);
  EXPECT_EQ(unseenAfterLooking(now.AddHours(-1)), 0);

  daily->questGroupEventType = "BOSS";
  EXPECT_EQ(unseenAfterLooking(now.AddHours(-2)), 0);

  const Shared<model::Event> event = MakeShared<model::Event>();
  event->eventDates = MakeShared<model::MultiEventCountdown>();
  event->eventDates->countdowns = {
      MakeShared<model::EventCountdown>(now.AddMinutes(-10), model::DurationType::DAYS, 1)};
  hub->GameConfig()->configEvent->configEvents["BOSS"] = event;
  // The event opened ten minutes ago, so a look 30 minutes ago came too early, although the group
  // itself is older.
  EXPECT_EQ(unseenAfterLooking(now.AddMinutes(-30)), 3);
  EXPECT_EQ(unseenAfterLooking(now), 0);

  // A stored date that cannot be read counts as never having looked.
  platform.Preferences().SetString("daily.lastSeen.serverTime", "yesterday");
  quests->CheckForUnseenQuests();
  EXPECT_EQ(quests->unseenTotalQuests, 3);
}

TEST_F(QuestTest, ClaimsOrReportsWhyNot) {
  const auto claim = [&] {
    quests->ClaimSingleQuest("daily", "at5", outcome.Done(), outcome.Error());
    return Heard();
  };
  server.Refuse<RequestClaimQuestReward>("ERR_QUEST_NOT_COMPLETED");
  EXPECT_THAT(claim(), ElementsAre("error ERR_QUEST_NOT_COMPLETED"));

  daily->quests.At("at5")->questRewardsClaimed = true;
  Grant<RequestClaimQuestReward, ResponseClaimQuestReward>();
  EXPECT_THAT(claim(), ElementsAre("done"));
  EXPECT_EQ(server.Last<RequestClaimQuestReward>()->requestQuestID, "at5");
  EXPECT_EQ(quests->unclaimedTotalQuests, 0);

  // The quest is marked as claimed by now, yet the client still sends the claim, so the HTTP
  // failure is what comes back.
  server.httpFailure = platform::HttpResponse::Answer(500, "");
  EXPECT_THAT(claim(), ElementsAre("error ERR_HTTP_ERROR"));
}

// A quest's claim is applied a frame after its answer comes. A mail's claim answered in that frame brings a newer
// record, which the quest's, answered as it was the first time it was asked, must not undo.
TEST_F(QuestTest, AClaimAppliedAFrameLaterKeepsANewerRecord) {
  const Shared<model::Mail> mail = model::Mail::Create();
  mail->_id = "gift";
  player->playerMails[mail->_id] = mail;
  Apply();
  server.Answer<RequestClaimQuestReward, ResponseClaimQuestReward>([this](const auto&, auto& reply) {
    // Sets this reply 10 s before the mail's. Its copy of the player lacks the 50 gems and still
    // has the gift unclaimed, so applying it last would show in both checks at the end.
    server.clockAhead = TimeSpan::FromSeconds(-10);
    reply.responsePlayer = PlayerCopy();
  });
  server.Answer<RequestClaimMail, ResponseClaimMail>([this, mail](const auto&, auto& reply) {
    server.clockAhead = {};
    mail->mailRewardsClaimed = true;
    player->playerGems += 50;
    reply.responsePlayer = PlayerCopy();
  });
  // The quest's claim goes first, so that its reply copies the player before the mail's answer
  // changes it.
  quests->ClaimSingleQuest("daily", "at5", outcome.Done(), outcome.Error());
  hub->Player()->Mails()->ClaimSingleMail("gift", outcome.Done(), outcome.Error());

  EXPECT_THAT(Heard(), ElementsAre("done", "done"));
  EXPECT_EQ(hub->Player()->Model()->playerGems, player->playerGems);
  EXPECT_EQ(hub->Player()->Mails()->NewMailCount(), 0);
}

class AchievementTest : public PlayerListTest {
 protected:
  AchievementTest() {
    win->achievementType = "BIGGEST_WIN";
    win->achievementProgress = 90;
    win->achievementTiersClaimed = 2;
    win->nextTier = 3;
    win->nextTierRequirement = 100;
    player->playerAchievements = {{"BIGGEST_WIN", win}};
    LogIn();
    achievements = hub->Player()->Achievements();
    achievements->OnAchievementProgressUpdate.Subscribe(NO_OWNER, [this](const Shared<model::Achievement>& it) {
      reported.push_back(ToText(it->achievementProgress));
    });
  }

  const Shared<model::Achievement> win = MakeShared<model::Achievement>();
  Handle<AchievementController> achievements;
};

TEST_F(AchievementTest, ReportsATierOnceAndCountsItUntilClaimed) {
  // 95 is below the requirement of 100; 100 reaches it and is reported; 110 is still the same
  // tier, so it counts but is not reported again.
  for (const int progress : {95, 100, 110}) {
    win->achievementProgress = progress;
    Apply();
    EXPECT_EQ(achievements->unclaimedAchievements, progress >= 100 ? 1 : 0);
  }
  EXPECT_THAT(reported, ElementsAre("100"));

  // The tiers claimed now equal nextTier, so nothing is left to claim although the progress of 110
  // is over the requirement.
  win->achievementTiersClaimed = 3;
  Grant<RequestClaimAchievementReward, ResponseClaimAchievementReward>();
  achievements->ClaimAchievement("BIGGEST_WIN", outcome.Done(), outcome.Error());
  EXPECT_THAT(Heard(), ElementsAre("done"));
  EXPECT_EQ(server.Last<RequestClaimAchievementReward>()->requestAchievementType, model::AchievementType::BIGGEST_WIN);
  EXPECT_EQ(achievements->unclaimedAchievements, 0);
}

TEST_F(AchievementTest, ReportsARefusalAndATypeThatCannotBeSent) {
  server.Refuse<RequestClaimAchievementReward>("ERR_ACHIEVEMENT_MAXED");
  achievements->ClaimAchievement("BIGGEST_WIN", outcome.Done(), outcome.Error());
  achievements->ClaimAchievement("BRAND_NEW", outcome.Done(), outcome.Error());
  // The unknown type was asked second but is heard first: it fails without waiting for the server,
  // while the refusal has to come back from there.
  EXPECT_THAT(Heard(), ElementsAre("error ERR_ACHIEVEMENT_NOT_FOUND", "error ERR_ACHIEVEMENT_MAXED"));
}

}  // namespace
}  // namespace tilehaven::core
