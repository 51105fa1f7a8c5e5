#include "core/session/session_pushes.h"

#include "core/rooms/private_room_controller.h"
#include "core/session/network_controller.h"
#include "fixtures/core/core_test.h"
#include "model/match/table.h"
#include "model/messages/message_tables.h"
#include "model/messages/table_messages.h"

namespace tilehaven::core {
namespace {

using namespace model::response;
using testing::ElementsAre;
using testing::IsEmpty;

// A push that the catalogue does not know, heard by a handler that no file of the session names: all that a new
// message needs is its record and its handler, here both in this file.
class ResponseTestNews final : public model::ResponseMessage {
  DECLARE_CLASS(ResponseTestNews, model::ResponseMessage);
  std::string responseNewsText;
};
DEFINE_RESPONSE(ResponseTestNews, FIELD(responseNewsText));

std::vector<std::string> news;

// Hands a message to the session as the socket's thread would, after the codec: the codec's list is fixed, and the
// test's record is not in it.
struct Delivery : NetworkController {
  static void Push(NetworkController& session, const Shared<model::ResponseMessage>& message) {
    (session.*&Delivery::OnResponseMessage)(nullptr, message);
  }
};

class SessionPushesTest : public test::CoreTest {
 protected:
  SessionPushesTest() { LogIn(); }
};

TEST_F(SessionPushesTest, ANewPushNeedsOnlyItsRecordAndItsHandler) {
  SessionPushes& pushes = PerRun<SessionPushes>();
  const auto hear = [](NetworkController&, const Shared<ResponseTestNews>& push) {
    news.push_back(push->responseNewsText);
  };
  pushes.On<ResponseTestNews>(hear);
  // The tests' registries and the application's may both be filled: the same handler is added once.
  pushes.On<ResponseTestNews>(hear);
  pushes.On<ResponseTestNews>(
      [](NetworkController&, const Shared<ResponseTestNews>&) { throw Error("the banner has no template"); });
  pushes.On<ResponseTestNews>([](NetworkController&, const Shared<ResponseTestNews>&) { news.emplace_back("then"); });
  EXPECT_TRUE(pushes.Hears(ResponseTestNews::Class()));

  const Handle<NetworkController> session = OpenSession();
  const auto push = Create<ResponseTestNews>("SUCCESS");
  push->responseNewsText = "Lanterns tonight";
  news.clear();
  Delivery::Push(*session, push);
  // One feature's failure does not keep the message from the next.
  EXPECT_THAT(news, ElementsAre("Lanterns tonight", "then"));
  EXPECT_TRUE(test::TakeError("Uncaught error in a handler of ResponseTestNews: the banner has no template"));
  EXPECT_FALSE(test::Logged("Response unknown message type"));
}

TEST_F(SessionPushesTest, TheSessionHearsAJoinBeforeThePrivateRooms) {
  const Handle<PrivateRoomController> rooms = hub->PrivateRoomController();
  driver->hasTableHud = false;
  OpenSession();
  driver->TakeCalls();
  std::vector<std::string> beforeTheRooms;
  rooms->PlayerJoinPrivateRoomLobbyEvent.Subscribe(
      hub.Get(), [&](const Shared<ResponseJoinTable>&) { beforeTheRooms = driver->TakeCalls(); });

  server.Push(Create<ResponseJoinTable>("ERR_PRIVATE_ROOM_FULL"));
  Settle();
  EXPECT_THAT(beforeTheRooms, ElementsAre("ProcessResponseJoinTable"));
}

}  // namespace
}  // namespace tilehaven::core
