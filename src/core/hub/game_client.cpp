// The hub's life, what it keeps for later scenes, and how it applies what the server sends.
#include "core/hub/game_client.h"

#include <algorithm>

#include "base/log.h"
#include "base/run_state_fwd.h"
#include "base/text.h"
#include "core/announcements/announcement_controller.h"
#include "core/cosmetics/match_customizable_controller.h"
#include "core/device/screenshot_controller.h"
#include "core/device/share.h"
#include "core/events/bloodbath_controller.h"
#include "core/events/boss_controller.h"
#include "core/events/event_mode_controller.h"
#include "core/events/leaderboard_controller.h"
#include "core/events/small_mary_controller.h"
#include "core/hub/notification_controller.h"
#include "core/hub/server_environment.h"
#include "core/net/statuses.h"
#include "core/player/player_controller.h"
#include "core/player/title_controller.h"
#include "core/rooms/private_room_controller.h"
#include "core/shop/shop_controller.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/text/debug_console.h"
#include "model/config/config_event.h"
#include "model/config/config_lobby.h"
#include "model/config/game_config.h"
#include "model/match/match.h"
#include "model/match/table.h"
#include "model/messages/login_messages.h"
#include "model/messages/private_room_messages.h"
#include "model/messages/table_messages.h"
#include "model/player/player.h"
#include "platform/device.h"

namespace tilehaven::core {
namespace {

// For the record's reads that fail.
constexpr int MOST_REFUSED_READS = 5;
constexpr float FIRST_PAUSE_SECONDS = 3;
constexpr float LONGEST_PAUSE_SECONDS = 10;

constexpr int64_t MINOR_RANKS = 100;

bool IsConsoleShortcut(const engine::InputEvent& event) {
  const auto* stroke = std::get_if<engine::KeyStroke>(&event);
  return stroke && stroke->down && stroke->control && stroke->key == engine::KeyOf('j');
}

// The events that can be played, which a leaderboard's cannot.
OrderedMap<std::string, Shared<model::Event>> PlayableEvents(const model::GameConfig& config) {
  OrderedMap<std::string, Shared<model::Event>> events;
  if (!config.configEvent) return events;
  for (const auto& [key, event] : config.configEvent->configEvents) {
    if (!Contains(key, "LEADERBOARD")) events[key] = event;
  }
  return events;
}

// None unless there is a second lobby beside it.
Shared<model::Lobby> FirstNormalLobby(const model::GameConfig& config) {
  if (!config.configLobby) return nullptr;
  const auto lobbies = config.configLobby->configLobbyMap.ValueOr(EnumName(model::LobbyType::NORMAL));
  return lobbies.size() >= 2 ? lobbies.ValueOr(1) : nullptr;
}

}  // namespace

DEFINE_CLASS(GameClient, "Nimbra.Tilehaven.GameClient", FIELD(serverEnvironment));

void GameClient::OnCreate() {
  if (current) {
    Owner().Destroy();
    return;
  }
  current = this;
  sharing = Owner().Add<Share>();
  screenshotController = Owner().Add<core::ScreenshotController>();
  titleController = Owner().Add<core::TitleController>();
  bossController = Owner().Add<core::BossController>();
  matchCustomizableController = Owner().Add<core::MatchCustomizableController>();
  bloodbathController = Owner().Add<core::BloodbathController>();
  Owner().KeepAcrossScenes();
  Use<platform::Device>().SetKeepAwake(true);
}

void GameClient::OnFrame() {
  if (std::ranges::none_of(engine::Input::Events(), IsConsoleShortcut)) return;
  if (const auto console = engine::World::Current().Find(engine::DebugConsole::OBJECT_NAME)) {
    console->Get<engine::DebugConsole>()->Show();
  }
}

Handle<Hub> Hub::Current() { return GameClient::Current(); }

Handle<LeaderboardController> GameClient::Leaderboard() const { return leaderboard.Get(); }

Handle<SmallMaryController> GameClient::SmallMary() const { return smallMary.Get(); }

void GameClient::CacheRequestJoinTable(int lobbyId, model::LobbyType lobbyType, int chipBoost, int tileSwap,
                                       bool examRetry) {
  joinTable = MakeShared<model::request::RequestJoinTable>(lobbyType, lobbyId, chipBoost, tileSwap, examRetry);
}

void GameClient::CacheRequestJoinPrivateRoom(std::string roomCode) {
  joinRoom = MakeShared<model::request::RequestJoinPrivateRoom>(std::move(roomCode));
}

void GameClient::CacheRequestListenPrivateRoom(std::string tableID, bool isListen) {
  listenRoom = MakeShared<model::request::RequestListenPrivateRoom>(std::move(tableID), isListen);
}

void GameClient::ClearCachedMatchData() {
  existingMatch = nullptr;
  existingTable = nullptr;
  joinTable = nullptr;
}

void GameClient::OnLogin(const Shared<model::ResponseMessage>& response, bool renewal) {
  if (!response->IsResponseSuccess()) return log::Warning("Login Failed due to: {0}", response->responseStatus);

  // Everything is decoded before anything is replaced, so that a damaged reply leaves the hub as it was.
  const auto login = response.As<model::response::ResponseLogin>();
  const Shared<model::GameConfig> config = model::GameConfig::FromData(login->responseGameConfigData);
  const Shared<model::Player> record = model::Player::FromData(login->responsePlayerData);
  const Shared<model::Match> match = model::Match::FromData(login->responseReconnectMatchData);
  const Shared<model::Table> table = match ? nullptr : model::Table::FromData(login->responseReconnectTableData);
  if (!config || !record) throw Error("the login reply lacks the configuration or the player");

  SetGameConfig(config);
  // A renewed login's answer that travelled slowly may be older than a record applied meanwhile, as a new name's.
  const bool overtaken = renewal && player && newestRecord && login->responseServerTime < *newestRecord;
  if (!overtaken) {
    newestRecord = login->responseServerTime;
    newestPlayer = record;
    newestSent = 0;
  }
  if (!player) {
    player = PlayerController::Create(record);
  } else if (!overtaken) {
    player->UpdateController(record);
  }
  SetUpControllers();
  SetUpEventModes();
  if (announcement) {
    announcement->UpdateController(config);
  } else {
    announcement = AnnouncementController::Create(config);
  }
  // Asked only once the rest of the reply has been applied: a login that fails on the way has logged nobody in, and
  // the hub is about to drop the identity that these would be sent with.
  leaderboard->GetLatestRichestPlayerId();
  SetUpRooms();

  // Left, the table would be lost to the player sitting at it, and a match kept would be asked for in place of the
  // next join.
  if (renewal && tableSessionOpen) return onLoggedIn.Raise();
  if (match) existingMatch = match;
  if (table) existingTable = table;
  // A private room between its rounds is left only by a vote; its player goes back to it instead.
  if (table && !privateRoomController->ReturnToRoom(table)) {
    DoRequestLeaveTable(table->_id, {this, &GameClient::OnLeaveTable}, {this, &GameClient::OnErrorLeaveTable});
  }
  onLoggedIn.Raise();
}

void GameClient::SetGameConfig(const Shared<model::GameConfig>& config) {
  gameConfig = config;
  matchCustomizableController->UpdateController(config->configAvatar);
  rankProperties.clear();
  if (!config->configRank) return;
  for (const auto& [rank, properties] : config->configRank->configRankProperties) {
    rankProperties[rank / MINOR_RANKS][rank % MINOR_RANKS] = properties;
  }
}

void GameClient::SetUpControllers() {
  if (!notificationController) notificationController = core::NotificationController::Create();
  if (!shop) shop = ShopController::Create(this);
  if (!leaderboard) leaderboard = LeaderboardController::Create(this);
  if (!smallMary) smallMary = SmallMaryController::Create(this);
}

// A new controller asks for the player's rooms.
void GameClient::SetUpRooms() {
  if (privateRoomController) {
    privateRoomController->UpdateController(gameConfig);
  } else {
    privateRoomController = core::PrivateRoomController::Create(gameConfig, player);
  }
}

void GameClient::SetUpEventModes() {
  if (const Shared<model::Lobby> lobby = FirstNormalLobby(*gameConfig)) {
    eventModes[EnumName(model::LobbyType::NORMAL)] = EventModeController::Create(lobby).Get();
  }
  for (const auto& [key, event] : PlayableEvents(*gameConfig)) {
    if (const auto mode = EventModeController::Create(event)) eventModes[key] = mode.Get();
  }
}

void GameClient::OnResponseGameConfig(const model::response::ResponseGameConfig& response) {
  if (!response.IsResponseSuccess() || !response.responseGameConfig) return;
  SetGameConfig(response.responseGameConfig);
  for (const auto& [key, event] : PlayableEvents(*gameConfig)) {
    if (const Handle<EventModeController> existing = eventModes.ValueOr(key)) {
      existing->UpdateController(event);
    } else if (const auto mode = EventModeController::Create(event)) {
      eventModes[key] = mode.Get();
    }
  }
  if (announcement) announcement->UpdateController(gameConfig);
  titleController->UpdateTitles();
}

void GameClient::OnLeaveTable(const Shared<model::ResponseMessage>& response) {
  using enum model::MahjongResponseStatus;
  if (response->IsResponseSuccess()) {
    ClearCachedMatchData();
    return ApplyPlayerOf(response);
  }
  log::Warning("Leave Table Failed due to: {0}", response->responseStatus);
  if (!HasStatus(*response, ERR_TABLE_NOT_FOUND, ERR_PLAYER_NOT_IN_TABLE)) return;

  // The player has left already, so it is the record that is out of date.
  existingMatch = nullptr;
  existingTable = nullptr;
  RequestPlayerRecord();
}

void GameClient::RequestPlayerRecord(int attempt) {
  // One read is asked again at a time: the newest.
  const int read = attempt == 1 ? ++recordReads : recordReads;
  const auto onFailure = [this, attempt, read](const std::string& error) {
    log::Warning("Request Player Game Data failed: {0}", error);
    using enum model::CommonResponseStatus;
    // A server out of reach may stay so for minutes, and what the record mends stays wrong until one comes: an
    // unanswered read is asked again until one is answered, a refused one a few times.
    const bool unanswered = error == EnumName(ERR_TIMEOUT) || error == EnumName(ERR_NETWORK_ERROR) ||
                            error == EnumName(ERR_SERVER_MAINTENANCE);
    if (read != recordReads || (!unanswered && attempt >= MOST_REFUSED_READS)) return;
    const float pause = std::min(LONGEST_PAUSE_SECONDS, FIRST_PAUSE_SECONDS * static_cast<float>(std::min(attempt, 4)));
    CallAfter(pause, [this, attempt] { RequestPlayerRecord(attempt + 1); });
  };
  // A refusal, a busy server's say, leaves the record as stale as no answer does.
  const auto onReply = [this, onFailure](const Shared<model::ResponseMessage>& response) {
    const auto reply = response.As<model::response::PlayerResponse>();
    if (reply && reply->IsResponseSuccess() && reply->responsePlayer) return ApplyPlayerOf(response);
    onFailure(response->responseStatus.value_or("no status"));
  };
  DoRequestMessage(model::request::Create<model::request::RequestPlayerGameData>(), {this, onReply}, {this, onFailure});
}

void GameClient::OnErrorLeaveTable(const std::string& error) {
  log::Warning("Error Leaving Table: {0}", error);
  existingMatch = nullptr;
  existingTable = nullptr;
}

void GameClient::ApplyPlayerOf(const Shared<model::ResponseMessage>& response) {
  const auto reply = response.As<model::response::PlayerResponse>();
  if (reply && reply->IsResponseSuccess() && reply->responsePlayer) player->UpdateController(reply->responsePlayer);
}

}  // namespace tilehaven::core
