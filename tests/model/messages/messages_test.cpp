/*
 * Checks how messages are declared, tagged, built, signed, decoded and logged. Declaration macros
 * put classes on a list, the codec's registry gathers such lists, and the "_class" tag of a text
 * picks the class to decode into, within the family the caller asked for. Packets then carry a
 * message's data together with a signature. The fixture provides the virtual platform and a helper
 * that decodes a response from a chosen tag and members.
 */
#include <gmock/gmock.h>

#include "base/class_registry.h"
#include "base/text.h"
#include "model/codec/json_util.h"
#include "model/codec/packets.h"
#include "model/codec/record_classes.h"
#include "model/config/config_rank.h"
#include "model/match/response_match_action.h"
#include "model/messages/leaderboard_messages.h"
#include "model/messages/login_messages.h"
#include "model/messages/match_messages.h"
#include "model/messages/message_tables.h"
#include "model/messages/private_room_messages.h"
#include "model/messages/profile_messages.h"
#include "model/messages/reward_messages.h"
#include "model/messages/shop_messages.h"
#include "model/messages/table_messages.h"
#include "model/player/player.h"
#include "sim/doubles/virtual_platform.h"

namespace tilehaven::model {
namespace {

using namespace request;
using namespace response;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class MessagesTest : public testing::Test {
 protected:
  // The members go in front of the tag and must end with a comma. The tag therefore comes last,
  // and the decoder has to look ahead for it.
  static Shared<ResponseMessage> Tagged(const std::string& tag, const std::string& members = "") {
    return JsonUtil::FromJson<ResponseMessage>("{" + members + R"("_class":")" + tag + "\"}");
  }

  sim::VirtualPlatform platform;
};

// A message is known to the codec by its declaration alone; other uses of the counter leave no gap in the list.
class ResponseTestBanner final : public ResponseMessage {
  DECLARE_CLASS(ResponseTestBanner, ResponseMessage);
  std::string responseBannerText;
};
class RequestTestBanner final : public RequestMessage {
  DECLARE_CLASS(RequestTestBanner, RequestMessage);
};
DEFINE_RESPONSE(ResponseTestBanner, FIELD(responseBannerText));
// This uses up a counter value between two definitions, and the list below must step over it.
static_assert(__COUNTER__ >= 0);
DEFINE_REQUEST(RequestTestBanner);
// Stands after both definitions, which it gathers in the order they were written.
DEFINE_MESSAGE_LIST(AddTestMessages);

TEST_F(MessagesTest, ADeclaredMessageIsInItsFilesList) {
  ClassRegistry registry;
  AddTestMessages(registry);
  std::vector<std::string> names;
  for (const ClassInfo* type : registry.All()) names.push_back(type->Name());
  EXPECT_THAT(names, testing::ElementsAre("com.qrv.mahjong.game.model.response.ResponseTestBanner",
                                          "com.qrv.mahjong.game.model.request.RequestTestBanner"));

  // Each file's list is called by the codec's.
  const ClassInfo* oneOfEachFile[] = {
      &ResponseLeaderboard::Class(),     &ResponseLogin::Class(),       &ResponseMatchEnd::Class(),
      &ResponseGetPrivateRooms::Class(), &ResponseSetName::Class(),     &ResponseClaimMail::Class(),
      &ResponseSpinSmallMary::Class(),   &ResponseTableUpdate::Class(), &ResponseMatchAction::Class(),
  };
  for (const ClassInfo* type : oneOfEachFile) EXPECT_EQ(RecordClasses().Find(type->Name()), type) << type->Name();
  // The list of test messages was added to a local registry only, so the codec's own does not know
  // them.
  EXPECT_EQ(RecordClasses().Find(ResponseTestBanner::Class().Name()), nullptr);
}

TEST_F(MessagesTest, OnlyTheLoginMessagesHaveTheShorterNamespace) {
  std::vector<std::string> names;
  for (const ClassInfo* type : RecordClasses().All()) {
    // The prefix "com.qrv.game.model." has 19 characters, so what is left starts with "request."
    // or "response.".
    if (type->Name().starts_with("com.qrv.game.model.re")) names.push_back(type->Name().substr(19));
  }
  EXPECT_THAT(names, testing::UnorderedElementsAre("request.RequestLogin", "request.RequestBindLogin",
                                                   "request.RequestUnbindLogin", "request.RequestServerStatus",
                                                   "response.ResponseLogin", "response.ResponseServerStatus",
                                                   "response.ResponseUnauthorized", "response.ResponseUnbindLogin"));
  // The constructor fills in the tag too, with the same shorter name the registry uses.
  EXPECT_EQ(RequestBindLogin("a", "b", "c", "d", "e", "f", "g", "h", "i")._class,
            "com.qrv.game.model.request.RequestBindLogin");
}

TEST_F(MessagesTest, ShortConstructorsFillInTheRest) {
  Lobby lobby;
  lobby.lobbyType = "BOSS";
  lobby.lobbyNum = 4;
  // Only the endings are compared, which leaves out what comes before a message's own members.
  const std::pair<std::string, std::string> cases[] = {
      {RequestMatchReplay("m").ToString(), R"("requestMatchID":"m","requestMatchYear":-1,"requestMatchMonth":-1})"},
      {RequestJoinTable(lobby, 50, 3).ToString(),
       R"("requestLobbyType":"BOSS","requestLobbyNum":4,"requestChipBoost":50,"requestTileSwap":3,)"
       R"("requestRetryPromotionalExam":false})"},
      {RequestLeaderboard(LeaderboardType::LEADERBOARD_CHIPS_WON, 10, true).ToString(),
       R"("requestLeaderboardLength":10,"requestPlayerScore":false,"requestPlayerRank":false,)"
       R"("requestNextRankScore":false,"requestNearbyLeaderboardLength":0,"requestFriendsLeaderboard":true,)"
       R"("requestSeasonAndSubseasons":null})"},
      {RequestClaimAchievementReward("BIGGEST_WIN").ToString(), R"("requestAchievementType":"BIGGEST_WIN"})"},
      {RequestEquipTitles({AchievementType::BIGGEST_WIN}).ToString(), R"("requestTitles":["BIGGEST_WIN"]})"},
  };
  for (const auto& [json, ending] : cases) EXPECT_THAT(json, EndsWith(ending));
}

TEST_F(MessagesTest, OnlyAPositiveDelaySchedules) {
  const Shared<RequestGameConfig> message = request::Create<RequestGameConfig>();
  // The times below are compared exactly, so the clock must stand still between the calls, as the
  // virtual one does.
  const DateTime now = platform.Clock().Now();
  // A delay of 1500 is kept and turns scheduling on. A delay of -5 becomes 0, leaves it off and
  // sets the time to now.
  for (const auto& [given, kept] : {std::pair{1500, 1500}, {-5, 0}}) {
    message->SetScheduledDelay(given);
    EXPECT_EQ(message->requestSchedule, kept > 0);
    EXPECT_EQ(message->requestScheduledDelay, kept);
    EXPECT_EQ(message->requestScheduledTime, now.AddMilliseconds(kept));
  }
}

TEST_F(MessagesTest, DecodingDrawsNoIdAndARequestWithoutOneCannotBeSent) {
  const auto decoded = JsonUtil::FromJson<RequestMatchReplay>("{}");
  // A fresh ID here would hide that the text had none. It stays empty, and wrapping the request in
  // a packet then throws.
  EXPECT_EQ(decoded->requestID, "");
  EXPECT_EQ(decoded->requestMatchYear, 0);
  EXPECT_THROW(RequestPacket("socket", *decoded), Error);
}

TEST_F(MessagesTest, ASignatureBindsKeyAndData) {
  const RequestSetName message("Mei");
  // The second argument is the key for the signature, so checking with another path fails although
  // the data is the same.
  RequestPacket packet(message, "/requestLogin");
  EXPECT_FALSE(packet.requestAuthData);
  EXPECT_TRUE(packet.IsSignatureValid("/requestLogin"));
  EXPECT_FALSE(packet.IsSignatureValid("/requestMessage"));
  // Swapping the data without signing again leaves the old signature behind, which no longer fits.
  packet.requestMessageData = RequestSetName("Lan").ToData();
  EXPECT_FALSE(packet.IsSignatureValid("/requestLogin"));
  // A packet without data gives no signature, an invalid check and a null message, but no error.
  EXPECT_FALSE(RequestPacket().GenerateSignature("key"));
  EXPECT_FALSE(RequestPacket().IsSignatureValid("key"));
  EXPECT_FALSE(RequestPacket().GetMessage());
}

TEST_F(MessagesTest, OnlyNoStatusAndSuccessSucceed) {
  // A null status counts as success, and so does the exact word. Empty text and lower case do not.
  for (const auto& [status, succeeds] :
       {std::pair{"null", true}, {R"("SUCCESS")", true}, {R"("")", false}, {R"("success")", false}}) {
    EXPECT_EQ(Tagged("", R"("responseStatus":)" + std::string(status) + ",")->IsResponseSuccess(), succeeds) << status;
  }
  const RequestSetName message("Mei");
  // Building a reply from a request copies its ID, and the trip through bytes must keep both the
  // ID and the status.
  const auto reply = ResponseMessage::FromByteData(
      response::Create<ResponseSetName>("ERR_CANNOT_RENAME", message)->ToByteData().value());
  EXPECT_FALSE(reply.As<ResponseSetName>()->IsResponseSuccess());
  EXPECT_EQ(reply->requestID, message.requestID);
}

TEST_F(MessagesTest, AnUnknownTagGivesTheRequestedClass) {
  // The member that the base class does not know is skipped, while the requestID beside it is
  // still read.
  const Shared<ResponseMessage> message = Tagged("com.example.ResponseNew", R"("requestID":"r","responseNews":[1],)");
  EXPECT_EQ(&message->GetClass(), &ResponseMessage::Class());
  EXPECT_EQ(message->requestID, "r");
}

TEST_F(MessagesTest, ATagOfAnotherFamilyIsRefusedBeforeAnythingIsRead) {
  for (const ClassInfo* type : {&RequestLogin::Class(), &Player::Class(), &ConfigRank::Class()}) {
    // An array is no valid value for these text members. If they were read before the tag was
    // judged, the error would be about them and not about the cast.
    EXPECT_THAT([&] { Tagged(type->Name(), R"("requestID":[],"_id":[],)"); },
                testing::ThrowsMessage<FormatError>(StartsWith("Cannot cast")));
  }
}

TEST_F(MessagesTest, OnlyTheOutermostTagCounts) {
  // The braces are left open on purpose: the text is completed with a sequence number below and
  // searched for as it stands later.
  const std::string nested = R"("responseMatchAction":{"_class":"com.qrv.game.model.response.ResponseLogin")";
  const auto end =
      Tagged(ResponseMatchEnd::Class().Name(), nested + R"(,"responseSequence":9},)").As<ResponseMatchEnd>();
  // The inner object claims to be a login response, but the member's declared type decides, so its
  // sequence is read as that of a match action.
  EXPECT_EQ(end->responseMatchAction->responseSequence, 9);
  // The inner tag has no say in decoding, yet it is kept and written back unchanged.
  EXPECT_THAT(JsonUtil::ToJson(end), HasSubstr(nested));

  const std::string section = JsonUtil::ToJson(ConfigRank());
  // Config sections carry the class name in "_id" instead, and it picks the class in the same way.
  EXPECT_THAT(section, StartsWith(R"({"_id":"com.qrv.mahjong.game.model.config.ConfigRank",)"));
  EXPECT_TRUE(JsonUtil::FromJson<Config>(section).As<ConfigRank>());
}

TEST_F(MessagesTest, LogTextsHoldNoSecretsWhileTheWireStaysExact) {
  // Values that must not reach a log are all spelled SECRET, so one search finds any that slip
  // through.
  const RequestBindLogin bind("GUEST", "SECRET", "FB", "SECRET", "SECRET", "Linux", "SECRET", "store", std::nullopt);
  const RequestSetFCMToken token("SECRET");
  ResponseLogin login;
  login.responsePlayerData = login.responseReconnectTableData = "SECRET";
  ResponseSetSecret secret;
  secret.responsePlayer = JsonUtil::FromJson<Player>(R"({"playerSecret":"SECRET","playerFCMToken":"SECRET"})");
  RequestPacket sent;
  sent.requestMessageData = sent.requestAuthData = "SECRET";
  ResponsePacket received;
  received.responseMessageData = "SECRET";

  const auto expectMasked = [](const auto& record) {
    EXPECT_THAT(record.ToString(), Not(HasSubstr("SECRET")));
    // Putting the word back in place of each mask must give the exact wire text. This catches a
    // mask that swallows a neighbouring member or hides a value it should show.
    EXPECT_EQ(Replace(record.ToString(), "***", "SECRET"), JsonUtil::ToJson(record));
  };
  // The records have different types, so they are unpacked from a tuple; tie holds references and
  // copies none of them.
  std::apply([&](const auto&... records) { (expectMasked(records), ...); },
             std::tie(bind, token, login, secret, sent, received));
  // Masking is for ToString alone: the data that is sent still has the real token.
  EXPECT_EQ(RequestMessage::FromData(token.ToData()).As<RequestSetFCMToken>()->requestPlayerFCMToken, "SECRET");
}

}  // namespace
}  // namespace tilehaven::model
