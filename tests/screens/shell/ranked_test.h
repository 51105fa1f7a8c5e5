// The fixture of tests that need ranks: three halls of three ranks each, and a player of rank 202 with 6,500 chips.
#pragma once

#include "core/player/player_controller.h"
#include "model/config/config_lobby.h"
#include "model/config/config_rank.h"
#include "model/config/lobby.h"
#include "screens/shell/shell_test.h"

namespace tilehaven::test {

class RankedTest : public ShellTest {
 protected:
  RankedTest() {
    catalog.LoadAll<engine::Asset>("lobby_records");
    AddHall(1, "bronze", 3);
    AddHall(2, "silver", 3);
    AddHall(3, "gold", 3);
    player->playerRank = 202;
    player->playerChips = 6500;
    player->playerRating = 120;
    player->playerRatingToRankUp = 200;
  }

  // Rank 201 asks for 5,000 chips, 202 for 6,000 and 301 for 9,000.
  void AddHall(int major, const std::string& displayId, int minorRanks) {
    const auto lobby = config->configLobby->configLobbyMap["NORMAL"][major] = model::Lobby::Create();
    lobby->lobbyType = "NORMAL";
    lobby->lobbyNum = major;
    lobby->lobbyMajorRankRequirement = major;
    lobby->lobbyDisplayID = displayId;
    lobby->lobbyChipRequirements = MakeShared<model::NumberRange<int64_t>>();
    lobby->lobbyChipRequirements->min = major * 4000 - 3000;
    lobby->lobbyChipRequirements->max = -1;
    lobby->lobbyBaseBet = 25 * major;
    lobby->lobbyStaminaCost = 1;
    lobby->lobbyWinnerRatingGain = 20;
    lobby->lobbyDiscardLoserRatingGain = -10;
    lobby->lobbyLoserRatingGain = -5;
    lobby->lobbyNonDiscarderRatingGain = -2;
    for (int minor = 1; minor <= minorRanks; ++minor) {
      const int number = major * 100 + minor;
      const auto rank = config->configRank->configRankProperties[number] =
          MakeShared<model::ConfigRank::RankProperties>();
      rank->rank = number;
      rank->chipsRequirement = (major - 1) * 4000 + minor * 1000;
      rank->chipsToRankUp = rank->chipsRequirement + 1000;
      rank->promotionalExamMatches = 5;
      rank->promotionalExamFanRequired = 20;
      rank->promotionalExamRetryGemCosts = {{1, {{0, 5}}}, {2, {{0, 8}}}};
      config->configRank->configRankByChips[rank->chipsRequirement] = number;
    }
  }

  // After the login: hands the client `player` as it is now.
  void UpdatePlayer() { hub->Player()->UpdateController(PlayerCopy()); }

  // A callback that notes its name and both arguments in `heard`.
  template <class First>
  Callback<First, int> HearWith(std::string name) {
    return {NO_OWNER,
            [=, this](const First& first, int second) { heard.push_back(Format("{0} {1} {2}", name, first, second)); }};
  }
};

}  // namespace tilehaven::test
