/*
 * Plays private rooms from creation to their end, first with one guest and bots, then with two
 * guests at one table. A room is created, joined by its code and filled with bots; a round begins
 * once everyone seated is ready, and the room ends after its last round, by a vote or by its
 * creator. The one who sends a request gets a reply, while the others at the table get a push.
 * Each guest keeps the room, match and end last shown to them, so pushes have to be heard in step
 * with the requests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "model/match/table.h"
#include "model/messages/private_room_messages.h"
#include "model/messages/table_messages.h"
#include "standin/seated_guest.h"

namespace tilehaven::test {
namespace {

using namespace model;
using namespace model::request;
using namespace model::response;

// The checks of finished rooms count on two rounds: they loop from 1 to 2 and expect tableEnded
// only at 2. The countdown comes back unchanged as lobbyDiscardCountdownTime.
constexpr CreateRoomOptions TWO_ROUNDS{
    .lobbyNum = 1, .rounds = 2, .tileSwaps = 0, .countdownTime = 10000, .baseBet = 100};

// A seated guest who also remembers the private room. InRoom and Hear move room, table, match and
// end on together, whereas Create sets room alone, since its maker does not sit down by creating
// it.
class RoomGuest : public SeatedGuest {
 public:
  using SeatedGuest::SeatedGuest;

  Shared<Table> Create(const CreateRoomOptions& options = TWO_ROUNDS) {
    const auto reply = Ask(RequestCreatePrivateRoom(options)).As<ResponseCreatePrivateRoom>();
    EXPECT_EQ(reply->responseStatus, "SUCCESS");
    return room = reply->responseTable;
  }

  // Sends a socket request of the room, and keeps the table that its reply shows.
  Shared<ResponseJoinTable> InRoom(const RequestMessage& request) {
    // Take gives the next message waiting, so a push not yet heard would be mistaken for the
    // reply; the tests hear each push before the same guest sends again.
    Emit(request);
    const auto reply = Take().As<ResponseJoinTable>();
    // A reply without a table leaves the last known room in place.
    if (reply && reply->responseTable) room = table = reply->responseTable;
    if (reply && reply->responseMatch) {
      match = reply->responseMatch;
      // The end kept so far belongs to an earlier match; once it is cleared, a check of end after
      // WaitForEnd speaks of this one.
      end = nullptr;
    }
    return reply;
  }

  // From an empty room to the first round, with the bots.
  void Fill() {
    // One bot request takes all the seats left, two of the three here. The person is not ready
    // yet, so no match runs until a test sends RequestSetPrivateRoomReady.
    Create();
    InRoom(RequestJoinPrivateRoom(room->privateRoomCode));
    InRoom(RequestAddPrivateRoomBot(room->_id));
  }

  // The next push, which must be a join-table reply; it keeps the table, and the match once one runs.
  Shared<ResponseJoinTable> Hear() {
    const auto push = Take().As<ResponseJoinTable>();
    if (!push) return nullptr;
    // An empty requestID marks a message that answers no request of this guest.
    EXPECT_TRUE(push->requestID.empty());
    room = table = push->responseTable;
    if (push->responseMatch) {
      match = push->responseMatch;
      end = nullptr;
    }
    return push;
  }
  bool IsReady(const std::string& id) const {
    return room->GetTablePlayer(id) && room->GetTablePlayer(id)->playerReady;
  }

  Shared<Table> room;
};

// Alice's room with Bobby and a bot in it, once its first round has been played.
void PlayTheFirstRoundTogether(RoomGuest& alice, RoomGuest& bobby) {
  // The people sit down before the bot is asked for, because one request fills every free seat:
  // here just the third.
  alice.Create();
  const std::string id = alice.room->_id;
  alice.InRoom(RequestJoinPrivateRoom(alice.room->privateRoomCode));
  bobby.InRoom(RequestJoinPrivateRoom(alice.room->privateRoomCode));
  ASSERT_TRUE(alice.Hear());
  alice.InRoom(RequestAddPrivateRoomBot(id));
  ASSERT_TRUE(bobby.Hear());
  bobby.InRoom(RequestSetPrivateRoomReady(id, true));
  ASSERT_TRUE(alice.Hear());
  // Bobby is ready and the bot is ready by itself, so Alice's yes is the last one needed and her
  // reply brings the match; Bobby gets it by push.
  ASSERT_TRUE(alice.InRoom(RequestSetPrivateRoomReady(id, true))->responseMatch);
  ASSERT_TRUE(bobby.Hear());
  alice.WaitForEnd();
  bobby.WaitForEnd();
  ASSERT_TRUE(alice.end && bobby.end);
  alice.room = alice.end->responseTable;
  bobby.room = bobby.end->responseTable;
}

TEST(StandinPrivateRooms, ARoomIsFoundByItsCodeFilledWithBotsAndPlayedForItsRounds) {
  RoomGuest guest;
  const int64_t keys = guest.Player().playerPrivateRoomKeys;
  const auto created = guest.Create();
  EXPECT_EQ(guest.Player().playerPrivateRoomKeys, keys - 1);
  EXPECT_EQ(created->privateRoomCode.size(), 5U);
  EXPECT_TRUE(created->tableOpen);
  EXPECT_TRUE(created->tablePlayers.empty());
  EXPECT_EQ(created->tableLobby->privateRoomRounds, 2);
  EXPECT_EQ(created->tableLobby->lobbyDiscardCountdownTime, 10000);
  // No vote is running; otherwise this is the seat of the one who asked for it.
  EXPECT_EQ(created->privateRoomAbandonInitiator, -1);

  const auto peek = guest.Ask(RequestPeekPrivateRoom(created->privateRoomCode)).As<ResponsePeekPrivateRoom>();
  EXPECT_TRUE(peek->responseCanJoin);
  EXPECT_EQ(peek->responseTable->_id, created->_id);
  const auto list = guest.Ask(*request::Create<RequestGetPrivateRooms>()).As<ResponseGetPrivateRooms>();
  ASSERT_EQ(list->responseTables.size(), 1U);

  guest.InRoom(RequestJoinPrivateRoom(created->privateRoomCode));
  EXPECT_TRUE(guest.room->tablePlayerSeats.Contains(guest.playerID));
  guest.InRoom(RequestAddPrivateRoomBot(created->_id));
  ASSERT_EQ(guest.room->tablePlayers.size(), 3U);
  for (const auto& [seat, seated] : guest.room->tablePlayers) {
    // Bots are ready from the moment they sit down, the person only on request.
    EXPECT_EQ(seated->playerReady, seated->player->_id != guest.playerID) << seat;
  }
  // A no to being ready leaves the match unstarted even though both bots wait.
  EXPECT_FALSE(guest.InRoom(RequestSetPrivateRoomReady(created->_id, false))->responseMatch);

  for (int round = 1; round <= 2; ++round) {
    // The bots need no asking before the second round either: the person's yes alone starts it.
    ASSERT_TRUE(guest.InRoom(RequestSetPrivateRoomReady(created->_id, true))->responseMatch) << round;
    EXPECT_FALSE(guest.room->tableOpen);
    // A join in the meantime brings the running match, as a client that comes back to the room needs.
    EXPECT_TRUE(guest.InRoom(RequestJoinPrivateRoom(created->privateRoomCode))->responseMatch);
    guest.WaitForEnd();
    ASSERT_TRUE(guest.end) << round;
    const Table& after = *guest.end->responseTable;
    EXPECT_EQ(after.tableCompletedMatches, round);
    // After round 1 the room has one result and goes on; after round 2 it has two and is ended.
    EXPECT_EQ(after.tableEnded, round == 2);
    ASSERT_EQ(after.privateRoomMatchResults.size(), static_cast<size_t>(round));
    const auto& last = *after.privateRoomMatchResults.back();
    EXPECT_EQ(last.matchID, guest.match->_id);
    for (const auto& [seat, result] : last.playerResults) {
      const auto& player = *guest.end->responseMatch->matchPlayers.At(seat);
      EXPECT_EQ(result->winnings, player.matchPlayerScore->matchPlayerTotalWinnings);
      EXPECT_EQ(result->wind, player.matchPlayerWind);
    }
  }
  // An ended room refuses a further round but still lets its guest leave.
  EXPECT_EQ(guest.InRoom(RequestSetPrivateRoomReady(created->_id, true))->responseStatus, "ERR_PRIVATE_ROOM_CANCELLED");
  EXPECT_EQ(guest.StatusOf(RequestLeavePrivateRoom(created->_id)), "SUCCESS");
}

TEST(StandinPrivateRooms, RefusesWhatTheRoomDoesNotAllowAndChangesNothing) {
  RoomGuest guest;
  // Each row spoils one field of a valid request: the rounds, the countdown or the lobby.
  const std::pair<CreateRoomOptions, std::string> creations[] = {
      {{.lobbyNum = 1, .rounds = 3, .countdownTime = 10000, .baseBet = 100}, "ERR_INVALID_PARAMS"},
      {{.lobbyNum = 1, .rounds = 2, .countdownTime = 12345, .baseBet = 100}, "ERR_INVALID_PARAMS"},
      {{.lobbyNum = 9, .rounds = 2, .countdownTime = 10000, .baseBet = 100}, "ERR_LOBBY_NOT_FOUND"}};
  for (const auto& [options, status] : creations) {
    EXPECT_EQ(guest.StatusOf(RequestCreatePrivateRoom(options)), status) << options.rounds;
  }
  // Set straight on the player, so that the valid options fail for want of a key alone.
  guest.Player().playerPrivateRoomKeys = 0;
  EXPECT_EQ(guest.StatusOf(RequestCreatePrivateRoom(TWO_ROUNDS)), "ERR_NOT_ENOUGH_PRIVATE_ROOM_KEYS");
  // None of the four refused creations has left a room behind.
  EXPECT_TRUE(
      guest.Ask(*request::Create<RequestGetPrivateRooms>()).As<ResponseGetPrivateRooms>()->responseTables.empty());
  EXPECT_EQ(guest.StatusOf(RequestPeekPrivateRoom("NOONE")), "ERR_TABLE_NOT_FOUND");
  EXPECT_EQ(guest.InRoom(RequestJoinPrivateRoom("NOONE"))->responseStatus, "ERR_TABLE_NOT_FOUND");

  guest.Player().playerPrivateRoomKeys = 5;
  guest.Fill();
  const std::string id = guest.room->_id;
  // Fill's single bot request has seated both bots already.
  EXPECT_EQ(guest.InRoom(RequestAddPrivateRoomBot(id))->responseStatus, "ERR_PRIVATE_ROOM_BOTS_FULL");
  EXPECT_EQ(guest.InRoom(RequestSetPrivateRoomAbandon(id, true))->responseStatus, "ERR_PRIVATE_ROOM_NOT_STARTED");
  EXPECT_EQ(guest.StatusOf(RequestRemovePrivateRoomBot(id)), "SUCCESS");
  // The one removal before this cleared out both bots, so the second finds none.
  EXPECT_EQ(guest.StatusOf(RequestRemovePrivateRoomBot(id)), "ERR_PRIVATE_ROOM_BOT_NOT_FOUND");
  guest.InRoom(RequestAddPrivateRoomBot(id));
  guest.InRoom(RequestSetPrivateRoomReady(id, true));
  guest.WaitForEnd();
  // Once a round has been played, the room is left by a vote only, and nobody new may sit down.
  EXPECT_EQ(guest.StatusOf(RequestLeavePrivateRoom(id)), "ERR_PRIVATE_ROOM_STARTED");
  EXPECT_EQ(guest.StatusOf(RequestCancelPrivateRoom(id)), "ERR_PRIVATE_ROOM_STARTED");
  EXPECT_EQ(guest.StatusOf(RequestRemovePrivateRoomBot(id)), "ERR_PRIVATE_ROOM_STARTED");
  EXPECT_TRUE(guest.StatusOf(RequestPeekPrivateRoom(guest.room->privateRoomCode)) == "SUCCESS");
}

TEST(StandinPrivateRooms, AnOpenRoomIsCancelledByItsCreatorAndLeftByThoseSeated) {
  RoomGuest guest;
  guest.Fill();
  // The creator gives up the seat but not the room, which can still be found and is theirs to
  // cancel.
  EXPECT_EQ(guest.StatusOf(RequestLeavePrivateRoom(guest.room->_id)), "SUCCESS");
  // StatusOf does not move room on, so the seats after the leave are read from a peek.
  const auto peek = guest.Ask(RequestPeekPrivateRoom(guest.room->privateRoomCode)).As<ResponsePeekPrivateRoom>();
  EXPECT_FALSE(peek->responseTable->tablePlayerSeats.Contains(guest.playerID));
  EXPECT_EQ(guest.StatusOf(RequestCancelPrivateRoom(guest.room->_id)), "SUCCESS");
  EXPECT_EQ(guest.StatusOf(RequestPeekPrivateRoom(guest.room->privateRoomCode)), "ERR_TABLE_NOT_FOUND");
  EXPECT_TRUE(
      guest.Ask(*request::Create<RequestGetPrivateRooms>()).As<ResponseGetPrivateRooms>()->responseTables.empty());
}

TEST(StandinPrivateRooms, TheBotsJoinAVoteToAbandonAndOneNoEndsIt) {
  RoomGuest guest;
  guest.Fill();
  const std::string id = guest.room->_id;
  guest.InRoom(RequestSetPrivateRoomReady(id, true));
  guest.WaitForEnd();
  const int seat = guest.room->tablePlayerSeats.At(guest.playerID);

  guest.InRoom(RequestSetPrivateRoomAbandon(id, true));
  EXPECT_EQ(guest.room->privateRoomAbandonInitiator, seat);
  EXPECT_EQ(guest.InRoom(RequestSetPrivateRoomAbandon(id, false))->responseTable->privateRoomAbandonInitiator, -1);
  // Waits past the second after which the bots would have answered, to show that the withdrawn
  // vote took their answer with it.
  guest.Wait(2);
  EXPECT_FALSE(guest.Take()) << "a vote that has ended is not counted";

  guest.InRoom(RequestSetPrivateRoomAbandon(id, true));
  guest.Wait(2);
  // The bots' yes closes the room with a ResponseCancelPrivateRoom, which Hear would not accept.
  const auto ended = guest.Take().As<ResponseCancelPrivateRoom>();
  ASSERT_TRUE(ended);
  EXPECT_TRUE(ended->responseTable->tableEnded);
  EXPECT_EQ(ended->responseTable->privateRoomAbandonInitiator, seat);
  for (const auto& [any, seated] : ended->responseTable->tablePlayers) EXPECT_TRUE(seated->playerAbandon) << any;
  EXPECT_EQ(guest.StatusOf(RequestLeavePrivateRoom(id)), "SUCCESS");
}

// The bots side with a vote only once every person at the table has answered it, so that no friend is outvoted by
// the other and a bot before being asked.
TEST(StandinPrivateRooms, TheBotsJoinAVoteOnlyOnceEveryPersonHasAnswered) {
  RoomGuest alice;
  RoomGuest bobby(alice, "bobby's token");
  PlayTheFirstRoundTogether(alice, bobby);
  const std::string id = alice.room->_id;
  const auto votesOf = [](const Table& room) {
    std::vector<bool> votes;
    for (const auto& [seat, seated] : room.tablePlayers) votes.push_back(seated->playerAbandon);
    return votes;
  };

  // Alice asks, and Bobby keeps playing: the bots have had no say.
  alice.InRoom(RequestSetPrivateRoomAbandon(id, true));
  ASSERT_TRUE(bobby.Hear());
  EXPECT_EQ(bobby.room->privateRoomAbandonInitiator, alice.room->tablePlayerSeats.At(alice.playerID));
  // The wait is much longer than the bots' usual delay, so silence here means that they hold back.
  alice.Wait(5);
  EXPECT_FALSE(bobby.Take()) << "the bots wait for Bobby";
  EXPECT_FALSE(alice.Take());
  EXPECT_EQ(std::ranges::count(votesOf(*alice.room), true), 1);
  // Bobby's no ends the vote at once, and Alice's yes does not count towards the next one.
  EXPECT_EQ(bobby.InRoom(RequestSetPrivateRoomAbandon(id, false))->responseTable->privateRoomAbandonInitiator, -1);
  ASSERT_TRUE(alice.Hear());
  EXPECT_EQ(alice.room->privateRoomAbandonInitiator, -1);

  // Bobby asks, and Alice agrees: a second later the bots do too, and the room ends for both.
  bobby.InRoom(RequestSetPrivateRoomAbandon(id, true));
  ASSERT_TRUE(alice.Hear());
  alice.Wait(5);
  EXPECT_FALSE(alice.Take()) << "the bots wait for Alice";
  alice.InRoom(RequestSetPrivateRoomAbandon(id, true));
  ASSERT_TRUE(bobby.Hear());
  // Both people have said yes and the bot has not yet, which makes two of three.
  EXPECT_EQ(std::ranges::count(votesOf(*bobby.room), true), 2);
  alice.Wait(2);
  for (RoomGuest* friendOf : {&alice, &bobby}) {
    const auto ended = friendOf->Take().As<ResponseCancelPrivateRoom>();
    ASSERT_TRUE(ended) << friendOf->playerID;
    EXPECT_TRUE(ended->responseTable->tableEnded);
    EXPECT_THAT(votesOf(*ended->responseTable), testing::Each(true));
  }
}

TEST(StandinPrivateRooms, TwoPeopleInARoomHearOfEachOtherAndPlayEachRoundTogether) {
  RoomGuest alice;
  alice.Create();
  const std::string id = alice.room->_id;
  const std::string code = alice.room->privateRoomCode;
  alice.InRoom(RequestJoinPrivateRoom(code));
  RoomGuest bobby(alice, "bobby's token");
  bobby.InRoom(RequestJoinPrivateRoom(code));
  ASSERT_TRUE(alice.Hear());
  EXPECT_TRUE(alice.room->tablePlayerSeats.Contains(bobby.playerID));

  alice.InRoom(RequestAddPrivateRoomBot(id));
  ASSERT_TRUE(bobby.Hear());
  EXPECT_EQ(bobby.room->tablePlayers.size(), 3U);

  for (int round = 1; round <= 2; ++round) {
    // The first to be ready is heard by the other; the second begins the round for both.
    RoomGuest& first = round == 1 ? bobby : alice;
    RoomGuest& second = round == 1 ? alice : bobby;
    // The bot is ready already, but the round still waits for the second person.
    EXPECT_FALSE(first.InRoom(RequestSetPrivateRoomReady(id, true))->responseMatch) << round;
    ASSERT_TRUE(second.Hear()) << round;
    EXPECT_TRUE(second.IsReady(first.playerID)) << round;
    ASSERT_TRUE(second.InRoom(RequestSetPrivateRoomReady(id, true))->responseMatch) << round;
    ASSERT_TRUE(first.Hear()) << round;
    ASSERT_TRUE(first.match) << round;
    // In round 2 first.match may still be that of round 1, so a set pointer proves little; the
    // equal ids show that both are in the same new match.
    EXPECT_EQ(first.match->_id, second.match->_id);
    // Each sees the match from a seat of their own.
    EXPECT_NE(first.Own().matchPlayerSeat, second.Own().matchPlayerSeat);

    alice.WaitForEnd();
    bobby.WaitForEnd();
    ASSERT_TRUE(alice.end && bobby.end) << round;
    EXPECT_EQ(alice.end->responsePlayer->_id, alice.playerID);
    EXPECT_EQ(bobby.end->responsePlayer->_id, bobby.playerID);
    const Table& seenByAlice = *alice.end->responseTable;
    EXPECT_EQ(seenByAlice.tableCompletedMatches, round);
    EXPECT_EQ(seenByAlice.tableEnded, round == 2);
    ASSERT_EQ(bobby.end->responseTable->privateRoomMatchResults.size(), static_cast<size_t>(round));
    // Winnings are compared twice for each seat, once in the room's results and once in the final
    // scores, so that the two views cannot drift apart unnoticed.
    for (const auto& [seat, result] : seenByAlice.privateRoomMatchResults.back()->playerResults) {
      EXPECT_EQ(bobby.end->responseTable->privateRoomMatchResults.back()->playerResults.At(seat)->winnings,
                result->winnings);
      EXPECT_EQ(alice.end->responseMatch->matchPlayers.At(seat)->matchPlayerScore->matchPlayerTotalWinnings,
                bobby.end->responseMatch->matchPlayers.At(seat)->matchPlayerScore->matchPlayerTotalWinnings);
    }
    alice.room = alice.end->responseTable;
    bobby.room = bobby.end->responseTable;
  }
}

TEST(StandinPrivateRooms, ALeaveOrAClosedRoomReachesTheOthers) {
  RoomGuest alice;
  alice.Create();
  const std::string id = alice.room->_id;
  alice.InRoom(RequestJoinPrivateRoom(alice.room->privateRoomCode));
  RoomGuest bobby(alice, "bobby's token");
  bobby.InRoom(RequestJoinPrivateRoom(alice.room->privateRoomCode));
  ASSERT_TRUE(alice.Hear());

  EXPECT_EQ(bobby.StatusOf(RequestLeavePrivateRoom(id)), "SUCCESS");
  alice.Wait(0);
  ASSERT_TRUE(alice.Hear());
  EXPECT_FALSE(alice.room->tablePlayerSeats.Contains(bobby.playerID));

  // Bobby sits down again so that the closing has somebody to reach.
  bobby.InRoom(RequestJoinPrivateRoom(alice.room->privateRoomCode));
  ASSERT_TRUE(alice.Hear());
  EXPECT_EQ(alice.StatusOf(RequestCancelPrivateRoom(id)), "SUCCESS");
  bobby.Wait(0);
  const auto gone = bobby.Take().As<ResponseCancelPrivateRoom>();
  ASSERT_TRUE(gone);
  // A creator's cancelling sends no table, whereas a vote that succeeds sends the ended one; the
  // player in it is the receiver's own.
  EXPECT_FALSE(gone->responseTable);
  EXPECT_EQ(gone->responsePlayer->_id, bobby.playerID);
  EXPECT_FALSE(alice.Take()) << "the one who asks hears the reply alone";
}

}  // namespace
}  // namespace tilehaven::test
