/*
 * Drives the leaderboard controller through the hub against a scripted server and tells cached
 * reads from fetched ones by counting the requests that arrive. The fixture installs its
 * leaderboard answer before it logs in, since the login itself already reads a leaderboard and
 * fills in the richest player's id. The tests then change the reply flags, the clock or the
 * server's answer between reads, and a read leaves what its callback got in a shared entry.
 */
#include "core/events/leaderboard_controller.h"

#include "fixtures/core/core_test.h"
#include "fixtures/core/outcomes.h"

namespace tilehaven::core {
namespace {

using model::request::RequestLeaderboard;
using model::response::ResponseLeaderboard;
using testing::ElementsAre;

class LeaderboardTest : public test::CoreTest {
 protected:
  // Designated initialisers must name these members in declaration order, so reordering them
  // breaks calls such as {.rank = true, .force = true}.
  struct Wish {
    bool rank = false;
    bool force = false;
    int length = 10;
    int nearby = 3;
    std::optional<std::vector<int>> season;
  };

  LeaderboardTest() {
    server.Answer<RequestLeaderboard, ResponseLeaderboard>([this](const auto&, auto& reply) {
      if (nullFirst) {
        reply.responseLeaderboard.emplace_back();
        reply.responseLeaderboardPlayer = model::LeaderboardPlayer::Create();
        reply.responseLeaderboardPlayer->_id = GUEST_ID;
      }
      reply.responseLeaderboard.emplace_back(model::LeaderboardPlayer::Create())->_id = "richest";
      // Engages the optional with an empty list: a list without neighbours is not the same as a
      // reply that lacks the list.
      if (withNearby) reply.responseNearbyLeaderboard.emplace();
    });
    LogIn();
  }

  // Whether the read had to ask the server.
  bool Asks(Wish wish) {
    const int before = server.Count<RequestLeaderboard>();
    hub->Leaderboard()->GetLeaderboardData(model::LeaderboardType::LEADERBOARD_BOSS, wish.length, wish.nearby,
                                           {&outcomes, [this](const auto& read) { entry = read; }}, outcomes.Failure(),
                                           false, wish.rank, false, wish.force, wish.season);
    Settle();
    return server.Count<RequestLeaderboard>() > before;
  }

  bool withNearby = true;
  bool nullFirst = false;
  Shared<LeaderboardController::LeaderboardData> entry;
  test::Outcomes outcomes;
};

TEST_F(LeaderboardTest, ServesOnlyAFreshEntryThatCoversTheRequest) {
  EXPECT_TRUE(Asks({}));
  EXPECT_FALSE(Asks({}));
  EXPECT_TRUE(Asks({.rank = true}));
  EXPECT_TRUE(server.Last<RequestLeaderboard>()->requestPlayerScore);
  // The entry just fetched already holds the rank, so force alone causes this request.
  EXPECT_TRUE(Asks({.rank = true, .force = true}));
  // Fewer rows, fewer neighbours and the same season are covered; more, or another season, are not.
  EXPECT_FALSE(Asks({.length = 3, .nearby = 0}));
  EXPECT_TRUE(Asks({.length = 11}));
  EXPECT_TRUE(Asks({.length = 11, .nearby = 4}));
  EXPECT_FALSE(Asks({}));
  EXPECT_TRUE(Asks({.season = std::vector{3, 1}}));
  EXPECT_FALSE(Asks({.season = std::vector{3, 1}}));
  EXPECT_TRUE(Asks({}));

  // Puts the clock exactly 120 seconds past the entry's update, an age that still counts as fresh.
  platform.Step(entry->lastUpdated.AddSeconds(120) - hub->GetServerTime());
  EXPECT_FALSE(Asks({}));
  withNearby = false;
  EXPECT_TRUE(Asks({}));
  // The entry fetched a moment ago is fresh but has no nearby list, so it cannot cover a request
  // for 3 neighbours.
  EXPECT_TRUE(Asks({}));
}

TEST_F(LeaderboardTest, AFailedReadLeavesTheCache) {
  Asks({});
  const auto cached = entry;
  for (const auto& refusal : std::vector<Shared<model::ResponseMessage>>{
           model::response::Create<ResponseLeaderboard>("ERR_LEADERBOARD_NOT_FOUND"),
           model::response::Create<ResponseLeaderboard>(std::nullopt),
           model::response::Create<model::ResponseMessage>("SUCCESS")}) {
    server.On<RequestLeaderboard>([refusal](const auto&) { return refusal; });
    Asks({.force = true});
    // The entry was set before this read, so finding it null shows that a refused reply reaches
    // the success callback as null.
    EXPECT_FALSE(entry);
    EXPECT_FALSE(Asks({}));
    EXPECT_EQ(entry, cached);
  }

  server.httpFailure = platform::HttpResponse::Answer(500, "");
  Asks({.force = true});
  hub->Leaderboard()->Dispose();
  Asks({});
  // The three refusals add nothing here: the failure callback heard the HTTP error and the read
  // after Dispose.
  EXPECT_THAT(outcomes.Take(), ElementsAre("ERR_HTTP_ERROR", "LeaderboardController is not initialized"));
}

// A null row is no player: as the first of the chips, there is no richest one.
TEST_F(LeaderboardTest, ANullFirstRowLeavesTheReplyWhole) {
  nullFirst = true;
  // The login in the constructor cached a reply without the null row; 121 seconds make it stale,
  // so the next read fetches the new one.
  platform.Step(TimeSpan::FromSeconds(121));
  hub->Leaderboard()->GetLatestRichestPlayerId(outcomes.Success<std::string>(), outcomes.Failure());
  Settle();
  EXPECT_THAT(outcomes.Take(), ElementsAre("ok"));
  EXPECT_EQ(hub->Leaderboard()->RichestPlayerIdCache(), "");
  EXPECT_TRUE(Asks({}));
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->data->responseLeaderboard.size(), 2u);
}

TEST_F(LeaderboardTest, KnowsTheRichestPlayerUntilAReadFails) {
  EXPECT_EQ(hub->Leaderboard()->RichestPlayerIdCache(), "richest");
  platform.Step(TimeSpan::FromSeconds(121));
  server.Refuse<RequestLeaderboard, ResponseLeaderboard>("ERR_LEADERBOARD_NOT_FOUND");
  hub->Leaderboard()->GetLatestRichestPlayerId(outcomes.Success<std::string>(), outcomes.Failure());
  Settle();
  EXPECT_THAT(outcomes.Take(), ElementsAre("ERR_PROCESSING_ERROR"));
  EXPECT_EQ(hub->Leaderboard()->RichestPlayerIdCache(), "");
}

}  // namespace
}  // namespace tilehaven::core
