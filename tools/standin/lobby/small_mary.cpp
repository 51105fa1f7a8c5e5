/*
 * Runs a paid spin of a weighted slot machine and keeps the recent results. A spin checks the
 * machine and the player's means, draws a slot, works out its prize, and then takes the cost and
 * grants the prize. The player's record for that machine holds the count toward a guaranteed
 * special and the special slots won, and these steer later draws and prizes. Each finished spin
 * goes to the front of the winners, special or not, and FillWinners reads from there.
 */
#include "standin/lobby/small_mary.h"

#include <algorithm>
#include <utility>

#include "model/config/config_small_mary.h"
#include "model/config/game_config.h"
#include "model/player/hall_of_fame.h"
#include "model/player/player.h"
#include "standin/refusal.h"

namespace tilehaven::standin {
namespace {

using model::ConfigSmallMary;
using model::CurrencyType;

constexpr size_t KEPT_WINNERS = 100;

bool HasSpecial(const ConfigSmallMary::SlotProperties& slot) { return bool(slot.specialReward); }

// Speaks for the current set of specials only: the list is emptied once all are won, so a slot won
// before that reads as not won.
bool Won(const model::Player::SmallMaryData& data, int32_t slot) {
  return std::ranges::count(data.specialSlotsObtained, slot) > 0;
}

// Only what the setup hands out.
void Grant(model::Player& player, const model::GameCurrency& reward) {
  switch (ParseEnum<CurrencyType>(reward.currencyType)) {
    case CurrencyType::CHIPS:
      player.playerChips += reward.currencyAmount;
      break;
    case CurrencyType::GEMS:
      player.playerGems += reward.currencyAmount;
      break;
    case CurrencyType::SMALL_MARY_TOKEN:
      player.playerSmallMaryToken += reward.currencyAmount;
      break;
    case CurrencyType::AVATAR:
      if (!player.playerAvatars.Contains(reward.currencyTypeDetail)) {
        player.playerUnlockedAvatars.push_back(reward.currencyTypeDetail);
        player.playerAvatars[reward.currencyTypeDetail] = 1;
      }
      break;
    default:
      throw Refusal(Status::ERR_PROCESSING_ERROR);
  }
}

}  // namespace

void SmallMary::Spin(const Shared<model::Player>& player, const model::request::RequestSpinSmallMary& request,
                     model::response::ResponseSpinSmallMary& reply) {
  const auto& config = house->setup.config;
  const auto machine = config->configSmallMary->GetSmallMaryProperties(request.requestSmallMaryID);
  Require(machine && machine->IsSmallMaryOnGoing(house->Now()) && !machine->smallMarySlots.empty(),
          GameStatus::ERR_SMALL_MARY_UNAVAILABLE);
  // The two payments are never mixed: a player whose tokens fall short pays the full gem price and
  // keeps the tokens. The choice is held here because the same one must decide what is taken
  // below.
  const bool withTokens = player->HasEnoughSmallMaryToken(machine->smallMaryTokenSpinCost);
  Require(withTokens || player->playerGems >= machine->smallMaryGemSpinCost, GameStatus::ERR_NOT_ENOUGH_GEMS);

  auto& data = player->playerSmallMarys[machine->smallMaryID];
  if (!data) data = MakeShared<model::Player::SmallMaryData>();
  std::vector<Shared<ConfigSmallMary::SlotProperties>> candidates;
  for (const auto& [number, slot] : machine->smallMarySlots) {
    // Without a guarantee due, every slot is a candidate. With one due, only the special slots
    // still to be won are.
    if (!machine->IsGuaranteedSpecial(data->spins) || (HasSpecial(*slot) && !Won(*data, number))) {
      candidates.push_back(slot);
    }
  }
  // A machine with no special left to win would leave a guaranteed spin nothing to draw from, so
  // all its slots come back in. The check above that it has slots keeps front() valid.
  if (candidates.empty()) {
    for (const auto& [number, slot] : machine->smallMarySlots) candidates.push_back(slot);
  }
  // A weight below 1 counts as 1, both here and in the walk below. The two must agree, or the pick
  // would no longer match the slots' shares.
  int64_t total = 0;
  for (const auto& slot : candidates) total += std::max(slot->weight, 1);
  int64_t pick = house->random.Int64(0, total);
  auto landed = candidates.front();
  // Takes each weight off the pick until it falls below zero. With weights 5, 3 and 2, a pick of 6
  // becomes 1 and then -2, so it lands on the second slot.
  for (const auto& slot : candidates) {
    if ((pick -= std::max(slot->weight, 1)) < 0) {
      landed = slot;
      break;
    }
  }

  // The prize depends on what was won before this spin, so it is worked out before the record
  // changes below.
  const auto prize = landed->GetReward(player, config, !Won(*data, landed->slot), data->firstSpecialsObtained);
  Require(bool(prize->reward), Status::ERR_PROCESSING_ERROR);
  if (withTokens) {
    player->playerSmallMaryToken -= machine->smallMaryTokenSpinCost;
  } else {
    player->playerGems -= machine->smallMaryGemSpinCost;
  }
  Grant(*player, *prize->reward);
  if (prize->isSpecial) {
    data->spins = 0;
    data->specialSlotsObtained.push_back(landed->slot);
    // Slots without a special count as done. With specials on slots 2 and 5, winning 5 after 2
    // completes the set, and clearing the list makes both winnable again.
    const bool allWon = std::ranges::all_of(machine->smallMarySlots, [&](const auto& entry) {
      return !HasSpecial(*entry.second) || Won(*data, entry.first);
    });
    // Once every special is won, each comes back as its replacement.
    if (allWon) {
      data->firstSpecialsObtained = true;
      data->specialSlotsObtained.clear();
    }
  } else if (machine->smallMaryGuaranteedSpecialSpins > 0) {
    // The count stops at the guarantee: with 30 set, 29 becomes 30 and stays there until a special
    // resets it.
    data->spins = std::min(data->spins + 1, machine->smallMaryGuaranteedSpecialSpins);
  }

  // The override alters only the slot number in this reply, not the prize or the record. The
  // exchange empties it, so the following spin reports its real slot.
  reply.responseSlot = std::exchange(reportNextSlotAs, std::nullopt).value_or(landed->slot);
  reply.responseSpecial = prize->isSpecial;
  reply.responseObtainedCurrencies = {prize->reward};

  const auto winner = model::SmallMaryWinner::Create();
  winner->_id = house->NewId();
  winner->timestamp = house->Now();
  winner->smallMaryID = machine->smallMaryID;
  winner->smallMaryType = machine->smallMaryType;
  winner->smallMarySeason = 1;
  winner->smallMaryReward = prize->reward;
  winner->playerID = player->_id;
  winner->playerName = player->playerName;
  winner->playerAvatar = player->playerAvatar;
  winner->playerAvatarLevel = player->playerAvatars.ValueOr(player->playerAvatar, 1);
  winner->playerEquippedBorder = player->playerEquippedBorder;
  winner->playerRank = player->playerRank;
  winners.push_front(winner);
  if (winners.size() > KEPT_WINNERS) winners.pop_back();
}

void SmallMary::FillWinners(const model::request::RequestSmallMaryWinners& request,
                            model::response::ResponseSmallMaryWinners& reply) const {
  for (const auto& winner : winners) {
    // The signed size makes a negative length end the loop at once, where an unsigned comparison
    // would read it as a huge limit.
    if (std::ssize(reply.responseSmallMaryWinners) >= request.requestLength) break;
    if (winner->smallMaryType == request.requestSmallMaryType) reply.responseSmallMaryWinners.push_back(winner);
  }
}

}  // namespace tilehaven::standin
