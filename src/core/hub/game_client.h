// The hub: it lives from the splash scene to the end of the run, logs in, sends the lobby's requests, and holds the
// configuration, the feature controllers and whatever else must outlive a scene. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/event.h"
#include "base/ordered_map.h"
#include "core/hub/hub.h"
#include "core/net/replies.h"
#include "model/config/config_rank.h"
#include "model/fwd.h"

namespace tilehaven::model {
enum class LobbyType;
}

namespace tilehaven::core {

class GameHttpClient;
class ServerEnvironment;

class GameClient final : public Hub {
  DECLARE_CLASS(GameClient, Hub);

  using LoggedInDelegate = Callback<>;
  // By major rank, then by minor rank.
  using RankTable = OrderedMap<int64_t, OrderedMap<int64_t, Shared<model::ConfigRank::RankProperties>>>;

  static Handle<GameClient> Current() { return current; }
  static void InitializeStatic() { current = nullptr; }

  // The server. An address in the settings goes before these.

  void SetServerVariables(std::string ip, int httpPort, int socketPort, std::string httpDNS, std::string socketDNS);
  std::string GetHttpURL() const;
  std::string GetSocketURL() const;
  void StartHTTPClient(std::string address);
  const Shared<GameHttpClient>& HTTPClient() const { return httpClient; }
  DateTime GetServerTime() const override;

  // Requests, answered as DoRequestMessage's are.

  void DoRequestServerStatus(ResponseCallback onSuccess, ErrorCallback onError);
  // The platform is "guest", "fb", "apple" or "firebase". While a login is cached, that one is sent instead.
  void DoLogin(const std::string& token, const std::string& platform, const std::string& userId,
               ResponseCallback onSuccess, ErrorCallback onError);
  void DoBindLogin(const std::string& existingUserId, const std::string& existingPlatform, const std::string& token,
                   const std::string& platform, const std::string& userId, ResponseCallback onSuccess,
                   ErrorCallback onError);
  void DoUnbindLogin(const std::string& token, const std::string& platform, const std::string& userId,
                     ResponseCallback onSuccess, ErrorCallback onError);
  void DoRequestMessage(const Shared<model::RequestMessage>& req, ResponseCallback onSuccess, ErrorCallback onError,
                        bool reauth = false) override;
  void RequestPlayerRecord(int attempt = 1) override;
  void KeepNewestRecord(model::ResponseMessage& response) override;
  // `onSuccess` runs before the new configuration is applied.
  void DoRequestGameConfig(Callback<Shared<model::response::ResponseGameConfig>> onSuccess = {},
                           ErrorCallback onError = {});
  void DoRequestLeaveTable(std::string tableID, ResponseCallback onSuccess, ErrorCallback onError);

  // Raised at the end of every applied login reply.
  Event<>& OnLoggedInEvent() { return onLoggedIn; }

  // From the first login on.

  const Shared<model::GameConfig>& GameConfig() const override { return gameConfig; }
  const RankTable& RankPropertiesDictionary() const { return rankProperties; }
  Handle<PlayerController> Player() const override { return player; }
  Handle<core::NotificationController> NotificationController() const override { return notificationController; }
  Handle<ShopController> Shop() const override { return shop; }
  Handle<LeaderboardController> Leaderboard() const override;
  Handle<SmallMaryController> SmallMary() const override;
  Handle<core::PrivateRoomController> PrivateRoomController() const override { return privateRoomController; }
  Handle<AnnouncementController> Announcement() const override { return announcement; }
  const EventModeMap& EventModes() const override { return eventModes; }

  // From the hub's creation on.

  Handle<Share> Sharing() const override { return sharing; }
  Handle<core::ScreenshotController> ScreenshotController() const override { return screenshotController; }
  Handle<core::TitleController> TitleController() const override { return titleController; }
  Handle<core::BossController> BossController() const override { return bossController; }
  Handle<core::MatchCustomizableController> MatchCustomizableController() const override {
    return matchCustomizableController;
  }
  Handle<core::BloodbathController> BloodbathController() const override { return bloodbathController; }

  // What is kept for a later scene.

  // With fresh login data; empty when there is none.
  Shared<model::request::RequestLogin> CachedRequestLogin();
  void CacheConfigServerStatus(Shared<model::ConfigServerStatus> status) { serverStatus = std::move(status); }
  const Shared<model::ConfigServerStatus>& CacheConfigServerStatusResponse() const { return serverStatus; }

  void CacheRequestJoinTable(int lobbyId, model::LobbyType lobbyType, int chipBoost, int tileSwap, bool examRetry);
  void CacheRequestJoinPrivateRoom(std::string roomCode);
  void CacheRequestListenPrivateRoom(std::string tableID, bool isListen);
  const Shared<model::request::RequestJoinTable>& CachedRequestJoinTable() const { return joinTable; }
  const Shared<model::request::RequestJoinPrivateRoom>& CachedRequestJoinPrivateRoom() const { return joinRoom; }
  const Shared<model::request::RequestListenPrivateRoom>& CachedRequestListenPrivateRoom() const { return listenRoom; }
  void ClearCachedJoinTable() { joinTable = nullptr; }
  void ClearCachedJoinPrivateRoom() { joinRoom = nullptr; }
  void ClearCachedListenPrivateRoom() { listenRoom = nullptr; }

  // Where the player was when they logged in.
  const Shared<model::Match>& ExistingMatchModel() const { return existingMatch; }
  const Shared<model::Table>& ExistingTableModel() const { return existingTable; }
  // Forgets those two and the join-table request.
  void ClearCachedMatchData();

  // While a table's socket session is open, the table and its match are that session's.
  bool tableSessionOpen = false;
  int CurrentSessionMatchCount = -1;

  // As given to SetServerVariables.
  std::string ConnectedServerIP;
  std::string ConnectedHttpDNS;
  std::string ConnectedSocketDNS;
  int HttpPort = -1;
  int SocketPort = -1;

 private:
  void OnCreate() override;
  void OnFrame() override;

  std::optional<std::string> GetRequestLoginData() const;
  void Reauthenticate(const Shared<model::RequestMessage>& req, ResponseCallback onSuccess, ErrorCallback onError);
  // `renewal` for one that only renews the hub's own login.
  void OnLogin(const Shared<model::ResponseMessage>& response, bool renewal = false);
  void OnResponseGameConfig(const model::response::ResponseGameConfig& response);
  void SetGameConfig(const Shared<model::GameConfig>& config);
  void SetUpControllers();
  void SetUpEventModes();
  void SetUpRooms();
  void OnLeaveTable(const Shared<model::ResponseMessage>& response);
  void OnErrorLeaveTable(const std::string& error);
  void ApplyPlayerOf(const Shared<model::ResponseMessage>& response);
  // Gives a reply that is older than the newest record the player's record as it stands.
  // Of the request that was sent as the `sent`th.
  void KeepNewestRecord(model::ResponseMessage& response, uint64_t sent);

  static inline Handle<GameClient> current;

  // Named in the scene so that it is loaded, and so becomes current, with the hub.
  Shared<ServerEnvironment> serverEnvironment;
  Shared<GameHttpClient> httpClient;
  Event<> onLoggedIn;

  Shared<model::GameConfig> gameConfig;
  RankTable rankProperties;
  Handle<PlayerController> player;
  // The newest record that a reply brought, and the server's time of it. Not every reply that carries one is applied
  // (the private rooms' is not), so an older reply takes this in place of its own.
  std::optional<DateTime> newestRecord;
  Shared<model::Player> newestPlayer;
  // Two answers of one moment are told apart by the order of their requests, which the server took in that order. A
  // login's counts as the first.
  uint64_t requestsSent = 0;
  uint64_t newestSent = 0;
  Handle<core::NotificationController> notificationController;
  Handle<ShopController> shop;
  Shared<LeaderboardController> leaderboard;
  Shared<SmallMaryController> smallMary;
  Handle<core::PrivateRoomController> privateRoomController;
  Handle<AnnouncementController> announcement;
  EventModeMap eventModes;

  Handle<Share> sharing;
  Handle<core::ScreenshotController> screenshotController;
  Handle<core::TitleController> titleController;
  Handle<core::BossController> bossController;
  Handle<core::MatchCustomizableController> matchCustomizableController;
  Handle<core::BloodbathController> bloodbathController;

  Shared<model::request::RequestLogin> cachedRequestLogin;
  int loginAttempts = 0;
  // The number of attempts made when a login last succeeded.
  int loginAttemptsAtSuccess = 0;
  Shared<model::ConfigServerStatus> serverStatus;
  Shared<model::request::RequestJoinTable> joinTable;
  Shared<model::request::RequestJoinPrivateRoom> joinRoom;
  Shared<model::request::RequestListenPrivateRoom> listenRoom;
  Shared<model::Match> existingMatch;
  Shared<model::Table> existingTable;
  // The reads of the record asked for, of which only the newest is asked again.
  int recordReads = 0;
};

}  // namespace tilehaven::core
