// Getting a table: the join reply and playing again.
#include "core/hub/hub.h"
#include "core/player/player_controller.h"
#include "core/session/network_controller.h"
#include "core/session/reconnecting_panel.h"
#include "engine/graph/graph.h"
#include "match/driver/game_network.h"
#include "model/config/config_lobby.h"
#include "model/config/game_config.h"
#include "model/match/table.h"
#include "model/messages/table_messages.h"
#include "model/player/player.h"
#include "services/localization/localizable.h"
#include "ui/dialogs/notification_screen.h"

namespace tilehaven::match {
namespace {

using core::Hub;
using core::NetworkController;
using model::request::RequestJoinTable;
using model::request::RequestSetTablePlayerReady;
using services::Localizable;

// The three refusals only say that the old table is gone.
bool IsAccepted(std::string_view status) {
  // An accepted refusal still goes on to UpdateCachedTable, where a reply without a table can turn
  // into a fresh join request.
  return status == "SUCCESS" || status == "ERR_PLAYER_NOT_IN_TABLE" || status == "ERR_TABLE_NOT_FOUND" ||
         status == "ERR_TABLE_MATCH_LIMIT_REACHED";
}

// A refused join, or one that cannot be asked for, is told, and its OK leads to the menu.
void TellJoinRefused(std::string_view status) {
  // The status doubles as the localization key of the message, so a new refusal status needs a
  // text under its own name.
  ui::NotificationScreenController::Open({.title = Localizable::Localize("common.error.title.label"),
                                          .message = Localizable::Localize(std::string(status)),
                                          .showAcceptBtn = true,
                                          .acceptBtnLabel = Localizable::Localize("common.error.ok.label"),
                                          .onAccept = {NO_OWNER, [] { GameNetwork::GoToMainMenu(); }}},
                                         true);
}

// A later server may seat the player in a lobby of a type that this client does not know, and cannot ask for again:
// told as a lobby that has closed.
std::optional<model::LobbyType> TypeToJoinAgain(const model::Lobby& lobby) {
  // The lobby type is held as text, while a join request needs the enum value. On an empty result
  // the player has already been told, so callers just stop.
  const auto type = TryParseEnum<model::LobbyType>(lobby.lobbyType);
  if (!type) {
    log::Warning("GameNetwork: {0} is no lobby type to join again", lobby.lobbyType);
    TellJoinRefused("ERR_LOBBY_NOT_FOUND");
  }
  return type;
}

// A level of zero or less buys nothing, and a level without a listed price is free. Otherwise gems
// or tokens will do: if level 2 costs 50 gems, a player with 30 passes only when hasTokens is
// true. The null test must stay ahead of the dereference.
bool CanAfford(const model::Player& player, int level, const OrderedMap<int32_t, int64_t>& gemCosts, bool hasTokens) {
  const int64_t* cost = gemCosts.Find(level);
  return level <= 0 || !cost || player.HasEnoughGems(*cost) || hasTokens;
}

}  // namespace

// Keeps just the two boosts, which together with the lobby's type and number are enough to build a
// join request later.
GameNetwork::PlayAgainCache::PlayAgainCache(int playAgainChipBoost, int playAgainTileSwap)
    : chipBoost(playAgainChipBoost), tileSwap(playAgainTileSwap) {}

GameNetwork::PlayAgainCache::PlayAgainCache(const RequestJoinTable& request)
    : PlayAgainCache(request.requestChipBoost, request.requestTileSwap) {}

GameNetwork::PlayAgainCache::PlayAgainCache(const RequestSetTablePlayerReady& request)
    : PlayAgainCache(request.requestChipBoost, request.requestTileSwap) {}

void GameNetwork::ProcessResponseJoinTable(const Shared<model::response::ResponseJoinTable>& response) {
  const std::string status = ToText(response->responseStatus);
  // A refusal returns before the cache is touched, so the table, the lobby and a pending
  // play-again choice stay as they were.
  if (!IsAccepted(status)) return TellJoinRefused(status);
  log::Info("Response join table status: {0}", status);
  UpdateCachedTable(response->responseTable);
}

// Has three outcomes: a new table brings its lobby with it, no table but a remembered choice asks
// for another table, and neither one prompts the player to choose again.
void GameNetwork::UpdateCachedTable(Shared<model::Table> newTable) {
  const auto logPlayers = [this] {
    DebugLog("GameNetwork.UpdateCachedTable - Players: {0}", table ? ToText(table->tablePlayerCount) : "null");
  };
  logPlayers();
  table = std::move(newTable);
  // The choice is taken out whichever branch follows, so it serves one reply at most. Emptying it
  // also lets JoinTableCallback accept a new press, since that method refuses while a choice is
  // held.
  const std::optional<PlayAgainCache> choice = std::exchange(playAgainCache, std::nullopt);
  if (table) {
    lobby = table->tableLobby;
  } else if (choice) {
    // The lobby of the previous table is still in place here and supplies the type and number. A
    // choice of chip boost 1 and tile swap 0 is sent again with exactly those values.
    const auto type = TypeToJoinAgain(*lobby);
    if (!type) return;
    NetworkController::Instance()->RequestJoinTable(
        MakeShared<RequestJoinTable>(*type, lobby->lobbyNum, choice->chipBoost, choice->tileSwap));
  } else {
    log::Info("UpdateCachedTable Failed! Play again cache is null!");
    PromptJoinTable();
  }
  logPlayers();
}

// True only while a driver exists without a table and the session is waiting for a join. Both
// handles are tested before use, so it can be asked when either is absent.
bool GameNetwork::JoinAwaited() {
  const Handle<GameNetwork> driver = KnownInstance();
  const Handle<NetworkController> session = NetworkController::Instance();
  return driver && !driver->table && session && session->AwaitsJoin();
}

void GameNetwork::PromptJoinTable() {
  DebugLog("GameNetwork - PromptJoinTable");
  // The panel is hidden on both paths, so it does not stay up with the prompt or the popup.
  core::ReconnectingPanel::ShowIfPresent(false);
  if (Hub::Current()) {
    engine::Graph::Broadcast("SPAWN_PLAY_AGAIN");
  } else {
    NetworkController::Instance()->PopupMessage("common.error.title.label", "common.error.restart.label", true);
  }
}

// Returns true only when a request has been sent. The checks run before any state changes, so a
// refusal for gems, tokens or stamina leaves the table and the remembered choice alone, and the
// player can press again.
bool GameNetwork::JoinTableCallback(int chipBoost, int tileSwap) {
  if (playAgainCache) {
    log::Info("Failed to continue. Player already requested to play again.");
    return false;
  }

  const Handle<NetworkController> session = NetworkController::Instance();
  const Handle<core::PlayerController> controller = Hub::Current()->Player();
  const Shared<model::Player> player = controller->Model();
  const model::ConfigLobby* config = gameConfig ? gameConfig->configLobby.Get() : nullptr;
  if (!CanAfford(*player, chipBoost, lobby->lobbyChipBoostGemCosts,
                 player->HasEnoughChipBoostToken(model::ConfigLobby::ChipBoostTokensPerUse(config))) ||
      !CanAfford(*player, tileSwap, lobby->lobbyTileSwapGemCosts,
                 player->HasEnoughTileSwapToken(model::ConfigLobby::TileSwapTokensPerUse(config)))) {
    session->PopupMessage("lobby.notification.not_enough_gem.title", "lobby.notification.not_enough_gem.message",
                          false);
    return false;
  }
  // Stamina equal to the cost is enough: with a cost of 5, a player with 5 goes on and one with 4
  // is refused.
  if (controller->CurrentStamina() < lobby->lobbyStaminaCost) {
    session->PopupMessage("lobby.notification.not_enough_stamina.title",
                          "lobby.notification.not_enough_stamina.message", false);
    return false;
  }

  if (!table || table->tableEnded) {
    const auto type = TypeToJoinAgain(*lobby);
    if (!type) return false;
    // Cleared only once the type is known, so an unknown type leaves the old table in place.
    // JoinAwaited also relies on the table being null while the join is under way.
    table = nullptr;
    // No choice is remembered on this path. A join answered without a table therefore ends in the
    // prompt, not in another automatic join.
    session->RequestJoinTable(MakeShared<RequestJoinTable>(*type, lobby->lobbyNum, chipBoost, tileSwap));
  } else {
    const auto request = MakeShared<RequestSetTablePlayerReady>(table->_id, chipBoost, tileSwap);
    // Remembered before sending, so that if the reply brings no table, UpdateCachedTable can join
    // another one with the same boosts.
    playAgainCache.emplace(*request);
    session->RequestSetTablePlayerReady(request);
  }
  return true;
}

void GameNetwork::OnPlayAgainPressed(int chipBoost, int tileSwap, Callback<> onSuccess, Callback<> onFailure) {
  // Records that the button was pressed, not that a request went out. OnPlayAgainCancel reads it
  // to decide whether to leave for the menu.
  joinTableCallbackFlag = true;
  (JoinTableCallback(chipBoost, tileSwap) ? onSuccess : onFailure)();
}

void GameNetwork::OnPlayAgainCancel() {
  if (!joinTableCallbackFlag && !matchStarted) GoToMainMenu();
}

}  // namespace tilehaven::match
