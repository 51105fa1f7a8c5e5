// The fixture of the roulette's tests: a logged-in player with tokens and gems, and machines to add.
#pragma once

#include <string>

#include "model/config/config_small_mary.h"
#include "model/player/game_currency.h"
#include "model/player/player.h"
#include "screens/shell/shell_test.h"

namespace tilehaven::test {

class SmallMaryTest : public ShellTest {
 protected:
  using Machine = model::ConfigSmallMary::SmallMaryProperties;
  using Slot = model::ConfigSmallMary::SlotProperties;

  SmallMaryTest() {
    player->playerSmallMaryToken = 6;
    player->playerGems = 40;
    player->playerAvatar = "panda";
  }

  // Runs for that long from `start`. Slot n gives n × 1,000 chips; slots 1 and 9 have a special prize, a tiger and
  // 500 gems, and the tiger gives way to 300 gems once the first specials are won.
  Shared<Machine> AddMachine(const std::string& id, const std::string& type, double hours, DateTime from) {
    const auto machine = MakeShared<Machine>();
    machine->smallMaryID = id;
    machine->smallMaryType = type;
    machine->smallMaryTokenSpinCost = 5;
    machine->smallMaryGemSpinCost = 50;
    machine->smallMaryGuaranteedSpecialSpins = 10;
    machine->smallMaryCountdown = MakeShared<model::MultiCountdown<model::Countdown>>();
    machine->smallMaryCountdown->countdowns = {
        MakeShared<model::Countdown>(from, model::DurationType::MINUTES, static_cast<int64_t>(hours * 60))};
    for (int number = 1; number <= 16; ++number) {
      const auto slot = machine->smallMarySlots[number] = MakeShared<Slot>();
      slot->slot = number;
      slot->normalReward = MakeShared<model::GameCurrency>(model::CurrencyType::CHIPS, "", number * 1000);
    }
    machine->smallMarySlots[1]->specialReward =
        MakeShared<model::GameCurrency>(model::CurrencyType::AVATAR, "tiger", 1);
    machine->smallMarySlots[1]->replacementSpecialReward =
        MakeShared<model::GameCurrency>(model::CurrencyType::GEMS, "", 300);
    machine->smallMarySlots[9]->specialReward = MakeShared<model::GameCurrency>(model::CurrencyType::GEMS, "", 500);
    config->configSmallMary->configSmallMaryProperties[id] = machine;
    return machine;
  }
  Shared<Machine> AddMachine(const std::string& id, const std::string& type, double hours = 4) {
    return AddMachine(id, type, hours, start);
  }

  static Shared<model::Player::SmallMaryData> Progress(int32_t spins, std::vector<int32_t> specialsWon = {},
                                                       bool firstSpecials = false) {
    const auto data = MakeShared<model::Player::SmallMaryData>();
    data->spins = spins;
    data->specialSlotsObtained = std::move(specialsWon);
    data->firstSpecialsObtained = firstSpecials;
    return data;
  }

  DateTime start = platform.Clock().Now().AddMinutes(-30);
};

}  // namespace tilehaven::test
