/*
 * Takes an account from a lobby to a running game: it checks and charges the entry, seats the
 * player among bots, fills in the match heading and hands it to a new `Game`. Joining does all of
 * this, playing again charges once more but keeps the table and its seats, and a room's round
 * starts on a given table without any charge. All three ways end in `StartMatch`, which reads the
 * table from the account, so that must be set first. The house's `nextDeal` can fix the seat,
 * wind, wall and seed of one match.
 */
#include "standin/table/seating.h"

#include <algorithm>
#include <utility>

#include "model/config/config_event.h"
#include "model/config/config_lobby.h"
#include "model/config/game_config.h"
#include "model/match/match.h"
#include "model/match/match_player.h"
#include "model/match/table.h"
#include "model/player/player.h"
#include "model/time/date_range.h"
#include "model/util/value_records.h"
#include "standin/house.h"
#include "standin/lobby/career.h"
#include "standin/refusal.h"
#include "standin/table/game.h"

namespace tilehaven::standin {
namespace {

using namespace model;

constexpr size_t REMEMBERED_MATCHES = 8;

// A boost or a swap is paid with tokens when there are enough, and else with gems.
struct Price {
  // Choice 0 means none was asked for and leaves both amounts at zero. Any other choice must be in
  // `costs`, even when tokens will pay for it. Tokens cost the same whatever the choice: with 3
  // held and 2 per use, 2 tokens are taken and no gems; with 1 held, the gem price applies and the
  // token stays.
  Price(int choice, const OrderedMap<int32_t, int64_t>& costs, int64_t heldTokens, int64_t tokensPerUse,
        GameStatus unknown) {
    if (choice == 0) return;
    Require(costs.Contains(choice), unknown);
    (heldTokens >= tokensPerUse ? tokens = tokensPerUse : gems = costs.At(choice));
  }

  int64_t tokens = 0;
  int64_t gems = 0;
};

// In the last stretch of its event's window a lobby may sell the chip boost at other prices.
const OrderedMap<int32_t, int64_t>& ChipBoostCosts(const Lobby& lobby, const GameConfig& config, DateTime now) {
  const auto event = config.configEvent->configEvents.ValueOr(lobby.lobbyEventType);
  if (!event || lobby.lobbyFrenzyChipBoostGemCosts.empty() || lobby.lobbyFrenzyMillisBeforeClose < 1 ||
      !event->IsEventOngoing(now)) {
    return lobby.lobbyChipBoostGemCosts;
  }
  const auto window = event->GetNextEventDateRange(now);
  // A window without a close has no last stretch. With a close at 20:00 and 600000 milliseconds,
  // the other prices hold from 19:50 on.
  const bool frenzy = window && window->close &&
                      now >= window->close->AddMilliseconds(-static_cast<double>(lobby.lobbyFrenzyMillisBeforeClose));
  return frenzy ? lobby.lobbyFrenzyChipBoostGemCosts : lobby.lobbyChipBoostGemCosts;
}

}  // namespace

// `account` is copied, not moved, because `player` is initialised from the same parameter.
Seating::Seating(Shared<House> house, Shared<Account> account, Callback<Shared<model::Player>> onSettled)
    : house(std::move(house)), account(account), player(account->player), onSettled(std::move(onSettled)) {}

void Seating::Join(const request::RequestJoinTable& request) {
  Require(!account->RunningGame(), GameStatus::ERR_PLAYER_ALREADY_IN_TABLE);
  const auto lobby = house->setup.config->configLobby->GetLobby(request.requestLobbyType, request.requestLobbyNum);
  // A private room is turned away as if it did not exist; its rounds begin through `StartRound`.
  Require(lobby && request.requestLobbyType != LobbyType::PRIVATE_ROOM, GameStatus::ERR_LOBBY_NOT_FOUND);
  const Entry entry{request.requestChipBoost, request.requestTileSwap, request.requestRetryPromotionalExam};
  // Comes before the table is made, so a refused entry leaves the account without one.
  Admit(*lobby, entry);
  account->table = NewTable(lobby);
  player->playerTableID = account->table->_id;
  StartMatch(entry, {account});
}

void Seating::PlayAgain(const request::RequestSetTablePlayerReady& request) {
  // Must come first, since the lines below read the account's table.
  RequireTable(request.requestTableID);
  Require(!account->RunningGame(), GameStatus::ERR_MATCH_IS_RUNNING);
  Require(!account->table->tableEnded, GameStatus::ERR_TABLE_MATCH_LIMIT_REACHED);
  const Entry entry{request.requestChipBoost, request.requestTileSwap, request.requestRetryPromotionalExam};
  Admit(*account->table->tableLobby, entry);
  StartMatch(entry, {account});
}

void Seating::Leave(std::string_view tableID) {
  RequireTable(tableID);
  if (const auto game = account->RunningGame()) {
    // A running match holds the player at the table until they have resigned from it.
    Require(game->HasResigned(*account), GameStatus::ERR_MATCH_IS_RUNNING);
    game->FinishUnwatched(*account);
  }
  account->table = nullptr;
  player->playerTableID.clear();
}

// Every one of `people` must already have a seat in `room`, because `StartMatch` looks each of
// them up there. The account itself must be among them, as the match is started from its table.
void Seating::StartRound(const Shared<Table>& room, const std::vector<Shared<Account>>& people) {
  Require(std::ranges::find(people, account) != people.end(), GameStatus::ERR_PLAYER_NOT_IN_TABLE);
  // Checks everybody before the next loop changes anybody, so one busy player does not leave the
  // others half moved.
  for (const Shared<Account>& person : people) {
    Require(!person->RunningGame(), GameStatus::ERR_PLAYER_ALREADY_IN_TABLE);
  }
  for (const Shared<Account>& person : people) {
    person->table = room;
    person->player->playerTableID = room->_id;
  }
  room->tableOpen = false;
  StartMatch({.chipBoost = 0, .tileSwap = room->tableLobby->lobbyBaseTileSwap, .examRetry = false}, people);
}

void Seating::RequireTable(std::string_view tableID) const {
  Require(account->table && account->table->_id == tableID, GameStatus::ERR_TABLE_NOT_FOUND);
}

// Stricter than `Admit`, which also lets higher ranks in: only a normal lobby of exactly the
// player's major rank counts for exams and rating.
bool Seating::IsOwnLobby(const Lobby& lobby, const Player& player) {
  return lobby.lobbyType == EnumName(LobbyType::NORMAL) &&
         lobby.lobbyMajorRankRequirement == MajorRank(player.playerRank);
}

// Every requirement is tested before the first charge, so an entry that fails one costs nothing.
// The charges at the end belong together: gems, tokens, then stamina.
void Seating::Admit(const Lobby& lobby, const Entry& entry) {
  const GameConfig& config = *house->setup.config;
  const NumberRange<int64_t>& chips = *lobby.lobbyChipRequirements;
  Require(lobby.lobbyEventType.empty() || config.configEvent->IsEventOpen(lobby.lobbyEventType, house->Now()),
          GameStatus::ERR_EVENT_NOT_OPEN);
  Require(MajorRank(player->playerRank) >= lobby.lobbyMajorRankRequirement, GameStatus::ERR_NOT_ENOUGH_RANK);
  Require(player->playerChips >= chips.min, GameStatus::ERR_NOT_ENOUGH_CHIPS);
  // A maximum of zero or less means no upper limit.
  Require(chips.max <= 0 || player->playerChips <= chips.max, GameStatus::ERR_TOO_MUCH_CHIPS);
  Require(player->HasEnoughStamina(lobby.lobbyStaminaCost), GameStatus::ERR_NOT_ENOUGH_STAMINA);

  Career career(player, *house);
  const bool exam = career.InExam() && IsOwnLobby(lobby, *player);
  Require(exam || !entry.examRetry, GameStatus::ERR_PROMOTIONAL_EXAM_NOT_ONGOING);
  const Price boost(entry.chipBoost, ChipBoostCosts(lobby, config, house->Now()), player->playerChipBoostToken,
                    config.configLobby->configChipBoostTokensPerUse, GameStatus::ERR_INVALID_CHIP_BOOST);
  const Price swap(entry.tileSwap, lobby.lobbyTileSwapGemCosts, player->playerTileSwapToken,
                   config.configLobby->configTileSwapTokensPerUse, GameStatus::ERR_INVALID_TILESWAP);
  // Gems are paid as one sum. A boost paid with tokens and a swap at 30 gems make 30, plus
  // whatever the exam match asks.
  career.PayGems(boost.gems + swap.gems + (exam ? career.CheckExamMatch(entry.examRetry) : 0));
  player->playerChipBoostToken -= boost.tokens;
  player->playerTileSwapToken -= swap.tokens;
  player->playerStamina -= lobby.lobbyStaminaCost;
}

Shared<Table> Seating::NewTable(const Shared<Lobby>& lobby) {
  const auto table = MakeShared<Table>(lobby);
  table->_id = house->NewId();
  table->tableOpen = false;
  table->tablePlayerCount = SEATS;
  table->tableCreatedDate = house->Now();
  // A copy, so that shuffling leaves the house's own list in order.
  auto bots = house->setup.bots;
  house->random.Shuffle(bots);
  // Only reads the prepared seat; `StartMatch` clears the deal afterwards, so the table has to be
  // made first.
  const int own = house->nextDeal.seat.value_or(house->random.Int(0, SEATS));
  for (int seat = 0; seat < SEATS; ++seat) {
    // Bots are taken by seat number, so the one at the player's own place is passed over: with own
    // seat 2, bots 0, 1 and 3 play. Each is a fresh copy, which keeps the chips and rating set
    // below out of the house's list.
    const Shared<Player> seated = seat == own ? player : MakeShared<Player>(*bots.at(seat));
    if (seat != own) {
      seated->playerBot = 1;
      seated->playerChips += lobby->lobbyChipRequirements->min;
      seated->playerRating = 50;
    }
    table->tablePlayerSeats[seated->_id] = seat;
    table->tablePlayers[seat] = MakeShared<TablePlayer>(*table, seated, seat, 0, false);
  }
  return table;
}

// `judged` is the player whose rank decides whether this is the seat's own lobby; it differs from
// the seated player for bots.
Shared<MatchPlayer> Seating::Badge(const TablePlayer& seated, const Lobby& lobby, const Player& judged) const {
  const Player& who = *seated.player;
  const auto badge = MakeShared<MatchPlayer>(who, house->setup.config);
  badge->matchPlayerID = who._id;
  badge->matchPlayerSeat = seated.playerSeat;
  badge->matchPlayerChips = badge->matchPlayerLobbyChips = who.playerChips;
  badge->matchPlayerLevel = who.playerLevel;
  badge->matchPlayerRating = who.playerRating;
  badge->matchPlayerRankByChips = who.playerRankByChips;
  badge->matchPlayerShowHints = who.playerShowHints;
  badge->matchPlayerChipBoost = seated.playerChipBoost;
  badge->matchPlayerTileSwap = seated.playerTileSwap;
  badge->matchPlayerAttemptingPromotionalExam = seated.playerAttemptingPromotionalExam;
  badge->matchPlayerRetryingPromotionalExam = seated.playerRetryingPromotionalExam;
  badge->matchPlayerHighestRankLobby = IsOwnLobby(lobby, judged);
  badge->matchPlayerCanGainRating = IsOwnLobby(lobby, judged) && !seated.playerAttemptingPromotionalExam;
  return badge;
}

void Seating::StartMatch(const Entry& entry, const std::vector<Shared<Account>>& people) {
  Table& table = *account->table;
  const Lobby& lobby = *table.tableLobby;
  // Taken and cleared in one step, so a prepared deal serves a single match.
  const Deal deal = std::exchange(house->nextDeal, {});
  const auto isPerson = [&](const Player& seated) {
    return std::ranges::any_of(people,
                               [&](const Shared<Account>& person) { return person->player->_id == seated._id; });
  };
  // These marks must be set before the badges are made below, since `Badge` copies them from the
  // seat.
  for (const Shared<Account>& person : people) {
    TablePlayer& seated = *table.GetTablePlayer(person->player->_id);
    seated.playerReady = true;
    seated.playerChipBoost = entry.chipBoost;
    seated.playerAttemptingPromotionalExam =
        Career(person->player, *house).InExam() && IsOwnLobby(lobby, *person->player);
    seated.playerRetryingPromotionalExam = entry.examRetry;
  }
  const TablePlayer& own = *table.GetTablePlayer(player->_id);

  const auto heading = Match::Create();
  heading->_id = table.tableMatchID = house->NewId();
  heading->matchCreatedDate = heading->matchUpdatedDate = table.tableUpdatedDate = house->Now();
  heading->matchTableID = table._id;
  heading->matchLobbyType = lobby.lobbyType;
  heading->matchLobbyID = lobby.lobbyID;
  heading->matchBloodBath = lobby.lobbyBloodBath;
  heading->matchTableDesigns = lobby.lobbyTableDesigns;
  heading->matchHasPromotionalExamAttempt = own.playerAttemptingPromotionalExam;
  heading->matchHasPromotionalExamRetry = entry.examRetry;
  heading->matchPlayerSeats = table.tablePlayerSeats;
  const int ownWind = deal.wind ? static_cast<int>(*deal.wind) : house->random.Int(0, SEATS);
  // Counts back from the player's seat by their wind. With four seats, seat 1 and wind 2, east is
  // (1 + 4 - 2) % 4 = 3, and the badge's formula below gives seat 1 its wind back: (1 + 4 - 3) % 4
  // = 2. Adding `SEATS` keeps the remainder from going negative.
  heading->matchEastSeat = (own.playerSeat + SEATS - ownWind) % SEATS;
  for (const auto& [seat, seated] : table.tablePlayers) {
    // The bots swap as many tiles as the people do.
    seated->playerTileSwap = entry.tileSwap;
    seated->playerLobbyChips = seated->player->playerChips;
    // A bot is judged by the rank of the account's player, so its badge shows the lobby as that
    // player's would.
    const Player& judged = isPerson(*seated->player) ? *seated->player : *player;
    const auto badge = heading->matchPlayers[seat] = Badge(*seated, lobby, judged);
    badge->matchPlayerWind = EnumName(static_cast<Wind>((seat + SEATS - heading->matchEastSeat) % SEATS));
  }

  const uint64_t seed = deal.seed.value_or(house->random.Bits());
  const auto game = MakeShared<Game>(house, people, heading, deal.wall, seed, onSettled);
  // All the people share one game. Each list runs from newest to oldest, so the one dropped beyond
  // the limit is the oldest.
  for (const Shared<Account>& person : people) {
    person->games.push_front(game);
    if (person->games.size() > REMEMBERED_MATCHES) person->games.pop_back();
  }
}

}  // namespace tilehaven::standin
