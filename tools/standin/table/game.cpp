/*
 * Runs one match at a table, from the shuffled wall to the settlement. A person's answer and a
 * fired timer both end in Play, which hands the choice to the referee, schedules the next move and
 * pushes the resulting steps to the people, each as seen from their seat. The views are built on
 * demand and cached in described and seenSteps, which Play prunes through Forget after the state
 * has moved. When the match is over, Close settles it before the final message goes out.
 */
#include "standin/table/game.h"

#include <algorithm>
#include <utility>

#include "base/run_state_fwd.h"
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
  // A tile that top holds twice is left out of the shuffle once but inserted twice, so the wall
  // has TILE_COUNT + 1 tiles; a number outside 1 to TILE_COUNT adds one too many in the same way.
  if (wall.size() != TILE_COUNT) throw Error("The chosen wall holds a tile twice, or one that does not exist");
  return wall;
}

}  // namespace

// The table comes from the first account, so the list must not be empty. The opening view is taken
// before the first move is scheduled, because FillReplay later sends it as the position from which
// the steps start.
Game::Game(Shared<House> house, const std::vector<Shared<Account>>& accounts, Shared<model::Match> heading,
           const Tiles& top, uint64_t seed, Callback<Shared<model::Player>> onSettled)
    : house(house),
      people(SeatPeople(accounts, *heading)),
      table(accounts.at(0)->table),
      heading(heading),
      onSettled(std::move(onSettled)),
      random(seed),
      referee(heading, table->tableLobby, SeatsOf(people), BuildWall(top, random), house->Now()),
      opening(FullView()) {
  Schedule();
}

// SeenSteps registered these copies with the house, which outlives the match, so they are taken
// out here.
Game::~Game() {
  for (const auto& steps : seenSteps) {
    for (const Shared<Step>& step : steps) house->kept.Drop(*step);
  }
}

const std::string& Game::Id() const { return heading->_id; }

std::vector<Game::Person> Game::SeatPeople(const std::vector<Shared<Account>>& accounts, const model::Match& heading) {
  std::vector<Person> people;
  for (const Shared<Account>& account : accounts) {
    people.push_back(
        {.account = *account, .player = account->player, .seat = heading.matchPlayerSeats.At(account->player->_id)});
  }
  return people;
}

std::vector<int> Game::SeatsOf(const std::vector<Person>& people) {
  std::vector<int> seats;
  for (const Person& person : people) seats.push_back(person.seat);
  return seats;
}

// People are matched by player record, not by account object, so a different account object
// holding the same player finds the same seat.
const Game::Person& Game::PersonOf(const Account& account) const {
  const auto found =
      std::ranges::find_if(people, [&](const Person& person) { return person.player == account.player; });
  Require(found != people.end(), GameStatus::ERR_PLAYER_NOT_IN_TABLE);
  return *found;
}

Game::Person& Game::PersonOf(const Account& account) {
  return const_cast<Person&>(std::as_const(*this).PersonOf(account));
}

bool Game::IsPerson(int seat) const {
  return std::ranges::any_of(people, [seat](const Person& person) { return person.seat == seat; });
}

bool Game::HasResigned(const Account& account) const {
  return referee.State().seats.at(PersonOf(account).seat).resigned;
}

Shared<const model::Match> Game::FullView() const {
  if (!described.full) described.full = Describe(referee.State(), *heading, tiles, melds);
  return described.full;
}

Shared<const model::Match> Game::View(const Account& account) const { return ViewOf(PersonOf(account)); }

Shared<const model::Match> Game::ViewOf(const Person& person) const {
  // The key includes revealed, so a person who pays in Reveal gets a newly built view and not the
  // cached one with its tiles hidden.
  Shared<const model::Match>& view = described.seen[{person.seat, person.revealed}];
  if (view) return view;
  return view = SeenFrom(*FullView(), person.seat, person.revealed, SeenSteps(person.seat));
}

const std::vector<Shared<Step>>& Game::SeenSteps(int seat) const {
  const std::vector<Shared<Step>>& all = referee.State().steps;
  std::vector<Shared<Step>>& steps = seenSteps.at(seat);
  // Only the missing tail is translated: with 5 copies for 7 steps, the sixth and seventh are
  // added. The list stays parallel to the referee's steps, index by index, which SeenStep relies
  // on.
  for (size_t next = steps.size(); next < all.size(); ++next) {
    steps.push_back(SeenBy(*all[next], seat));
    house->kept.Keep(steps.back());
  }
  return steps;
}

Shared<Step> Game::SeenStep(int seat, const Shared<Step>& step) const {
  const std::vector<Shared<Step>>& all = referee.State().steps;
  // Sequences count from 1, so step 3 is at index 2. A step with sequence 0, or one that is not
  // the very object in the list, gets a one-off copy that is neither cached nor registered with
  // the house.
  const auto index = static_cast<size_t>(step->responseSequence) - 1;
  if (step->responseSequence > 0 && index < all.size() && all[index] == step) return SeenSteps(seat)[index];
  return SeenBy(*step, seat);
}

// The count told is the number of steps before the latest answer. Copies past it are dropped and
// made again on demand; a seat with fewer copies keeps them all, since growing its list would add
// null steps.
void Game::Forget(size_t told) {
  described = {};
  for (auto& steps : seenSteps) {
    for (size_t i = told; i < steps.size(); ++i) house->kept.Drop(*steps[i]);
    steps.resize(std::min(steps.size(), told));
  }
}

void Game::Answer(const Account& account, const model::request::RequestMatchAction& request) {
  const int seat = PersonOf(account).seat;
  const std::optional<Question>& question = referee.State().seats.at(seat).question;
  Require(question.has_value(), GameStatus::ERR_INVALID_PROMPT);
  const auto offer = std::ranges::find(question->offers, request.requestPromptID,
                                       [](const Offer& any) { return any.prompt->promptID; });
  // The id must belong to an offer that is open now, so an answer to an earlier prompt is refused.
  Require(offer != question->offers.end(), GameStatus::ERR_INVALID_PROMPT);

  Choice choice{.offer = static_cast<size_t>(offer - question->offers.begin())};
  const bool swapping = offer->action == Action::TILESWAP;
  for (const auto& tile : swapping ? request.requestTileSwapTiles : model::TileList{request.requestDiscardTile}) {
    // An absent tile becomes 0, which is no tile, as the wall is numbered from 1.
    choice.tiles.push_back(tile ? tile->tileID : 0);
  }
  // The price is taken before the referee hears of the choice, so a payment that throws leaves the
  // match where it was.
  if (offer->action == Action::REVIVE)
    Career(account.player, *house).PayGems(table->tableLobby->lobbyBloodBathReviveGemCost);
  Play(seat, choice, request.requestID);
}

void Game::Reveal(const Account& account) {
  Require(IsOver(), GameStatus::ERR_MATCH_NOT_ENDED);
  Person& person = PersonOf(account);
  // The flag is set only after the payment has gone through, and a second call costs nothing.
  if (!person.revealed) Career(account.player, *house).PayGems(table->tableLobby->lobbyRevealTilesGemCost);
  person.revealed = true;
}

void Game::FillReplay(model::response::ResponseMatchReplay& reply) const {
  Require(IsOver(), GameStatus::ERR_MATCH_NOT_ENDED);
  reply.responseMatch = Detach(*opening);
  // These are the referee's own steps and not one seat's view of them, hence the check that the
  // match is over.
  reply.responseMatchActions = referee.State().steps;
  reply.responseWinPrompt = referee.State().win;
}

// Once nobody watches, the rest of the match is played out within this call, without waiting for
// the times that NextMove gives.
void Game::FinishUnwatched(const Account& account) {
  PersonOf(account).watched = false;
  if (std::ranges::any_of(people, [](const Person& person) { return person.watched; })) return;
  while (!IsOver()) MoveFor(NextMove().seat);
}

// A person's automatic seat is played by the server too, except in the Revive phase, where the
// choice stays with the person.
bool Game::IsPlayedByServer(int seat) const {
  const MatchState& state = referee.State();
  return !IsPerson(seat) || (state.seats.at(seat).IsAutomatic() && state.phase != Phase::Revive);
}

// Bots let the people decide on a discard first: each of their steps would take the buttons away for a moment.
Game::Move Game::NextMove() {
  const MatchState& state = referee.State();
  const bool claimed = state.phase == Phase::Claim && std::ranges::any_of(people, [&](const Person& person) {
                         return state.seats.at(person.seat).question.has_value();
                       });
  for (int seat = 0; seat < SEATS && !claimed; ++seat) {
    const std::optional<Question>& question = state.seats.at(seat).question;
    if (IsPerson(seat) || !question) continue;
    const bool ponders = state.phase != Phase::Claim && !state.seats.at(seat).IsAutomatic();
    const TimeSpan thought = TimeSpan::FromMilliseconds(ponders ? random.Int(500, 1500) : 300);
    // The pause runs from the later of the opening and now, so a bot whose question opened two
    // seconds ago still takes its 500 to 1500 ms. The first bot in seat order moves, even if
    // another would be due sooner.
    return {seat, std::max(question->opens.value(), house->Now()) + thought};
  }
  // The person whose time comes first. The prompt of a seat that the server plays keeps its usual date: a near one
  // would make a client that is still showing a win ask for the state.
  const auto pause = static_cast<double>(table->tableLobby->lobbyBloodBathAutoModeCountdownTime);
  std::optional<Move> next;
  for (const Person& person : people) {
    const std::optional<Question>& own = state.seats.at(person.seat).question;
    if (!own) continue;
    const DateTime due = IsPlayedByServer(person.seat) ? own->opens.value().AddMilliseconds(pause) : own->Due();
    if (!next || due < next->time) next = Move{person.seat, due};
  }
  // Throws if no seat has a question, so a match that is not over must have one open.
  return next.value();
}

void Game::Schedule() {
  // Replaces the object that the previous timer's callback is bound to. It comes before the check
  // for the end, so the old one goes even when no new timer starts.
  pendingMove.emplace();
  if (IsOver()) return;
  const Move move = NextMove();
  const Callback<> play{&*pendingMove, [this, move] { Guard("the stand-in", [&] { MoveFor(move.seat); }); }};
  // A move that is already overdue starts at once and not with a negative delay.
  Use<platform::Timer>().Start(std::max(move.time - house->Now(), TimeSpan::Zero()), play);
}

void Game::MoveFor(int seat) {
  const Seat& self = referee.State().seats.at(seat);
  Play(seat, IsPlayedByServer(seat) ? ChooseWell(self, random) : ChooseOnTimeout(self), {});
}

// The order matters: told is read before the referee adds steps, the steps are stamped before
// copies of them are made for the seats, and Close runs before the messages so that the last one
// carries the settled player and table.
void Game::Play(int seat, const Choice& choice, std::string requestID) {
  const size_t told = referee.State().steps.size();
  const std::vector<Shared<Step>> steps = referee.Answer(seat, choice, house->Now());
  Schedule();
  for (const Shared<Step>& step : steps) house->Stamp(*step);
  Forget(told);
  if (IsOver()) Close();
  for (const Person& person : people) {
    std::string id = person.seat == seat ? requestID : std::string();
    for (const Shared<Step>& step : steps) {
      const bool last = IsOver() && step == steps.back();
      // A step with sequence 0 goes only to the seat that acted, unless it is the last of the
      // match, which everyone gets.
      if (!last && step->responseSequence == 0 && step->responseActionPlayerSeat != person.seat) continue;
      Shared<const model::ResponseMessage> message;
      // The request id is written into the message, so it needs a copy of its own. The exchange
      // empties id, so only the first message to the person who acted answers the request; the
      // others go out with a blank id.
      if (last || !id.empty() || !step->requestID.empty()) {
        const Shared<model::ResponseMessage> own = last ? Conclude(step, person) : SeenBy(*step, person.seat);
        own->requestID = std::exchange(id, {});
        message = own;
      } else {
        // Shared with the seat's descriptions of the match, which are written with its JSON.
        message = SeenStep(person.seat, step);
      }
      if (person.watched && person.account) person.account->push(message);
    }
  }
}

void Game::Close() {
  for (const Person& person : people) Credit(person.player, *ViewOf(person), *table->tableLobby, *house);
  table->tableMatchID.clear();
  const bool privateRoom = !table->privateRoomCode.empty();
  const int rounds = privateRoom ? table->tableLobby->privateRoomRounds : MATCHES_AT_A_TABLE;
  // The count is raised before it is compared: with four rounds, the table ends when the count
  // goes from 3 to 4.
  table->tableEnded = ++table->tableCompletedMatches >= rounds;
  table->tableLastMatchEndDate = table->tableUpdatedDate = house->Now();
  table->tablePreviousMatchWinnerSeat = referee.State().win ? referee.State().win->promptPlayerSeat : NOBODY;
  if (privateRoom) PrivateRooms::RecordRound(*table, *FullView());
  // Bots are ready for the next match at once, while people have to say so themselves.
  for (const auto& [seat, seated] : table->tablePlayers) seated->playerReady = !IsPerson(seat);
  for (const Person& person : people) {
    // Adds 1 for a person whom the result cannot reach: one who has stopped watching, or has no
    // account or no push callback.
    house->unheardSettlements += !(person.watched && person.account && person.account->push);
    onSettled(person.player);
  }
}

// Relies on Close having run, since the table and player go into the message as they are after the
// settlement.
Shared<model::ResponseMessage> Game::Conclude(const Shared<Step>& last, const Person& person) const {
  const auto end = MakeShared<model::response::ResponseMatchEnd>();
  house->Stamp(*end);
  end->responseMatchAction = SeenStep(person.seat, last);
  end->responseMatch = Detach(*ViewOf(person));
  end->responseTable = table;
  end->responsePlayer = person.player;
  end->responseConfigVersion = house->setup.config->configMain->configVersion;
  return end;
}

}  // namespace tilehaven::standin
