/*
 * Sends a login, a player-data request and a join-table request, and logs the replies handed to
 * PlayerLoggedIn and ResponseMessage. OnFirstRun makes the guest login that Login and Send pass
 * on, so it has to run before either. PlayerLoggedIn keeps the player, and until then Send drops
 * whatever it is given. The same reply also brings the configuration, whose rank, quest and lobby
 * lookups are then run with fixed sample values so that their results can be read in the log.
 */
#include "core/harness/network_switch_demo_client.h"

#include "base/log.h"
#include "core/harness/http_network_controller.h"
#include "core/harness/throwaway_guest.h"
#include "engine/text/label.h"
#include "model/codec/json_util.h"
#include "model/config/config_lobby.h"
#include "model/config/config_quest.h"
#include "model/config/config_rank.h"
#include "model/config/game_config.h"
#include "model/messages/login_messages.h"
#include "model/messages/table_messages.h"
#include "model/player/player.h"

namespace tilehaven::core {
namespace {

using model::JsonUtil;

void LogRanks(const model::ConfigRank& ranks) {
  // A rank is major times 100 plus minor: 101 is major 1, minor 1, and 202 is major 2, minor 2.
  for (const int rank : {101, 301, 202}) {
    log::Info("GetNextRankProperties({0}): {1}", rank, JsonUtil::ToLogJson(ranks.GetNextRankProperties(rank)));
    log::Info("GetPreviousRankProperties({0}): {1}", rank, JsonUtil::ToLogJson(ranks.GetPreviousRankProperties(rank)));
    log::Info("GetRankProperties({0}): {1}", rank, JsonUtil::ToLogJson(ranks.GetRankProperties(rank)));
  }
  const auto first = ranks.GetRankProperties(101);
  if (!first) return;
  // Two match values with five retry counts each give ten costs, all from rank 101.
  for (int match = 0; match <= 1; ++match) {
    for (int retries = 0; retries <= 4; ++retries) {
      log::Info("GetPromotionalExamRetryGemCost({0}, {1}): {2}", match, retries,
                first->GetPromotionalExamRetryGemCost(match, retries));
    }
  }
}

void LogQuests(const model::ConfigQuest& quests) {
  // Stops early where fewer than two groups are configured; group 0 is asked with 1 and group 1
  // with 2.
  for (int group = 0; group < 2 && group < std::ssize(quests.configQuestGroups); ++group) {
    log::Info("Quest group {0}, GetQuests({1}): {2}", group, group + 1,
              JsonUtil::ToLogJson(quests.configQuestGroups[group]->GetQuests(group + 1)));
  }
}

void LogLobbies(const model::ConfigLobby& lobbies) {
  for (const int chips : {10'000, 100'000, 10'000'000}) {
    log::Info("GetLobbyNumByMinChips({0}): {1}", chips, lobbies.GetLobbyNumByMinChips(chips));
  }
  for (const int rank : {1, 2, 3}) {
    log::Info("GetLobbyNumByMajorRank({0}): {1}", rank, lobbies.GetLobbyNumByMajorRank(rank));
  }
  // The chips stay at 10,000, so a difference between these lines comes from the rank alone.
  for (const int rank : {1, 2, 3}) {
    log::Info("GetLobbyNumByMinChipsAndMajorRank(10000, {0}): {1}", rank,
              lobbies.GetLobbyNumByMinChipsAndMajorRank(10'000, rank));
  }
}

}  // namespace

DEFINE_CLASS(NetworkSwitchDemoClient, "NetworkSwitchDemoClient", FIELD(loginStatusText), METHOD(Login),
             METHOD(UpdatePlayer), METHOD(FindMatch), METHOD(UpdateLoginStatus), METHOD(Print));

void NetworkSwitchDemoClient::OnCreate() {
  // A second copy destroys its own object and returns before it can replace the instance that is
  // kept across scenes.
  if (instance) return Owner().Destroy();
  instance = this;
  Owner().KeepAcrossScenes();
}

void NetworkSwitchDemoClient::OnFirstRun() { cachedRequestLogin = CreateThrowawayGuestLogin(); }

void NetworkSwitchDemoClient::Login() { HttpNetworkController::Instance()->RequestLogin(*cachedRequestLogin); }

void NetworkSwitchDemoClient::UpdatePlayer() { Send(*model::request::Create<model::request::RequestPlayerGameData>()); }

void NetworkSwitchDemoClient::FindMatch() { Send(model::request::RequestJoinTable(model::LobbyType::NORMAL, 1, 0, 0)); }

void NetworkSwitchDemoClient::Send(const model::RequestMessage& request) const {
  // The player's id goes with every request, so before a login this does nothing and logs nothing.
  if (cachedPlayer) HttpNetworkController::Instance()->RequestMessage(request, cachedPlayer->_id, *cachedRequestLogin);
}

void NetworkSwitchDemoClient::PlayerLoggedIn(const model::response::ResponseLogin& response) {
  // Set before the configuration is checked, so Send works even after a reply without one.
  cachedPlayer = model::Player::FromData(response.responsePlayerData);
  cachedGameConfig = model::GameConfig::FromData(response.responseGameConfigData);
  log::Info("Client PlayerLoggedIn: {0}", JsonUtil::ToLogJson(cachedPlayer));
  if (!cachedGameConfig) return;
  LogRanks(*cachedGameConfig->configRank);
  LogQuests(*cachedGameConfig->configQuest);
  LogLobbies(*cachedGameConfig->configLobby);
}

void NetworkSwitchDemoClient::ResponseMessage(const Shared<model::ResponseMessage>& response) const {
  // As serves as a type test here; a reply of another type passes without a log line.
  if (response.As<model::response::ResponsePlayerGameData>()) {
    log::Info("ResponsePlayerGameData: {0}", response->ToString());
  } else if (response.As<model::response::ResponseJoinTable>()) {
    log::Info("ResponseJoinTable: {0}", response->ToString());
  }
}

void NetworkSwitchDemoClient::UpdateLoginStatus(HTTPClientStatus status) {
  loginStatusText->SetText("Login Status: " + EnumName(status));
  // Green for LOGGED_IN, red for every other status.
  loginStatusText->SetColor(ParseAs<engine::Color>(status == HTTPClientStatus::LOGGED_IN ? "#00ff00" : "#ff0000"));
}

void NetworkSwitchDemoClient::Print(const std::string& text) { log::Info(text); }

}  // namespace tilehaven::core
