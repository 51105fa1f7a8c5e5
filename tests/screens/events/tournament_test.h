// The fixture of the event screens' tests: a bloodbath tournament whose window the test places, and a leaderboard
// that the scripted server answers from `rows` and `own`.
#pragma once

#include <string>
#include <vector>

#include "model/config/config_event.h"
#include "model/config/config_lobby.h"
#include "model/config/lobby.h"
#include "model/messages/leaderboard_messages.h"
#include "model/player/leaderboard.h"
#include "screens/shell/shell_test.h"

namespace tilehaven::test {

// Tests can change the rows, the player's own entry and the event after construction, because the
// leaderboard answer reads those members only when a request comes in.
class TournamentTest : public ShellTest {
 protected:
  static constexpr const char* EVENT = "TOURNAMENT_BLOODBATH";
  static constexpr const char* BOARD = "LEADERBOARD_TOURNAMENT_BLOODBATH";

  TournamentTest() {
    // The chained assignment leaves `lobby` and the config map sharing one object, so the fields
    // set below land in the config that the screens read.
    const auto lobby = config->configLobby->configLobbyMap[EVENT][1] = model::Lobby::Create();
    lobby->lobbyType = lobby->lobbyEventType = EVENT;
    lobby->lobbyNum = 1;
    lobby->lobbyStaminaCost = 2;
    player->playerAvatar = "panda";
    player->playerEquippedBorder = "majorrank_1";
    ScheduleEvent(EVENT, -1000, 3'600'000);
    server.Answer<model::request::RequestLeaderboard, model::response::ResponseLeaderboard>(
        [this](const auto& request, auto& reply) {
          asked.push_back(request.requestSeasonAndSubseasons);
          reply.responseLeaderboard = rows;
          // With `nearby` empty the reply's field stays as the reply was created, so a test gets a
          // nearby list only by filling one in.
          if (!nearby.empty()) reply.responseNearbyLeaderboard = nearby;
          reply.responseLeaderboardPlayer = own;
        });
  }

  // A window of a day whose play opens `toOpen` and closes `toClose` milliseconds from now.
  model::Event& ScheduleEvent(const std::string& type, int64_t toOpen, int64_t toClose) {
    // Play opens one hour into the day. With the constructor's -1000 and 3'600'000, the day starts
    // 3'601'000 ms ago, play opened 1000 ms ago and closes 79'199'000 ms before the day's end,
    // which is one hour from now. An opening-to-closing span over 82'800'000 ms would make the
    // close offset negative.
    const int64_t open = 3'600'000;
    const auto schedule = MakeShared<model::EventCountdown>(platform.Clock().Now().AddMilliseconds(toOpen - open),
                                                            model::DurationType::DAYS, 1, model::RecurType::NONE, 1, 1);
    schedule->eventOpenMillisAfterStart = open;
    schedule->eventCloseMillisBeforeEnd = 86'400'000 - open - (toClose - toOpen);
    // Scheduling a type again replaces its event. The reference returned refers to the object held
    // by the config, so take a new one after rescheduling.
    const auto event = config->configEvent->configEvents[type] = MakeShared<model::Event>();
    event->eventType = type;
    event->eventDates = MakeShared<model::MultiEventCountdown>();
    event->eventDates->countdowns = {schedule};
    return *event;
  }

  static Shared<model::LeaderboardPlayer> Row(std::string id, int rank, int64_t score, int64_t next = 0) {
    const auto row = model::LeaderboardPlayer::Create();
    row->_id = id;
    row->playerName = "Player " + id;
    row->playerAvatar = "tiger";
    row->leaderboardRank = rank;
    row->leaderboardScore = score;
    row->leaderboardNextRankScore = next;
    return row;
  }
  static Shared<model::GameCurrency> Gems(int64_t amount) {
    return MakeShared<model::GameCurrency>(model::CurrencyType::GEMS, "", amount);
  }

  std::vector<Shared<model::LeaderboardPlayer>> rows;
  std::vector<Shared<model::LeaderboardPlayer>> nearby;
  Shared<model::LeaderboardPlayer> own;
  // Holds one entry for each leaderboard request, in order of arrival; the optional keeps a
  // request without seasons apart from one with an empty list.
  std::vector<std::optional<std::vector<int>>> asked;
};

}  // namespace tilehaven::test
