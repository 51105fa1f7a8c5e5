// The socket session of the table and private-room scenes. It connects a second after its scene starts, logs in with
// the hub's cached login, hands each server message to the handlers that the features registered (session_pushes.h),
// and rebuilds a connection that stays in trouble. Main thread only: the socket's events reach it through the
// dispatcher.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/net/game_socket_io_client.h"
#include "engine/scene/component.h"
#include "model/fwd.h"

namespace tilehaven::model::response {
class ResponseExchangeCurrency;
}

namespace tilehaven::ui {
class UIScreenController;
}

namespace tilehaven::core {

class SessionPushes;

class NetworkController : public engine::Component, protected GameSocketIOClient::Listener {
  DECLARE_CLASS(NetworkController, Component);

  static constexpr int REQUEST_TIMEOUT_MILLIS = 10'000;

  static Handle<NetworkController> Instance() { return instance; }
  // What the session hears itself, and what it passes on to the table through `MatchDriverPort`.
  static void Hear(SessionPushes& pushes);

  // Without one it starts a rebuild; it is empty when that gives none either.
  Shared<GameSocketIOClient> GetSocketIOClient();
  bool IsConnected() const;
  bool IsConnectedAndAuthorized() const;
  int64_t GetPing() const;
  // The table's estimate of the server clock.
  DateTime GetServerTime() const;
  const Shared<model::ConfigServerStatus>& ConfigServerStatus() const { return configServerStatus; }

  void InitializeSocketIOClient();
  void ReinitializeSocketIOClientAndReconnect(bool stopAllTasks);
  // The match driver's and the session's.
  void StopAllTasks();
  // In between, match actions and match ends are dropped.
  void StopResponseMatchAction();
  void ResumeResponseMatchAction();

  void PopupMessage(std::string_view titleKey, std::string_view messageKey, bool redirectToMenu) const;
  void PopupMessageRestartApp(std::string_view titleKey, std::string_view messageKey) const;
  void PopupMaintenanceMessage() const;

  // Any request. Its callbacks run on the main thread, in a later frame, and before the reply is dispatched by its
  // class as every reply is. A rebuild or a reconnection drops a pending request without a word.
  void RequestMessage(const Shared<model::RequestMessage>& request, ResponseCallback onSuccess = {},
                      ErrorCallback onFailure = {});
  void RequestLogin(const Shared<model::request::RequestLogin>& request);
  void RequestJoinTable(const Shared<model::request::RequestJoinTable>& request);
  void RequestSetTablePlayerReady(const Shared<model::request::RequestSetTablePlayerReady>& request);
  void RequestMatchAction(std::string matchID, std::string promptID, Shared<model::Tile> discardedTile,
                          std::vector<Shared<model::Tile>> tileSwapTiles);
  // A choice without a tile, whose outcome the caller hears of.
  void RequestMatchAction(std::string matchID, std::string promptID, ResponseCallback onSuccess,
                          ErrorCallback onFailure);
  void RequestMatchState(std::string matchID);
  void RequestMatchReplay(std::string matchID);
  void RequestLeaveTable(const Shared<model::request::RequestLeaveTable>& request);
  // A join that the server has not answered, sent or to be sent again by the next connection.
  bool AwaitsJoin() const;
  // The player leaves: a join or a ready request is not sent again, and what the server says of the seat is awaited.
  void GiveUpSeat();
  void RequestExchangeCurrency(std::string exchangeID);

  bool ShowNetworkControllerDebugLog = false;
  // For developers: the next frame clears it and rebuilds the connection.
  bool testDisconnect = false;

 protected:
  void OnConnected() override;
  void OnDisconnected(const std::string& reason, bool isServerDisconnected) override;
  void OnConnectError() override;
  void OnConnectRefused(const platform::SocketRefusal& refusal) override;
  void OnReconnectAttempt(int attempt) override;
  void OnReconnected() override;
  void OnRequestLogin(const Shared<model::request::RequestLogin>& request) override;
  void OnRequestMessage(const Shared<model::RequestMessage>& request) override;
  void OnResponseLogin(const Shared<model::RequestMessage>& request,
                       const Shared<model::response::ResponseLogin>& response) override;
  void OnResponseMessage(const Shared<model::RequestMessage>& request,
                         const Shared<model::ResponseMessage>& response) override;

  // The watchdog, run every frame.
  virtual void NetworkCheck();
  // Run at creation.
  virtual void InitializeStatic();
  virtual void ResponseServerStatus(const Shared<model::response::ResponseServerStatus>& response);
  // After a successful login only.
  virtual void ResponseLogin(const Shared<model::response::ResponseLogin>& response);
  // Exchange replies are not routed here by themselves.
  void ResponseExchangeCurrency(const Shared<model::response::ResponseExchangeCurrency>& response);

  static inline Handle<NetworkController> instance;
  Shared<GameSocketIOClient> socketIOClient;
  std::string authorizedSocketID;
  bool loginAfterResponseServerStatus = false;

 private:
  class Relay;

  void OnCreate() override;
  void OnFirstRun() override;
  void OnFrame() override;
  void OnDestroy() override;

  void Initialize();
  void ScheduleConnect();
  void Connect();
  void DestroySocketIOClient();
  void ClearWatchDates();
  void ResetWatchdog();
  void RebuildAfterWait(std::string_view trouble, TimeSpan since, double waitMillis);
  void GiveUp();
  void RetryLogin();
  void AskAgainForLogin();
  // True when it has given up.
  bool CountUnansweredLogin();

  void RequestServerStatus(bool loginAfterResponse);
  // A join or a ready request.
  void RequestSeat(const Shared<model::RequestMessage>& request);
  void OpenJoinErrorDialog(const std::string& status);
  void ResponseUnauthorized();
  void ResponseJoinTable(const Shared<model::response::ResponseJoinTable>& response);
  void ResponseMatchEnd(const Shared<model::response::ResponseMatchEnd>& response);
  // Hands the message to its handlers in `SessionPushes`; `asked` when it answers a request of this connection.
  void Dispatch(const Shared<model::ResponseMessage>& response, bool asked);
  void PopupKeyedMessage(std::string_view titleKey, std::string_view messageKey, Callback<> onAccept) const;
  void PopupRefusal(const platform::SocketRefusal& refusal) const;
  void DebugLog(std::string_view text) const;

  // Owns the events that the present client has posted, so that those of a discarded one are dropped.
  std::unique_ptr<Lifetime> clientEvents;
  Shared<model::ConfigServerStatus> configServerStatus;
  bool stopUpdate = false;
  // The last request for a match, until a reply about the table comes. A new connection sends it again, unless the
  // player has given it up.
  Shared<model::RequestMessage> unansweredSeatRequest;
  bool seatGivenUp = false;
  // The notice that the seat request went unanswered, which its late answer takes back.
  Handle<ui::UIScreenController> joinErrorDialog;

  // Readings of the clock's `SinceStart`, which a change of the device's time leaves alone.
  std::optional<TimeSpan> connectionStartDateTime;
  std::optional<TimeSpan> connectErrorDate;
  std::optional<TimeSpan> reconnectAttemptDate;
  std::optional<TimeSpan> disconnectedDate;
  // Since when the server status or the login has been awaited, and how often in a row that was in vain.
  std::optional<TimeSpan> loginStartDate;
  int unansweredLogins = 0;
  // Refused in a row because the server held the account.
  int lockedLogins = 0;
  double forceConnectErrorWaitMillis = 2'000;
  double forceReconnectWaitMillis = 10'000;
  double forceDisconnectedWaitMillis = 5'000;
  // When each rebuild since the last successful connection began.
  std::vector<TimeSpan> forceReinitializeAttempts;
  int forceReinitializeAttemptsLimit = 5;
  double forceReinitializeWaitMillis = 10'000;
  bool forceReinitializeOngoing = false;
  bool gaveUp = false;
};

}  // namespace tilehaven::core
