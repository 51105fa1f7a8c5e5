// Matches from the opening to the result, on the real scene and with the pointer alone.
#include "core/session/network_controller.h"
#include "fixtures/game/table_test.h"
#include "model/messages/match_messages.h"

namespace tilehaven::match {
namespace {

using standin::Fate;
using standin::Message;
using standin::Mode;

// The number in the parameter reaches the table fixture through its constructor, so it is fixed
// before the body runs; the mode is only used when the test joins.
class SeededMatch : public testing::WithParamInterface<std::tuple<Mode, int>>, public test::TableTest {
 public:
  SeededMatch() : TableTest(std::get<int>(GetParam())) {}
};

TEST_P(SeededMatch, RunsToItsEndInStepWithTheServer) {
  // The handler only watches and delivers every message. It is set before Join, so the replies to
  // the join itself are checked too.
  link.onMessage = [](const Message& message) {
    EXPECT_FALSE(message.As<model::request::RequestMatchState>()) << "a resynchronisation";
    if (const auto reply = message.As<model::ResponseMessage>(); reply && message.overSocket) {
      EXPECT_TRUE(reply->IsResponseSuccess()) << reply->ToString();
    }
    return Fate::Deliver;
  };
  Join(std::get<Mode>(GetParam()));
  PlayToEnd();
  RunSeconds(5);
  EXPECT_EQ(Driver()->match->matchActions.size(), link.server.View()->matchActions.size());
  EXPECT_FALSE(test::Logged("FAILED"));
}

// Range leaves its upper end out, hence the + 1: with three matches to play the numbers are 1, 2
// and 3, each of them combined with every mode.
INSTANTIATE_TEST_SUITE_P(Table, SeededMatch,
                         testing::Combine(testing::ValuesIn(EnumValues<Mode>()),
                                          testing::Range(1, test::TableTest::MatchesToPlay() + 1)),
                         [](const auto& info) {
                           return Format("{0}{1}", EnumName(std::get<Mode>(info.param)), std::get<int>(info.param));
                         });

using WholeMatch = test::TableTest;

TEST_F(WholeMatch, APlayerWhoNeverMovesIsTimedOutToTheEnd) {
  player.habits.letTimeRunOut = 1;
  Join(Mode::Swap);
  PlayToEnd();
  EXPECT_TRUE(GameNetwork::GetMatchPlayerMe()->matchPlayerTimedout);
  EXPECT_FALSE(Driver()->resyncStartDate);
}

TEST_F(WholeMatch, AReplayPlaysFromTheChosenWindWithoutPrompts) {
  Join();
  PlayToEnd();
  // Taken before the board is reset, because the id is needed to ask for the replay and the number
  // of actions to judge it.
  const Shared<model::Match> played = link.server.FullView();

  Driver()->ResetBoard();
  Driver()->SetReplayWind(model::Wind::WEST);
  core::NetworkController::Instance()->RequestMatchReplay(played->_id);
  ASSERT_TRUE(RunUntil([] { return Driver()->matchStarted; }, 60));
  EXPECT_EQ(GameNetwork::GetMatchPlayerMe()->matchPlayerWind, "WEST");
  ASSERT_TRUE(RunUntil(
      [this] {
        // This stands inside the condition, so it is checked each time the wait looks, over the
        // whole replay and not just at its end.
        EXPECT_FALSE(player.IsAsked() || Driver()->nextExpectedResponseTime);
        return Driver()->matchEndSequenceComplete;
      },
      600));
  EXPECT_EQ(Driver()->match->matchActions.size(), played->matchActions.size());
  EXPECT_FALSE(Driver()->resyncStartDate);
}

}  // namespace
}  // namespace tilehaven::match
