/*
 * Runs a Node process as the other end of the wire and checks that both sides read each other's
 * packets alike. For each of three zones the test sends a request, reads the match that comes
 * back, checks its fields and returns the same response for the peer to judge. The steps must keep
 * this order, since each ReadLine waits for the answer to the line written before it.
 */
#include <gtest/gtest.h>

#include "model/codec/packets.h"
#include "model/match/match.h"
#include "model/match/match_player.h"
#include "model/messages/login_messages.h"
#include "model/messages/match_messages.h"
#include "model/messages/private_room_messages.h"
#include "sim/doubles/virtual_platform.h"
#include "support/process/node_peer.h"

namespace tilehaven::model {
namespace {

TEST(WirePeer, AgreesWithNodeInBothDirectionsInThreeTimeZones) {
  const DateTime now = DateTime::Utc(2025, 6, 7, 7, 30, 0, 123);
  const std::string name = "麻将 \"發\" \\ 🀄\n";
  for (const auto& [hours, offset] : {std::pair{8.0, "+0800"}, {0.0, "+0000"}, {-5.5, "-0530"}}) {
    SCOPED_TRACE(offset);
    const sim::VirtualPlatform platform({.start = now, .zone = TimeZone::Fixed(TimeSpan::FromHours(hours))});
    test::ChildProcess peer(test::NodeCommand("wire_peer.js", {"玩家-7", offset}));

    const request::RequestLogin login("GUEST", name, "token", "Linux", "device", "", std::nullopt);
    // 9'007'199'254'740'993 is 2^53 + 1, the first whole number a JavaScript Number can't hold.
    const request::RequestCreatePrivateRoom create({2, 8, 3, 15'000, 9'007'199'254'740'993});
    peer.WriteLine(RequestPacket(create, "玩家-7", login.ToData()).ToData().value());

    const auto reply =
        ResponsePacket::FromData(peer.ReadLine().value())->GetMessage().As<response::ResponseMatchState>();
    EXPECT_EQ(reply->requestID, create.requestID);
    EXPECT_TRUE(reply->IsResponseSuccess());
    EXPECT_FALSE(reply->responseTable);
    const Match& match = *reply->responseMatch;
    // Dates arrive as local clock time: 07:30 UTC reads as 15:30 at +08:00 and as 02:00 at -05:30.
    EXPECT_EQ(reply->responseServerTime, now.AddHours(hours));
    EXPECT_EQ(match.matchCreatedDate, now.AddHours(hours));
    EXPECT_EQ(match.matchUpdatedDate, now.AddHours(hours));
    EXPECT_FALSE(match.matchEndDate);
    // The keys keep the order in which they were sent; a sorted map would give 0, 1, 2.
    EXPECT_EQ(match.matchPlayers.Keys(), (std::vector{2, 0, 1}));
    EXPECT_EQ(match.matchPlayers.At(2)->matchPlayerName, name);
    EXPECT_EQ(match.matchPlayers.At(0)->matchPlayerName, "麻🀄");
    EXPECT_EQ(match.matchPlayers.At(2)->matchPlayerChips, INT64_MAX);
    EXPECT_EQ(match.matchPlayers.At(0)->matchPlayerChips, -9'007'199'254'740'993);

    peer.WriteLine(ResponsePacket(*reply).ToData().value());
    EXPECT_EQ(peer.ReadLine(), "agreed");
  }
}

}  // namespace
}  // namespace tilehaven::model
