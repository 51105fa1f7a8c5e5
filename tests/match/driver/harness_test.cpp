/*
 * Runs the table's match driver after its network controller is destroyed, with a simulator
 * component giving it work instead. One simulator deals tiles on the spot, the other sends a
 * request for a recorded match. The fixture first loads the scene and waits for a driver, since
 * the tests use the driver at once. Outcomes are read from log lines, from messages on the test
 * link and from the driver's fields.
 */
#include "fixtures/game/table_test.h"
#include "match/driver/game_simulator.h"
#include "match/driver/match_replay_simulator.h"
#include "match/seats/participant.h"
#include "model/messages/match_messages.h"

namespace tilehaven::match {
namespace {

// The table's scene with a harness in place of its socket session.
class Harness : public test::TableTest {
 public:
  Harness() {
    catalog.LoadScene("TableGame");
    EXPECT_TRUE(RunUntil([] { return bool(Driver()); }));
    core::NetworkController::Instance()->Owner().DestroyNow();
  }
};

TEST_F(Harness, DealsWithoutAServerAndAgainOnSpace) {
  Driver()->Owner().Add<GameSimulator>();
  ASSERT_TRUE(RunUntil([] { return test::Logged("Dealing completed"); }));
  const std::vector<int> first = Seat(0)->HandRow->GetTileListIDs();

  person.PressKey(engine::Key::Space);
  // The count runs over the whole test, so the second deal brings it to two.
  ASSERT_TRUE(RunUntil([] { return test::CountLogged("Dealing completed") == 2; }));
  EXPECT_NE(Seat(0)->HandRow->GetTileListIDs(), first);
  for (int seat = 0; seat < 3; ++seat) EXPECT_EQ(Seat(seat)->HandRow->Count(), 13);
}

TEST_F(Harness, AsksForItsReplayAsANewGuest) {
  std::string asked;
  link.onMessage = [&](const standin::Message& message) {
    const auto request = message.As<model::request::RequestMatchReplay>();
    if (request) asked = request->requestMatchID;
    // Dropping the request keeps any answer away, so the test covers the asking alone.
    return request ? standin::Fate::Drop : standin::Fate::Deliver;
  };
  Spawn(R"(<Object name="Replay"><MatchReplaySimulator replayMatchID="m7" replayAsWind="SOUTH"/></Object>)");
  EXPECT_TRUE(RunUntil([&] { return asked == "m7"; }));
  EXPECT_EQ(Driver()->replayWind, "SOUTH");
  EXPECT_TRUE(Driver()->gameConfig);
}

TEST_F(Harness, HasNothingToReplayWithoutAMatchID) {
  Spawn(R"(<Object name="Replay"><MatchReplaySimulator/></Object>)");
  EXPECT_TRUE(RunUntil([] { return test::TakeError("Unable to replay match! replayMatchID is NULL"); }));
}

}  // namespace
}  // namespace tilehaven::match
