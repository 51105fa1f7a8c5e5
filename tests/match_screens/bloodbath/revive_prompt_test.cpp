/*
 * Plays a bloodbath match against the test server until the revive prompt opens, then checks its
 * labels, its two choices and its countdown. Tests that change the player's gems, the countdown
 * time or the server's clock do so before AwaitRevivePrompt, so that the prompt opens with those
 * values. A function in link.onMessage decides the fate of a message on its way, which lets a test
 * refuse, lose or alter it. Effects that need the server's answer are awaited with RunUntil, which
 * is given a limit.
 */
#include "bloodbath_test.h"
#include "core/session/network_controller.h"
#include "match/steps/match_end_screens.h"
#include "match_screens/bloodbath/revive_prompt_screen.h"
#include "model/match/request_match_action.h"
#include "model/messages/match_messages.h"
#include "services/sound/sound_manager.h"

namespace tilehaven::match_screens {
namespace {

using Prompt = BloodBathRevivePromptScreenController;
using Revive = test::BloodbathTest;

TEST_F(Revive, CostsGemsAndRefillsTheMeter) {
  AwaitRevivePrompt();
  EXPECT_EQ(TextOf("[Price]"), "50");
  EXPECT_EQ(TextOf("[Blood Meter Refill Label]"), "+10");
  // No penalty applies in this run, so the label must equal the whole total and the penalty line
  // must stay hidden.
  EXPECT_EQ(TextOf("[Penalized Winnings Label]"), FormatNumber(Me().matchPlayerScore->matchPlayerTotalWinnings, "N0"));
  EXPECT_FALSE(person.Sees("[Penalty Label]"));
  ScreenshotBothShapes("bloodbath_revive");

  person.Click("[Revive Btn]");
  // Checked before anything is awaited: one choice has to block the other at once, or both could
  // be sent.
  EXPECT_FALSE(person.CanClick("[Surrender Btn]"));
  ASSERT_TRUE(RunUntil([] { return Seat(0)->bloodMeter == 10; }, 5));
  // This 50 is the balance left after paying, not the price again.
  EXPECT_EQ(link.server.Player()->playerGems, 50);
  Settle();
  Screenshot("bloodbath_revived");
  EXPECT_TRUE(RunUntil([] { return !Prompt::Current(); }, 5));
}

TEST_F(Revive, ThePenaltyIsATruncatedShareOfAGain) {
  UseLanguage("loc_cn");
  AwaitRevivePrompt();
  // 30% of 12,349 is 3,704.7 and the label drops the fraction, where rounding would give 3,705.
  // The total changes after the prompt has opened, so the prompt is opened again to read it.
  Me().matchPlayerScore->matchPlayerTotalWinnings = 12'349;
  Prompt::Open();
  EXPECT_EQ(TextOf("[Penalized Winnings Label]"), "3,704");
  EXPECT_EQ(TextOf("[Penalty Label]"), "罚金：赢利的 30%");
  Screenshot("bloodbath_revive_cn");
}

TEST_F(Revive, AChoiceThatIsRefusedOrLostCanBeMadeAgain) {
  // One gem short of the price of 50, so the revive button must stay unclickable even when a
  // failed surrender gives the choice back.
  link.server.Setup().newPlayer->playerGems = 49;
  // The long countdown leaves time for both failures, as each may wait up to 12 for its dialog.
  ServerLobby().lobbyBloodBathReviveCountdownTime = 60'000;
  AwaitRevivePrompt();
  for (const standin::Fate fate : {standin::Fate::Refuse, standin::Fate::Drop}) {
    // Only the match action meets the fate under test. Other messages are delivered, so the match
    // itself keeps running.
    link.onMessage = [fate](const standin::Message& message) {
      return message.As<model::request::RequestMatchAction>() ? fate : standin::Fate::Deliver;
    };
    person.Click("[Surrender Btn]");
    person.ClickWhenReady("[Ok btn]", 12);
    Settle();
    EXPECT_FALSE(person.CanClick("[Revive Btn]"));
  }
  // With the filter gone the third surrender gets through, which proves that two failures did not
  // use up the choice.
  link.onMessage = nullptr;
  person.Click("[Surrender Btn]");
  EXPECT_TRUE(RunUntil([] { return Me().matchPlayerBloodBathResigned; }, 5));
}

// The table finds the prompt that a walk through the scene would find first, whichever prompts there are.
TEST_F(Revive, TheTableFindsThePromptFirstInTheScene) {
  AwaitRevivePrompt();
  const auto found = [] { return match::FindByClassName(match::REVIVE_PROMPT_CLASS_NAME); };
  const auto walked = [] {
    const auto all = engine::World::Current().FindAll<Prompt>(engine::Inactive::Include);
    return all.empty() ? nullptr : Handle<engine::Component>(all.front());
  };
  EXPECT_EQ(found(), Prompt::Current());

  // The spare is inactive and comes later in the scene, so the open prompt is still found first.
  // Once moved to the front it wins, inactive or not.
  const Handle<engine::SceneObject> spare =
      Spawn(R"(<Object name="Spare" active="false"><BloodBathRevivePromptScreenController/></Object>)");
  EXPECT_EQ(found(), Prompt::Current());
  spare->MoveToFirstSibling();
  EXPECT_EQ(found(), spare->Get<Prompt>());
  EXPECT_EQ(found(), walked());

  Prompt::Current()->Owner().DestroyNow();
  EXPECT_EQ(found(), spare->Get<Prompt>());
  spare->DestroyNow();
  EXPECT_FALSE(found());
  EXPECT_FALSE(walked());
}

// A "REVIVE" list without a prompt offers none: the rebuild from such a snapshot goes on with the match.
TEST_F(Revive, AnEmptyListInASnapshotShowsNoPromptAndTheTableGoesOn) {
  ServerLobby().lobbyBloodBathReviveCountdownTime = 60'000;
  AwaitRevivePrompt();
  link.onMessage = [](const standin::Message& message) {
    const auto state = message.As<model::response::ResponseMatchState>();
    if (!state || !state->responseMatch) return standin::Fate::Deliver;
    for (const auto& [seat, record] : state->responseMatch->matchPlayers) {
      // Only a list that is there already is emptied; records without one stay as they are.
      if (record->matchPlayerActionPrompts.Contains("REVIVE")) record->matchPlayerActionPrompts["REVIVE"] = {};
    }
    return standin::Fate::Alter;
  };
  // Kept to tell the rebuilt match from the old one, as a resync puts a new object in its place.
  const auto before = Driver()->match;
  Driver()->RequestResyncMatchState(Driver()->match->_id, false);
  ASSERT_TRUE(RunUntil([&] { return Driver()->match != before && !Driver()->matchResyncStateOngoing; }, 10));
  EXPECT_TRUE(Driver()->matchStarted);
  Settle();
  EXPECT_FALSE(person.CanClick("[Revive Btn]"));
  EXPECT_FALSE(test::Logged("Leaving the table"));
}

// The device's clock is off by the hours given; the server's time-out is counted down all the same.
class ReviveOnAClockThatIsOff : public test::BloodbathTest, public testing::WithParamInterface<double> {};

TEST_P(ReviveOnAClockThatIsOff, CountsDownAloudByTheServersClockAndGoesWhenTheTimeIsUp) {
  // The skew is the server's, hence the minus: a device 1 hour ahead is a server 1 hour behind.
  link.server.SetClockSkew(TimeSpan::FromHours(-GetParam()));
  AwaitRevivePrompt();
  services::SoundManager::CreateFromResource("sound_system/manager");
  services::SoundManager::SoundEventPosted().Subscribe(NO_OWNER, [this](const std::string& event) {
    // The ending fits both "BloodbathTimer" and "StopBloodbathTimer", so start and stop land in
    // one ordered list.
    if (event.ends_with("BloodbathTimer")) heard.push_back(event);
  });
  ASSERT_TRUE(RunUntil([this] { return !heard.empty(); }, 60));
  EXPECT_EQ(TextOf("[Timer]"), "5");
  // The sound starts with 5 on the label, so 5.6 seconds run just past the end.
  RunSeconds(5.6);
  EXPECT_FALSE(person.Sees("[Timer]"));
  EXPECT_THAT(heard, testing::ElementsAre("BloodbathTimer", "StopBloodbathTimer"));
  EXPECT_TRUE(RunUntil([this] { return person.CanClick("You/Exit Btn"); }, 10));
}

// A new socket knows no server time until its login, and the device's clock would have ended the countdown.
TEST_F(Revive, StaysThroughARebuiltSocketOnADeviceAnHourAhead) {
  link.server.SetClockSkew(TimeSpan::FromHours(-1));
  ServerLobby().lobbyBloodBathReviveCountdownTime = 60'000;
  AwaitRevivePrompt();
  core::NetworkController::Instance()->ReinitializeSocketIOClientAndReconnect(false);
  RunSeconds(0.5);
  EXPECT_TRUE(person.Sees("[Surrender Btn]"));
  ASSERT_TRUE(RunUntil([] { return core::NetworkController::Instance()->IsConnectedAndAuthorized(); }, 10));
  Settle();
  person.Click("[Revive Btn]");
  EXPECT_TRUE(RunUntil([] { return Seat(0)->bloodMeter == 10; }, 5));
}

// The names are spelled out because gtest takes no minus sign or decimal point in them.
INSTANTIATE_TEST_SUITE_P(Device, ReviveOnAClockThatIsOff, testing::Values(1.0, -1.0),
                         [](const auto& info) { return info.param > 0 ? "AnHourAhead" : "AnHourBehind"; });

}  // namespace
}  // namespace tilehaven::match_screens
