/*
 * Checks the controller that holds the player's record: applying a record, the values worked out
 * from it, and the requests whose replies bring a new one. The fixture logs in first, so the
 * controller has a record before a test begins. Many replies carry one gem more than the client
 * has, so a risen count shows that the record was applied and an unchanged one that it was not.
 * Virtual time lets a test follow regeneration and repeated reads over minutes.
 */
#include "core/player/player_controller.h"

#include "core/cosmetics/match_customizables_map.h"
#include "core/player/mail_controller.h"
#include "fixtures/core/core_test.h"
#include "model/config/config_currency.h"
#include "model/config/lobby.h"
#include "model/messages/login_messages.h"
#include "model/messages/profile_messages.h"
#include "model/messages/shop_messages.h"
#include "model/player/mail.h"
#include "outcome.h"
#include "sim/doubles/vendors/vendor_doubles.h"

namespace tilehaven::core {
namespace {

using namespace model::request;
using namespace model::response;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

class PlayerControllerTest : public test::CoreTest {
 protected:
  PlayerControllerTest() {
    // One point of stamina returns every 300 s; the numbers in the stamina and notification tests
    // rest on this.
    config->configCurrency->configStaminaRegenDuration = 300'000;
    LogIn();
    me = hub->Player();
  }

  void ApplyStamina(int stored, int capacity, double secondsAgo) {
    const Shared<model::Player> record = PlayerCopy();
    record->playerStamina = stored;
    record->playerStaminaCapacity = capacity;
    // Counted from the server's time, not the device's. A negative secondsAgo puts the last
    // regeneration in the future.
    record->playerLastStaminaRegen = hub->GetServerTime().AddSeconds(-secondsAgo);
    me->UpdateController(record);
  }

  // The reply holds a player with one gem more than the client has.
  template <class Request, class Response>
  void AnswerWithAGem(std::optional<std::string> status = "SUCCESS") {
    // The lambda runs when a request arrives, so the extra gem is added to what the client holds
    // then. An absent status is a case of its own and does not count as SUCCESS.
    server.Answer<Request, Response>([this, status](const Request&, Response& reply) {
      reply.responseStatus = status;
      reply.responsePlayer = PlayerCopy();
      reply.responsePlayer->playerGems = me->Gems() + 1;
    });
  }

  // Sends one request through a controller method and checks that its reply was applied and
  // reported once. Parameters come from the method and Arguments from the call, deduced apart, so
  // a literal such as "fox" can convert to the parameter's type. The method must take the two
  // callbacks last. Returns the request as the server got it, for checks of its fields.
  template <class Request, class Response, class... Parameters, class... Arguments>
  Shared<Request> ExpectApplied(void (PlayerController::*send)(Parameters...), Arguments... arguments) {
    SCOPED_TRACE(Request::Class().Name());
    const int64_t gems = me->Gems();
    AnswerWithAGem<Request, Response>();
    ((*me).*send)(arguments..., outcome.Reply(), outcome.Error());
    Settle();
    EXPECT_EQ(me->Gems(), gems + 1);
    EXPECT_THAT(outcome.Take(), ElementsAre("reply SUCCESS"));
    return server.Last<Request>();
  }

  Handle<PlayerController> me;
  test::PlayerOutcome outcome;
};

TEST_F(PlayerControllerTest, AppliesARecordAndThenTellsListenersOnce) {
  const Shared<model::Player> record = PlayerCopy();
  record->playerRank = 205;
  record->playerTournamentChipsTileSwap = 70;
  record->playerMails = {{"m", model::Mail::Create()}};
  std::vector<int> mailCounts;
  me->OnPlayerUpdateEvent().Subscribe(NO_OWNER, [&] { mailCounts.push_back(me->Mails()->NewMailCount()); });

  me->UpdateController(record);

  // One entry means one event, and its value of 1 means that the mail list was already up to date
  // when the event came.
  EXPECT_THAT(mailCounts, ElementsAre(1));
  // Rank 205 is lobby 2, minor rank 5.
  EXPECT_EQ(me->MinorRank(), 5);
  EXPECT_EQ(me->GetPlayerCurrentLobby()->lobbyNum, 2);
  EXPECT_EQ(me->GetEventCurrency("TOURNAMENT_TILESWAP"), 70);
  EXPECT_EQ(me->GetEventCurrency("PRETILESWAP"), 0);
  EXPECT_EQ(me->GetEventCurrency("nonsense"), 0);

  EXPECT_THROW(me->UpdateController(nullptr), Error);
  EXPECT_EQ(me->Model(), record);
}

TEST_F(PlayerControllerTest, CompletesCosmeticsWithTheDefaultSetAndCountsSetPieces) {
  const Shared<model::Player> record = PlayerCopy();
  record->playerMatchEffects = {{"KONG", {{"Default", 4}, {"Koi", 2}}}};
  record->playerSelectedMatchEffects = {{"KONG", "Koi"}};
  record->playerTableDesigns = {{"EDGE", {{"Koi", 1}}}};
  me->UpdateController(record);

  // Missing entries are filled in on the record itself, with Default at level 1. A Default that
  // came with level 4 counts as 1 too.
  EXPECT_THAT(record->playerMatchEffects.At("WIN"), ElementsAre(Pair("Default", 1)));
  EXPECT_EQ(me->GetMatchEffectLevel("KONG", "Default"), 1);
  EXPECT_EQ(me->GetEquippedMatchEffectSkin("KONG"), "Koi");
  EXPECT_EQ(me->GetEquippedTableDesign("EDGE"), "Default");

  const auto state = [&](const FeaturedCustomizableSetDetails& set) {
    return std::tuple(me->PlayerSetPiecesCollected(set), me->PlayerHasCompleteSet(set), me->PlayerEquippedSet(set));
  };
  // The values are pieces owned, whole set owned, whole set equipped. A set that names nothing is
  // complete and equipped with 0 pieces. In the third case the Koi edge is owned but Default is
  // equipped; in the last, Kong is the one piece owned of three.
  EXPECT_EQ(state({}), std::tuple(0, true, true));
  EXPECT_EQ(state({.Kong = "Koi"}), std::tuple(1, true, true));
  EXPECT_EQ(state({.Kong = "Koi", .TableEdge = "Koi"}), std::tuple(2, true, false));
  EXPECT_EQ(state({.Hu = "Koi", .Kong = "Koi", .TableMat = "Koi"}), std::tuple(1, false, false));
}

TEST_F(PlayerControllerTest, StaminaRegeneratesByTheServersClock) {
  // 650 s is two points and 50 s over: 3 + 2 = 5, with 250 s to go. At 299.5 s the half second
  // left is cut to 0. 2100 s is seven points, which fills the 10 exactly, and a full store gives
  // -1. A stock of 14, above the capacity, is not cut down, and a last regeneration 2 s in the
  // future counts as just now.
  const struct {
    int stored;
    double secondsAgo;
    int current;
    double toNext;
  } cases[] = {{3, 650, 5, 250},  {3, 299.5, 3, 0},  {3, 2100, 10, -1},
               {3, 6e10, 10, -1}, {14, 650, 14, -1}, {3, -2, 3, 300}};
  for (const auto& [stored, secondsAgo, current, toNext] : cases) {
    SCOPED_TRACE(secondsAgo);
    ApplyStamina(stored, 10, secondsAgo);
    EXPECT_EQ(me->CurrentStamina(), current);
    EXPECT_EQ(me->SecondsUntilNextStaminaRegen(), toNext);
  }

  ApplyStamina(3, 10, 299);
  RunSeconds(2);
  EXPECT_EQ(me->CurrentStamina(), 4);

  // A duration of zero must not be divided by: the stored 3 comes back as it is, with no next
  // point.
  hub->GameConfig()->configCurrency->configStaminaRegenDuration = 0;
  EXPECT_EQ(me->CurrentStamina(), 3);
  EXPECT_EQ(me->SecondsUntilNextStaminaRegen(), -1);
}

TEST_F(PlayerControllerTest, AnnouncesOnlyARefillOfMoreThanThreeHours) {
  sim::RecordingNotifications& notifications = platform.Vendors().notifications;
  ApplyStamina(0, 99, 0);
  notifications.Initialize();
  // 36 points take 36 times 300 = 10'800 s, exactly three hours, which is not yet more than three.
  ApplyStamina(0, 36, 0);
  EXPECT_THAT(notifications.scheduled, IsEmpty());

  ApplyStamina(0, 37, 298.5);
  ASSERT_EQ(notifications.scheduled.size(), 1u);
  // 37 times 300, less 298.5, is 10'801.5 s, cut to whole seconds.
  EXPECT_EQ(notifications.scheduled[0].afterSeconds, 10801);
  EXPECT_EQ(notifications.scheduled[0].notification.id, 50);
}

TEST_F(PlayerControllerTest, DisposeDropsTheRecordAndTheChildren) {
  const Handle<MailController> mails = me->Mails();
  me->Dispose();
  RunFrames();

  EXPECT_FALSE(mails);
  EXPECT_FALSE(me->Model());
  EXPECT_EQ(me->Id(), "");
  // The rank outlives the record: it keeps its last value although Model() is null and Id() is
  // empty.
  EXPECT_EQ(me->Rank(), player->playerRank);
  EXPECT_THROW(me->UpdateController(PlayerCopy()), Error);
}

TEST_F(PlayerControllerTest, EachRequestSendsItsFieldsAndAppliesItsReply) {
  using Me = PlayerController;
  EXPECT_EQ((ExpectApplied<RequestSetName, ResponseSetName>(&Me::RequestSetName, " Mei")->requestPlayerName), " Mei");
  EXPECT_TRUE(
      (ExpectApplied<RequestSetShowHints, ResponseSetShowHints>(&Me::RequestSetShowHints, true)->requestShowHints));
  ExpectApplied<RequestSetAvatar, ResponseSetAvatar>(&Me::RequestSetAvatar, "fox");
  ExpectApplied<RequestEquipBorder, ResponseEquipBorder>(&Me::RequestSetFrame, "gold");
  ExpectApplied<RequestEquipBorder, ResponseEquipBorder>(&Me::RequestEquipBorder, "gold");
  ExpectApplied<RequestSetFCMToken, ResponseSetFCMToken>(&Me::RequestSetFCMToken, "push-token");
  ExpectApplied<RequestPlayerGameData, ResponsePlayerGameData>(&Me::RequestPlayerGameData);
  ExpectApplied<RequestEquipTitles, ResponseEquipTitles>(&Me::RequestEquipTitles,
                                                         std::vector{model::AchievementType::BIGGEST_WIN});

  const auto effect =
      ExpectApplied<RequestSelectMatchEffect, ResponseSelectMatchEffect>(&Me::RequestSelectMatchEffect, "WIN", "Koi");
  EXPECT_EQ(effect->requestMatchEffectType, "WIN");
  const auto design =
      ExpectApplied<RequestSelectTableDesign, ResponseSelectTableDesign>(&Me::RequestSelectTableDesign, "TOP", "Koi");
  EXPECT_EQ(design->requestTableDesignType, "TOP");

  const auto sentBacking = [&](const char* id) {
    return ExpectApplied<RequestEquipFrameBacking, ResponseEquipFrameBacking>(&Me::RequestSetFrameBacking, id)
        ->requestFrameBacking;
  };
  // The exact name Default is sent as an absent field; written in small letters it goes out as an
  // ordinary id.
  EXPECT_EQ(sentBacking("Default"), std::nullopt);
  EXPECT_EQ(sentBacking("default"), "default");
}

TEST_F(PlayerControllerTest, ARefusalLeavesThePlayerAloneAndAnUnreadableAnswerRereadsTheRecord) {
  const Shared<model::Player> before = me->Model();
  const auto send = [&] {
    me->RequestSetAvatar("fox", outcome.Reply(), outcome.Error());
    Settle();
    EXPECT_EQ(me->Model(), before);
    return outcome.Take();
  };

  AnswerWithAGem<RequestSetAvatar, ResponseSetAvatar>("ERR_AVATAR_NOT_UNLOCKED");
  EXPECT_THAT(send(), ElementsAre("reply ERR_AVATAR_NOT_UNLOCKED"));
  AnswerWithAGem<RequestSetAvatar, ResponseSetAvatar>(std::nullopt);
  EXPECT_THAT(send(), ElementsAre("reply without a status"));
  // A reply of another type still reaches the caller as a success, but its record is not applied.
  AnswerWithAGem<RequestSetAvatar, ResponseSetName>();
  EXPECT_THAT(send(), ElementsAre("reply SUCCESS"));

  EXPECT_EQ(server.Count<RequestPlayerGameData>(), 0);

  // An answer that cannot be read may hide what the server did: it is not applied, and the record is read again.
  const auto fail = [&] {
    me->RequestSetAvatar("fox", outcome.Reply(), outcome.Error());
    Settle();
    return outcome.Take();
  };
  server.Answer<RequestSetAvatar, ResponseSetAvatar>();
  EXPECT_THAT(fail(), ElementsAre("error ERR_PROCESSING_ERROR"));
  EXPECT_TRUE(test::TakeError("Player model is null"));
  EXPECT_EQ(server.Count<RequestPlayerGameData>(), 1);
  server.httpFailure = platform::HttpResponse::Answer(500, "");
  EXPECT_THAT(fail(), ElementsAre("error ERR_HTTP_ERROR"));
  EXPECT_TRUE(test::Logged(log::Level::Warning, "RequestSetAvatar failed: ERR_HTTP_ERROR"));
  // The re-read is asked again a few times, and then given up.
  RunSeconds(60);
  EXPECT_EQ(test::CountLogged("Request Player Game Data failed: ERR_HTTP_ERROR"), 5);

  // A re-read that the server refuses is asked again too, until one brings the record.
  server.httpFailure.reset();
  const int64_t gems = me->Gems();
  int refusals = 2;
  server.Answer<RequestPlayerGameData, ResponsePlayerGameData>([&](const auto&, auto& reply) {
    reply.responsePlayer = PlayerCopy();
    reply.responsePlayer->playerGems = gems + 1;
    // The value is tested before it is lowered: 2 and 1 refuse, 0 succeeds. The refused replies
    // carry the extra gem too, and must not be applied.
    reply.responseStatus = refusals-- > 0 ? "ERR_LOCK_FAILED" : "SUCCESS";
  });
  server.Answer<RequestSetAvatar, ResponseSetAvatar>();
  EXPECT_THAT(fail(), ElementsAre("error ERR_PROCESSING_ERROR"));
  EXPECT_TRUE(test::TakeError("Player model is null"));
  RunSeconds(30);
  EXPECT_EQ(test::CountLogged("Request Player Game Data failed: ERR_LOCK_FAILED"), 2);
  EXPECT_EQ(me->Gems(), gems + 1);

  // Out of reach the server answers nothing, for as long as it takes: the re-read is asked on until it is answered.
  server.httpFailure = platform::HttpResponse::NetworkError("unreachable");
  EXPECT_THAT(fail(), ElementsAre("error ERR_NETWORK_ERROR"));
  RunSeconds(300);
  const int reads = server.Count<RequestPlayerGameData>();
  // An HTTP error stopped the asking after 5 failures; a network error does not, so more than 25
  // fit into the 300 s.
  EXPECT_GT(test::CountLogged("Request Player Game Data failed: ERR_NETWORK_ERROR"), 25);
  server.httpFailure.reset();
  RunSeconds(11);
  EXPECT_EQ(server.Count<RequestPlayerGameData>(), reads + 1);
  RunSeconds(60);
  EXPECT_EQ(server.Count<RequestPlayerGameData>(), reads + 1);
}

TEST_F(PlayerControllerTest, ASpinIsHeldBackUntilItIsShownOrOvertaken) {
  const int64_t gems = me->Gems();
  AnswerWithAGem<RequestSpinSmallMary, ResponseSpinSmallMary>();
  me->RequestSpinSmallMary("wheel");
  Settle();
  EXPECT_EQ(me->Gems(), gems);
  me->UpdateCachedController();
  EXPECT_EQ(me->Gems(), gems + 1);

  me->RequestSpinSmallMary("wheel");
  Settle();
  // The client stands at gems + 1, so the held reply has gems + 2. This newer record, with the
  // server's own count, overtakes it, and showing the spin afterwards changes nothing.
  me->UpdateController(PlayerCopy());
  me->UpdateCachedController();
  EXPECT_EQ(me->Gems(), gems);
}

TEST_F(PlayerControllerTest, ChecksANewName) {
  // Length is counted as in UTF-16: 麻将 is 2 although it takes 6 bytes, and 18 letters with 🀄 make
  // 20, one over the limit of 19. A separate count leaves out spaces, so "a b" fails and "ab 1"
  // passes. Digits of other scripts pass, while the mathematical 𝟗 and a byte that is not UTF-8 do
  // not.
  const struct {
    std::string name;
    bool accepted;
    std::string_view reason;
  } cases[] = {
      {"ab", false, "Please use at least 3"},
      {"麻将", false, "Please use at least 3"},
      {std::string(20, 'a'), false, "Name is too long"},
      {std::string(18, 'a') + "🀄", false, "Name is too long"},
      {"a b", false, "Name must contain at least 3"},
      {"ab1!", false, "Name must only contain"},
      {"__abc", false, "Name must only contain"},
      {"abc𝟗", false, "Name must only contain"},
      {"abc\xff", false, "Name must only contain"},
      {std::string(19, 'a'), true, ""},
      {"ab 1", true, ""},
      {"٣४５", true, ""},
      {" 麻将王", true, ""},
      {" abc", true, "Please note"},
      {"abc ", true, "Please note"},
  };
  for (const auto& [name, accepted, reason] : cases) {
    const PlayerValidationResult check = PlayerController::ValidateNewName(name);
    EXPECT_EQ(check.result, accepted) << name;
    // Any text starts with an empty one, so an expected empty reason needs a comparison of its
    // own.
    EXPECT_TRUE(reason.empty() ? check.reason.empty() : check.reason.starts_with(reason))
        << name << ": " << check.reason;
  }

  me->RequestSetName("ab", outcome.Reply(), outcome.Error());
  // Taken before Settle: a bad name is refused during the call itself.
  EXPECT_THAT(outcome.Take(), ElementsAre("error Please use at least 3 characters."));
  Settle();
  EXPECT_THAT(server.Received<RequestSetName>(), IsEmpty());
}

}  // namespace
}  // namespace tilehaven::core
