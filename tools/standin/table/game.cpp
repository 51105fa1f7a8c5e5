#include "standin/table/game.h"

#include <algorithm>
#include <utility>

#include "base/run_state.h"
#include "model/config/config_main.h"
#include "model/config/game_config.h"
#include "model/config/lobby.h"
#include "model/match/match.h"
#include "model/match/request_match_action.h"
#include "model/match/table.h"
#include "model/player/player.h"
#include "platform/timer.h"
#include "standin/house.h"
#include "standin/lobby/accounts.h"
#include "standin/lobby/career.h"
#include "standin/lobby/private_rooms.h"
#include "standin/refusal.h"
#include "standin/table/bot.h"
#include "standin/table/match_view.h"
#include "standin/table/settlement.h"

namespace tilehaven::standin {
namespace {

constexpr int MATCHES_AT_A_TABLE = 4;

Tiles BuildWall(const Tiles& top, platform::Random& random) {
  Tiles wall;
  for (TileId tile = 1; tile <= TILE_COUNT; ++tile) {
    if (!Holds(top, tile)) wall.push_back(tile);
  }
  random.Shuffle(wall);
  wall.insert(wall.begin(), top.begin(), top.end());
  if (wall.size() != TILE_COUNT) throw Error("The chosen wall holds a tile twice, or one that does not exist");
  return wall;
}

}  // namespace

Game::Game(Shared<House> house, Account& account, Shared<model::Match> heading, const Tiles& top, uint64_t seed,
           Callback<> onSettled)
    : house(house),
      account(account),
      table(account.table),
      heading(heading),
      person(heading->matchPlayerSeats.At(account.player->_id)),
      onSettled(std::move(onSettled)),
      random(seed),
      referee(heading, table->tableLobby, person, BuildWall(top, random), house->Now()),
      opening(FullView()) {
  Schedule();
}

const std::string& Game::Id() const { return heading->_id; }

Shared<model::Match> Game::FullView() const { return Describe(referee.State(), *heading); }

Shared<model::Match> Game::View() const {
  const auto match = FullView();
  HideFrom(*match, person, revealed);
  return match;
}

void Game::Answer(const model::request::RequestMatchAction& request) {
  const std::optional<Question>& question = referee.State().seats.at(person).question;
  Require(question.has_value(), GameStatus::ERR_INVALID_PROMPT);
  const auto offer = std::ranges::find(question->offers, request.requestPromptID,
                                       [](const Offer& any) { return any.prompt->promptID; });
  Require(offer != question->offers.end(), GameStatus::ERR_INVALID_PROMPT);

  Choice choice{.offer = static_cast<size_t>(offer - question->offers.begin())};
  const bool swapping = offer->action == Action::TILESWAP;
  for (const auto& tile : swapping ? request.requestTileSwapTiles : model::TileList{request.requestDiscardTile}) {
    choice.tiles.push_back(tile ? tile->tileID : 0);
  }
  if (offer->action == Action::REVIVE)
    Career(account->player, *house).PayGems(table->tableLobby->lobbyBloodBathReviveGemCost);
  Play(person, choice, request.requestID);
}

void Game::Reveal() {
  Require(IsOver(), GameStatus::ERR_MATCH_NOT_ENDED);
  if (!revealed) Career(account->player, *house).PayGems(table->tableLobby->lobbyRevealTilesGemCost);
  revealed = true;
}

void Game::FillReplay(model::response::ResponseMatchReplay& reply) const {
  Require(IsOver(), GameStatus::ERR_MATCH_NOT_ENDED);
  reply.responseMatch = opening;
  reply.responseMatchActions = referee.State().steps;
  reply.responseWinPrompt = referee.State().win;
}

void Game::FinishUnwatched() {
  watched = false;
  while (!IsOver()) MoveFor(NextMove().seat);
}

bool Game::IsPlayedByServer(int seat) const {
  const MatchState& state = referee.State();
  return seat != person || (state.seats.at(seat).IsAutomatic() && state.phase != Phase::Revive);
}

// Bots let the person decide on a discard first: each of their steps would take the buttons away for a moment.
Game::Move Game::NextMove() {
  const MatchState& state = referee.State();
  const std::optional<Question>& own = state.seats.at(person).question;
  for (int seat = 0; seat < SEATS && !(own && state.phase == Phase::Claim); ++seat) {
    const std::optional<Question>& question = state.seats.at(seat).question;
    if (seat == person || !question) continue;
    const bool ponders = state.phase != Phase::Claim && !state.seats.at(seat).IsAutomatic();
    const TimeSpan thought = TimeSpan::FromMilliseconds(ponders ? random.Int(500, 1500) : 300);
    return {seat, std::max(question->opens.value(), house->Now()) + thought};
  }
  if (!IsPlayedByServer(person)) return {person, own.value().Due()};
  // The prompt keeps its usual date: a near one would make a client that is still showing a win ask for the state.
  const auto pause = static_cast<double>(table->tableLobby->lobbyBloodBathAutoModeCountdownTime);
  return {person, own.value().opens.value().AddMilliseconds(pause)};
}

void Game::Schedule() {
  pendingMove.emplace();
  if (IsOver()) return;
  const Move move = NextMove();
  const Callback<> play{&*pendingMove, [this, move] { Guard("the stand-in", [&] { MoveFor(move.seat); }); }};
  Use<platform::Timer>().Start(std::max(move.time - house->Now(), TimeSpan::Zero()), play);
}

void Game::MoveFor(int seat) {
  const Seat& self = referee.State().seats.at(seat);
  Play(seat, IsPlayedByServer(seat) ? ChooseWell(self, random) : ChooseOnTimeout(self), {});
}

void Game::Play(int seat, const Choice& choice, std::string requestID) {
  const std::vector<Shared<Step>> steps = referee.Answer(seat, choice, house->Now());
  Schedule();
  for (const Shared<Step>& step : steps) {
    house->Stamp(*step);
    if (step->responseSequence == 0 && step->responseActionPlayerSeat != person) continue;
    const auto message = IsOver() && step == steps.back() ? Conclude(*step) : SeenBy(*step, person);
    message->requestID = std::exchange(requestID, {});
    if (watched) account->push(*message);
  }
}

Shared<model::ResponseMessage> Game::Conclude(const Step& last) {
  const auto end = MakeShared<model::response::ResponseMatchEnd>();
  house->Stamp(*end);
  end->responseMatchAction = SeenBy(last, person);
  end->responseMatch = View();
  end->responseTable = table;
  end->responsePlayer = account->player;
  end->responseConfigVersion = house->setup.config->configMain->configVersion;

  Credit(account->player, *end->responseMatch, *table->tableLobby, *house);
  table->tableMatchID.clear();
  const bool privateRoom = !table->privateRoomCode.empty();
  const int rounds = privateRoom ? table->tableLobby->privateRoomRounds : MATCHES_AT_A_TABLE;
  table->tableEnded = ++table->tableCompletedMatches >= rounds;
  table->tableLastMatchEndDate = table->tableUpdatedDate = house->Now();
  table->tablePreviousMatchWinnerSeat = referee.State().win ? referee.State().win->promptPlayerSeat : NOBODY;
  if (privateRoom) PrivateRooms::RecordRound(*table, *FullView());
  for (const auto& [seat, seated] : table->tablePlayers) seated->playerReady = seat != person;
  onSettled();
  return end;
}

}  // namespace tilehaven::standin
