/*
 * Runs the checks on events, lobbies, tournaments and private rooms as actions in small graphs,
 * and judges each by the state it leads to and the variables it fills. A test first shapes the
 * configuration, then logs in, and only then starts its graphs. Actions that answer at once go
 * through Expect, while those that wait for the server go through Await, with the answer scripted
 * beforehand. Graphs are new for each action, but the hub, the game client and the preferences
 * last for the whole test, so earlier actions can change later answers.
 */
#include "actions/action_test.h"
#include "core/hub/game_client.h"
#include "core/rooms/private_room_controller.h"
#include "model/config/config_currency.h"
#include "model/config/config_event.h"
#include "model/config/config_lobby.h"
#include "model/config/lobby.h"
#include "model/match/table.h"
#include "model/messages/leaderboard_messages.h"
#include "model/player/leaderboard.h"
#include "model/time/multi_countdown.h"

namespace tilehaven::test {
namespace {

using namespace model::request;
using namespace model::response;

class EventChecksTest : public ActionTest {
 protected:
  // One window of 20 s from now: open from 5 s to 15 s, and visible until 30 s.
  void AddEvent(const std::string& type) {
    const auto schedule = MakeShared<model::EventCountdown>(platform.Clock().Now(), model::DurationType::SECONDS, 20,
                                                            model::RecurType::MINUTELY, 1, 1);
    // Taking 5,000 ms off both ends of the 20 s leaves 5 s to 15 s open, and 10,000 ms past the
    // end gives 30 s.
    schedule->eventOpenMillisAfterStart = schedule->eventCloseMillisBeforeEnd = 5000;
    schedule->eventVisibleMillisAfterEnd = 10'000;
    const auto event = config->configEvent->configEvents[type] = MakeShared<model::Event>();
    event->eventType = type;
    event->eventDates = MakeShared<model::MultiEventCountdown>();
    event->eventDates->countdowns = {schedule};
  }

  // Open, closed, visible and running, each as Y or N.
  static std::string Answers(std::string_view id) {
    std::string answers;
    for (const char* check : {R"(<IsEventOpen eventId="{0}" eventOpen="->Yes" eventClose="->No"/>)",
                              R"(<IsEventClosed eventId="{0}" eventClosed="->Yes" eventOpen="->No"/>)",
                              R"(<IsEventVisible eventId="{0}" eventVisible="->Yes" eventInvisible="->No"/>)",
                              R"(<IsEventWithinDateRange eventId="{0}" eventWithinDateRange="->Yes"
                                                         eventOutOfDateRange="->No"/>)"}) {
      // The first letter of "Yes" or "No". A check that fires neither event stays in "Run" and
      // adds an R, which matches no expected string.
      answers += Start(Format(check, id)).State().front();
    }
    return answers;
  }
};

TEST_F(EventChecksTest, AnEventIsJudgedByTheServersClock) {
  AddEvent("BOSS");
  LogIn();
  // Taken at about 0, 8, 16, 24 and 32 s: not yet open, open, closed but still running, past the
  // end yet visible, and gone. At 0 s the event is neither open nor closed, since closed means
  // past its closing time. Visible is Y only at 24 s, between the end at 20 s and the limit at 30
  // s.
  for (const char* expected : {"NNNY", "YNNY", "NYNY", "NYYN", "NYNN"}) {
    EXPECT_EQ(Answers("BOSS"), expected);
    RunSeconds(8);
  }
  // An unknown id gets the same letters as an event that is over; the log tells the two apart.
  EXPECT_EQ(Answers("NOTHING"), "NYNN");
  EXPECT_TRUE(Logged("Invalid event id"));
}

// A login whose configuration lacks a section is taken whole, so the checks must answer without it.
TEST_F(EventChecksTest, WithoutTheEventAndLobbySectionsTheChecksSayNo) {
  // Added before the section is removed, because AddEvent writes into it.
  AddEvent("BOSS");
  config->configEvent = nullptr;
  config->configLobby = nullptr;
  LogIn();
  EXPECT_EQ(Answers("BOSS"), "NYNN");
  EXPECT_TRUE(Logged("Invalid event id"));
  // Rows that give no text or number expect both at their defaults. The boss lobby is still
  // recognised, so that answer cannot depend on the lobby section.
  Expect({
      {R"(<CheckIsBloodbathLobby lobbyType="NORMAL" lobbyID="1" isNotBloodBathLobby="->No"/>)", "No"},
      {R"(<CheckIsBloodbathLobby lobbyType="BOSS_BLOODBATH" isBloodBathBossLobby="->Other"/>)", "Other"},
      {R"(<GetTournamentConfig tournamentLobbyType="TOURNAMENT_KOM" tournamentRewardDistributionDate="$text"/>)",
       "Finished"},
      {R"(<GetLobbyInformation lobbyType="NORMAL" lobbyId="1" lobbyName="$text"/>)", "Finished"},
      {R"(<GetPlayerHighestLobbyId lobbyId="$number"/>)", "Finished"},
  });
}

TEST_F(EventChecksTest, AnEventsScreensDateAndRefillReachTheGraph) {
  catalog.AddFile("kom.xml", R"(<TournamentAssetConfig address="TOURNAMENT_KOM_DEFAULT" lobbyType="TOURNAMENT_KOM"
      eventTag="kom" tournamentInfoTemplateReference="Confirm Screen"/>)");
  AddEvent("TOURNAMENT_KOM");
  // With this id cleared, the first two rows below, which name no exchange, can get 900 and 40
  // only if the actions find the exchange by the name used here.
  config->configCurrency->configGemsForTournamentChipsKOMExchangeID.reset();
  const auto refill = config->configCurrency->configCurrencyExchanges["GEMS_FOR_TOURNAMENT_CHIPS_KOM"] =
      MakeShared<model::CurrencyExchange>();
  refill->costAmount = 40;
  refill->currenciesObtained = {{"TOURNAMENT_CHIPS_KOM", 900}};
  config->configLobby->GetLobby(model::LobbyType::PRIVATE_ROOM, 2)->lobbyBloodBath = true;
  LogIn();
  Settle();

  // The boss row names its exchange itself and reads the cost of 40 through it. A lobby type that
  // does not exist counts as no bloodbath lobby.
  Expect({
      {R"(<GetTournamentConfig tournamentLobbyType="TOURNAMENT_KOM" tournamentInfoTemplateReference="$text"
                               tournamentRefillGained="$number"/>)",
       "Finished", "Confirm Screen", 900},
      {R"(<GetBloodbathConfig tournamentLobbyType="TOURNAMENT_KOM" tournamentRewardDistributionDate="$text"
                              tournamentRefillCost="$number"/>)",
       "Finished", "7-6-2025 3:30 PM", 40},
      {R"(<GetBossConfig bossLobbyType="TOURNAMENT_KOM" bossTag="$text" exchangeID="GEMS_FOR_TOURNAMENT_CHIPS_KOM"
                         bossRefillCost="$number"/>)",
       "Finished", "", 40},
      {R"(<GetPreEventConfig eventType="TOURNAMENT_KOM" preEventTag="$text"/>)", "Finished", "kom"},
      {R"(<CheckIsBloodbathLobby lobbyType="BOSS_BLOODBATH" isBloodBathBossLobby="->Other"/>)", "Other"},
      {R"(<CheckIsBloodbathLobby lobbyType="PRIVATE_ROOM" lobbyID="2" isBloodBathLobby="->Yes"/>)", "Yes"},
      {R"(<CheckIsBloodbathLobby lobbyType="NONSENSE" isNotBloodBathLobby="->No"/>)", "No"},
  });
  // An asset that is not found is logged, and the actions above still finish.
  EXPECT_TRUE(Logged("TOURNAMENT_KOM asset config not found!"));

  // No asset is added for this type, and the action must still let the graph move on, within a
  // second.
  const TestGraph missing = StartToFinish(R"(<GetPreEventConfig eventType="PRETILESWAP"/>)");
  EXPECT_TRUE(Leaves(missing, 1));
}

TEST_F(EventChecksTest, ALobbysInformationIsWrittenAndItsChipsOnlyWhenItHasThem) {
  const auto gold = config->configLobby->GetLobby(model::LobbyType::NORMAL, 2);
  // Mixed case, to show that the name is written in lower case.
  gold->lobbyDisplayID = "Lobby_Gold";
  gold->lobbyStaminaCost = 3;
  gold->lobbyMajorRankRequirement = 2;
  gold->lobbyChipRequirements = MakeShared<model::NumberRange<int64_t>>();
  // This is 4294967301, too large for an Int variable. The string keeps all of it, while the
  // number keeps the low 32 bits, which are 5.
  gold->lobbyChipRequirements->min = (int64_t{1} << 32) + 5;
  gold->lobbyChipRequirements->max = 9;
  const auto room = config->configLobby->GetLobby(model::LobbyType::PRIVATE_ROOM, 1);
  room->lobbyDisplayID = "Room_One";
  room->lobbyStaminaCost = 4;
  room->lobbyMajorRankRequirement = 1;
  // Without requirements the chip variables stay untouched, while the name and the stamina cost
  // are still written.
  room->lobbyChipRequirements = nullptr;
  LogIn();

  constexpr const char* INFORMATION = R"(<GetLobbyInformation lobbyType="{0}" lobbyId="{1}" lobbyName="$text"
      minChips="$number" minChipsString="$text2" staminaCost="$number2"/>)";
  // Asked in a graph of its own, because a graph has only two Int variables and the action above
  // uses both.
  constexpr const char* RANK = R"(<GetLobbyInformation lobbyType="{0}" lobbyId="{1}" majorRankRequired="$number"/>)";
  struct Row {
    std::string type;
    int id;
    std::string name, minChips;
    int minLowBits, stamina, rank;
  };
  for (const Row& row : std::vector<Row>{{"NORMAL", 2, "lobby_gold", "4294967301", 5, 3, 2},
                                         {"PRIVATE_ROOM", 1, "room_one", "", 0, 4, 1},
                                         {"PRIVATE_ROOM", 9, "", "", 0, 0, 0},
                                         {"", 1, "", "", 0, 0, 0}}) {
    SCOPED_TRACE(row.type + " " + ToText(row.id));
    const TestGraph graph = StartToFinish(Format(INFORMATION, row.type, row.id));
    EXPECT_EQ(Text(graph), row.name);
    EXPECT_EQ(graph.Get<std::string>("text2"), row.minChips);
    EXPECT_EQ(graph.Get<int>("number"), row.minLowBits);
    EXPECT_EQ(graph.Get<int>("number2"), row.stamina);
    EXPECT_EQ(StartToFinish(Format(RANK, row.type, row.id)).Get<int>("number"), row.rank);
  }
}

TEST_F(EventChecksTest, TournamentChangesAreSkippedWhenTheLeaderboardCannotBeRead) {
  constexpr const char* CHANGES = R"(<UpdatePostTournamentChanges lobbyType="TOURNAMENT_KOM"
      showTournamentChanges="->Yes" skipTournamentChanges="->No"/>)";
  // The action skips a lobby that has no event, so one is needed here for the leaderboard to
  // decide the outcome.
  AddEvent("TOURNAMENT_KOM");
  LogIn();
  server.Answer<RequestLeaderboard, ResponseLeaderboard>([](const auto&, auto& reply) {
    reply.responseLeaderboardPlayer = MakeShared<model::LeaderboardPlayer>();
    reply.responseLeaderboardPlayer->leaderboardScore = 120;
    reply.responseNearbyLeaderboard = std::vector{reply.responseLeaderboardPlayer};
  });
  EXPECT_EQ(Await(CHANGES).State(), "Yes");
  // Takes the place of the answer above, so the same action now meets an error and skips.
  server.Refuse<RequestLeaderboard, ResponseLeaderboard>("ERR_LEADERBOARD_NOT_FOUND");
  EXPECT_EQ(Await(CHANGES).State(), "No");
}

TEST_F(EventChecksTest, TournamentChangesAreSkippedForALobbyWithoutAnEvent) {
  LogIn();
  EXPECT_EQ(Await(R"(<UpdatePostTournamentChanges lobbyType="NORMAL" skipTournamentChanges="->No"/>)").State(), "No");
}

TEST_F(EventChecksTest, AnnouncementsAreDueAtFirstAndThenAfterEnoughMatches) {
  // A count of -1 is due at once, 4 falls short of the 5 asked for, and 5 itself is enough.
  for (const auto& [count, due] : {std::pair{-1, true}, {4, false}, {5, true}}) {
    gameClient->CurrentSessionMatchCount = count;
    const TestGraph graph =
        Start(R"(<CheckShowAnnouncement matchPlayedCountToShowAnnouncement="5" isShowAnnouncement="$flag"/>)");
    EXPECT_EQ(graph.Get<bool>("flag"), due);
    // A due announcement starts the count again from 0; otherwise the check leaves it alone.
    EXPECT_EQ(gameClient->CurrentSessionMatchCount, due ? 0 : count);
  }
}

TEST_F(EventChecksTest, WhatIsCachedForAPrivateRoomIsHandedOnOnce) {
  constexpr const char* MATCH =
      R"(<GetPrivateRoomMatch roomCode="$text" isPrivateMatchNotStartedEvent="->Yes" skip="->No"/>)";
  constexpr const char* KIND = R"(<CheckPrivateRoomLobby isBloodBathLobby="->Yes" isNotBloodBathLobby="->No"/>)";
  constexpr const char* GOING =
      R"(<CheckIsPrivateRoomLobby overwriteData="true" isPrivateRoom="->Yes" isNotPrivateRoom="->No"/>)";
  constexpr const char* IN_ROOM = R"(<CheckPlayerInPrivateRoom playerInRoom="->Yes" playerNotInRoom="->No"/>)";
  const auto table = MakeShared<model::Table>(config->configLobby->GetLobby(model::LobbyType::PRIVATE_ROOM, 1));
  table->privateRoomCode = "AB12C";
  // Scripted before the login, so that the table can be known by the time the checks ask for its
  // room code.
  server.Answer<RequestGetPrivateRooms, ResponseGetPrivateRooms>(
      [table](const auto&, auto& reply) { reply.responseTables = {table}; });
  LogIn();
  Settle();
  const Handle<core::PrivateRoomController> rooms = hub->PrivateRoomController();
  rooms->cacheRoomID = "AB12C";
  platform.Preferences().SetInt("CacheLobbyType", 2);
  // Both a listen and a join request are cached. The check below has an event for each and must
  // choose the join, "Yes" over "Other".
  gameClient->CacheRequestListenPrivateRoom("table", true);
  gameClient->CacheRequestJoinPrivateRoom("AB12C");

  // The order of the rows matters, because reading uses up what is cached: MATCH gives the room
  // code once and then skips, and KIND turns from yes to no. CheckExistingMatch says no at once
  // when asked a single time, but with everyFrame it stays in "Run" and keeps looking.
  Expect({
      {MATCH, "Yes", "AB12C"},
      {MATCH, "No"},
      {KIND, "Yes"},
      {KIND, "No"},
      {IN_ROOM, "No"},
      {R"(<CheckCachedPrivateRoomRequest roomCode="$text" hasRequestJoinPrivateRoom="->Yes"
                                         hasRequestListenPrivateRoom="->Other"/>)",
       "Yes", "AB12C"},
      {R"(<CheckExistingMatch trueEvent="->Yes" falseEvent="->No"/>)", "No"},
      {R"(<CheckExistingMatch everyFrame="true" falseEvent="->No"/>)", "Run"},
  });
  // IN_ROOM said no above and says yes once the player is in the room. GOING runs with
  // overwriteData, so its first yes uses up the data and the second answer is no.
  rooms->SetPlayerInPrivateRoom(true);
  rooms->currentRoomID = "AB12C";
  Expect({{IN_ROOM, "Yes"}, {GOING, "Yes"}, {GOING, "No"}});
}

}  // namespace
}  // namespace tilehaven::test
