// What the session says and hears over its connection, and the dialogs that this can end in.
#include "base/log.h"
#include "base/run_state_fwd.h"
#include "core/hub/configured.h"
#include "core/hub/game_client.h"
#include "core/net/statuses.h"
#include "core/player/player_controller.h"
#include "core/rooms/private_room_controller.h"
#include "core/session/match_driver_port.h"
#include "core/session/network_controller.h"
#include "core/session/reconnecting_panel.h"
#include "core/session/session_pushes.h"
#include "engine/scene/world.h"
#include "model/config/config_main.h"
#include "model/config/config_server_status.h"
#include "model/config/game_config.h"
#include "model/match/match.h"
#include "model/match/request_match_action.h"
#include "model/match/response_match_action.h"
#include "model/match/table.h"
#include "model/messages/login_messages.h"
#include "model/messages/match_messages.h"
#include "model/messages/shop_messages.h"
#include "model/messages/table_messages.h"
#include "model/player/player.h"
#include "platform/clock.h"
#include "platform/main_thread.h"
#include "platform/preferences.h"
#include "services/localization/localizable.h"
#include "ui/dialogs/notification_screen.h"
#include "ui/screen/ui_screen_controller.h"

namespace tilehaven::core {
namespace {

namespace request = model::request;
namespace response = model::response;
using services::Localizable;
using Status = model::CommonResponseStatus;

constexpr std::string_view LOGIN_ERROR_TITLE = "login.notification.error.title";
constexpr std::string_view LOGIN_ERROR_MESSAGE = "login.notification.error.message";
constexpr std::string_view LOGIN_REFUSED_MESSAGE = "login.notification.refused.message";
// Shown as it stands when no translated text is at hand, whereas the three above are localisation
// keys.
constexpr const char* UNDER_MAINTENANCE = "Server under maintenance.";
constexpr float LOCKED_LOGIN_DELAY_SECONDS = 1;

// Empty both without a hub and with a hub that holds no login; callers treat the two alike.
Shared<request::RequestLogin> CachedLogin() {
  const Handle<GameClient> hub = GameClient::Current();
  return hub ? hub->CachedRequestLogin() : nullptr;
}

// The callback captures the flag and nothing of the session, and finds the driver's port when it
// runs.
Callback<> LeaveScene(bool goToSplashScreen) {
  return {NO_OWNER, [goToSplashScreen] { Use<MatchDriverPort>().GoToMainMenu(goToSplashScreen); }};
}

// Takes finished text, not keys. The default label is evaluated at each call, so it follows the
// language of that moment.
void OpenDialog(std::string title, std::string message, Callback<> onAccept,
                std::string acceptLabel = Localizable::Localize("localised.accept.key", {}, "Ok")) {
  ui::NotificationScreenController::OpenWithOneButton(std::move(title), std::move(message), std::move(acceptLabel),
                                                      std::move(onAccept));
}

}  // namespace

// The join may be answered while the notice shows, and charge the stake, whose record the match's end would bring: the
// menu asks for it again.
void NetworkController::OpenJoinErrorDialog(const std::string& status) {
  const auto leave = [] {
    Use<MatchDriverPort>().GoToMainMenu(false);
    if (const Handle<GameClient> hub = GameClient::Current(); hub && hub->Player()) hub->RequestPlayerRecord();
  };
  ui::NotificationScreenController::Open({.title = Localizable::Localize("common.error.title.label"),
                                          .message = Localizable::Localize(status),
                                          .showAcceptBtn = true,
                                          .acceptBtnLabel = Localizable::Localize("common.error.ok.label"),
                                          .onAccept = {NO_OWNER, leave}},
                                         true, {this, [this](const Handle<ui::UIScreenController>& dialog) {
                                                  // The dialog is kept so that `ResponseJoinTable` can
                                                  // close it if the match arrives after all. The
                                                  // callback writes to a member, hence its owner is
                                                  // the session.
                                                  dialog->closeOnEscape = false;
                                                  joinErrorDialog = dialog;
                                                }});
}

void NetworkController::RequestMessage(const Shared<model::RequestMessage>& request, ResponseCallback onSuccess,
                                       ErrorCallback onFailure) {
  const Shared<GameSocketIOClient> client = GetSocketIOClient();
  // `GetSocketIOClient` has tried a rebuild by now, so there is still no client when, for example,
  // the hub gives no address. The failure is posted rather than called, so the caller hears of it
  // later, as it would of a failed request.
  if (!client) return platform::Post(onFailure, EnumName(Status::UNINITIALIZED));
  client->RequestMessage(request, platform::OnMainThread<Shared<model::ResponseMessage>>(NO_OWNER, onSuccess),
                         platform::OnMainThread<std::string>(NO_OWNER, onFailure), REQUEST_TIMEOUT_MILLIS);
}

void NetworkController::RequestServerStatus(bool loginAfterResponse) {
  // Or-ed in, so that a plain status request does not cancel the login that an earlier one has
  // still to bring.
  loginAfterResponseServerStatus |= loginAfterResponse;
  // Starts the watchdog's wait only if a login is to follow. After more than 10,000 ms without an
  // answer `NetworkCheck` rebuilds the connection.
  if (loginAfterResponse) loginStartDate = Use<platform::Clock>().SinceStart();
  if (const auto client = GetSocketIOClient()) client->RequestServerStatus({}, {}, REQUEST_TIMEOUT_MILLIS);
}

void NetworkController::RequestLogin(const Shared<request::RequestLogin>& request) {
  // Restarts the wait, so the server status and the login have ten seconds each. No callbacks are
  // needed: the reply comes back through `OnResponseLogin`.
  loginStartDate = Use<platform::Clock>().SinceStart();
  if (const auto client = GetSocketIOClient()) client->RequestLogin(request, {}, {}, REQUEST_TIMEOUT_MILLIS);
}

void NetworkController::RequestJoinTable(const Shared<request::RequestJoinTable>& request) {
  log::Info("_RequestJoinTable - lobbyType:{0} lobbyNum:{1} chipBoost:{2} tileSwap:{3}",
            EnumName(request->requestLobbyType), request->requestLobbyNum, request->requestChipBoost,
            request->requestTileSwap);
  RequestSeat(request);
}

void NetworkController::RequestSetTablePlayerReady(const Shared<request::RequestSetTablePlayerReady>& request) {
  log::Info("_RequestSetTablePlayerReady - chipBoost:{0} tileSwap:{1}", request->requestChipBoost,
            request->requestTileSwap);
  RequestSeat(request);
}

void NetworkController::RequestSeat(const Shared<model::RequestMessage>& request) {
  // Recorded before it is sent, so that the login of a later connection can find it and send it
  // again. A new request also takes back an earlier `GiveUpSeat`.
  unansweredSeatRequest = request;
  seatGivenUp = false;
  const auto onFailure = [this, request](const std::string& status) {
    // The answer may have come as a push, without the request's id.
    if (unansweredSeatRequest != request) return;
    // The join may have seated the player all the same, and the menu would leave them there: a login says where.
    if (const Shared<request::RequestLogin> login = CachedLogin(); seatGivenUp && login) {
      // The request stays recorded and the seat given up, so `ResponseLogin` drops the request
      // instead of sending it again.
      log::Info("NetworkController - no answer to the seat given up; asking the login where the player sits.");
      return RequestLogin(login);
    }
    // Cleared before the notice opens: `AwaitsJoin` turns false, and the next login finds no
    // recorded request to repeat after the player was told that it failed.
    unansweredSeatRequest = nullptr;
    OpenJoinErrorDialog(status);
    // Unanswered, the join may still have seated the player, and charged the stake.
    if (const Handle<GameClient> hub = GameClient::Current()) hub->RequestPlayerRecord();
  };
  // There is no success callback, because a join's reply is dispatched by its class and
  // `ResponseJoinTable` clears the record.
  RequestMessage(request, {}, {this, onFailure});
}

void NetworkController::RequestMatchAction(std::string matchID, std::string promptID, Shared<model::Tile> discardedTile,
                                           model::TileList tileSwapTiles) {
  // Sent without callbacks, so a failure is not reported to the caller; what the action leads to
  // arrives as match actions through `Hear`.
  RequestMessage(MakeShared<request::RequestMatchAction>(matchID, promptID, discardedTile, tileSwapTiles));
}

void NetworkController::RequestMatchAction(std::string matchID, std::string promptID, ResponseCallback onSuccess,
                                           ErrorCallback onFailure) {
  RequestMessage(MakeShared<request::RequestMatchAction>(matchID, promptID, nullptr), onSuccess, onFailure);
}

void NetworkController::RequestMatchState(std::string matchID) {
  // The reply is handled in `Hear`, which starts the driver's `UpdateMatchState` as a routine.
  RequestMessage(MakeShared<request::RequestMatchState>(matchID));
}

void NetworkController::RequestMatchReplay(std::string matchID) {
  log::Info("_RequestMatchReplay - matchID: {0}", matchID);
  RequestMessage(MakeShared<request::RequestMatchReplay>(matchID));
}

// The session registers no handler of its own for the answer; `RegisterRooms` passes it to the
// private rooms' controller.
void NetworkController::RequestLeaveTable(const Shared<request::RequestLeaveTable>& request) {
  log::Info("_RequestLeaveTable - table: {0}", request->requestTableID);
  RequestMessage(request);
}

// Join and ready requests share one field, so the cast tells them apart; a waiting ready request
// gives false, as an empty field does.
bool NetworkController::AwaitsJoin() const { return unansweredSeatRequest.As<request::RequestJoinTable>() != nullptr; }

// Only marks the intent. The recorded request stays, so `AwaitsJoin` can still be true until a
// reply, a failure or the next login settles it.
void NetworkController::GiveUpSeat() { seatGivenUp = true; }

void NetworkController::RequestExchangeCurrency(std::string exchangeID) {
  log::Info("_RequestExchangeCurrency - exchangeID: {0}", exchangeID);
  RequestMessage(MakeShared<request::RequestExchangeCurrency>(exchangeID));
}

// A guest's id is its whole credential.
void NetworkController::OnRequestLogin(const Shared<request::RequestLogin>&) { DebugLog("Request Login - ID: ***"); }

void NetworkController::OnRequestMessage(const Shared<model::RequestMessage>& request) {
  DebugLog("Request - " + request->_class);
}

void NetworkController::ResponseServerStatus(const Shared<response::ResponseServerStatus>& response) {
  // Kept whatever the reply's status, as `PopupMaintenanceMessage` reads its text from here later.
  configServerStatus = response->responseConfigServerStatus;
  // The flag is taken only when the status is a success, since `&&` stops before the exchange
  // otherwise. A failed status thus leaves the login due for the next successful one.
  if (response->IsResponseSuccess() && std::exchange(loginAfterResponseServerStatus, false)) {
    // The status has been answered. If no login can follow, nothing is awaited, and the watchdog
    // must not rebuild the connection behind the dialog.
    loginStartDate.reset();
    const Shared<request::RequestLogin> login = CachedLogin();
    // Without it nothing can be asked of the server, in the menu either: the player has to sign in again.
    if (!login) return PopupKeyedMessage(LOGIN_ERROR_TITLE, LOGIN_ERROR_MESSAGE, LeaveScene(true));
    RequestLogin(login);
  } else if (HasStatus(*response, Status::ERR_SERVER_MAINTENANCE)) {
    log::Info(UNDER_MAINTENANCE);
    PopupMaintenanceMessage();
  }
}

void NetworkController::OnResponseLogin(const Shared<model::RequestMessage>&,
                                        const Shared<response::ResponseLogin>& response) {
  // Any answer ends the wait, a refusal too: the watchdog counts silence, not failures.
  loginStartDate.reset();
  unansweredLogins = 0;
  if (HasStatus(*response, Status::SUCCESS)) {
    log::Info("Login Success");
    lockedLogins = 0;
    // Nothing else would come after a reply that cannot be read, and the player would wait for ever.
    if (Guard("the socket login", [&] { ResponseLogin(response); })) return;
  } else {
    log::Warning("Login failed : {0}.", response->responseStatus);
    if (HasStatus(*response, Status::ERR_SERVER_MAINTENANCE)) return PopupMaintenanceMessage();
    // The server holds the account for a moment, as while it lets go of an earlier connection: it is asked again.
    if (HasStatus(*response, Status::ERR_LOCK_FAILED) && ++lockedLogins <= forceReinitializeAttemptsLimit) {
      // With a limit of 5, refusals 1 to 5 each lead to another try a second later. The sixth
      // raises the count to 6 and falls through to the general error below. A successful login
      // sets the count back to 0.
      return AskAgainForLogin();
    }
    if (HasStatus(*response, Status::ERR_UNAUTHORIZED))
      return PopupMessage(LOGIN_ERROR_TITLE, LOGIN_REFUSED_MESSAGE, true);
  }
  // Also reached from the success branch, when `Guard` reports that handling the reply failed.
  PopupMessage(LOGIN_ERROR_TITLE, LOGIN_ERROR_MESSAGE, true);
}

void NetworkController::AskAgainForLogin() {
  // Keeps the watchdog counting through the delay. If the cached login is gone when the delay
  // ends, nothing is sent, and the running wait leads to a rebuild.
  loginStartDate = Use<platform::Clock>().SinceStart();
  CallAfter(LOCKED_LOGIN_DELAY_SECONDS, [this] {
    if (const Shared<request::RequestLogin> login = CachedLogin()) RequestLogin(login);
  });
}

// Decides how to go on after a login, and the first case that applies wins: a match at its table,
// the hub's match, a driver that resumes by itself, the driver's unfinished match, a seat given
// up, the hub's cached join, an unanswered seat request, and last the prompt to join. Reordering
// them changes which one wins.
void NetworkController::ResponseLogin(const Shared<response::ResponseLogin>& response) {
  // `IsConnectedAndAuthorized` compares this id with the client's present one, so a new connection
  // does not count as authorized until its own login succeeds.
  authorizedSocketID = socketIOClient->GetSocketID();
  const Shared<model::GameConfig> config = model::GameConfig::FromData(response->responseGameConfigData);
  const Shared<model::Player> player = model::Player::FromData(response->responsePlayerData);
  const Shared<model::Table> table = model::Table::FromData(response->responseReconnectTableData);
  const Shared<model::Match> match = model::Match::FromData(response->responseReconnectMatchData);

  // Comes ahead of the cases below because several of them return early, and the rooms must hear
  // of each login.
  if (const auto rooms = Rooms()) rooms->OnReconnect(response);
  MatchDriverPort& driver = Use<MatchDriverPort>();
  driver.SetGameConfig(config);

  const Handle<GameClient> hub = GameClient::Current();
  // The join and the match are taken out before the hub's cached match data is cleared, since the
  // cases below still need them.
  const Shared<request::RequestJoinTable> joinRequest = hub->CachedRequestJoinTable();
  const Shared<model::Match> hubMatch = hub->ExistingMatchModel();
  hub->ClearCachedMatchData();
  // A match shows that the seat was granted, so there is nothing left to send again.
  if (match) unansweredSeatRequest = nullptr;

  if (table) {
    log::Info("NetworkController._ResponseLogin - ResponseTable not null.");
    driver.UpdateCachedPlayer(player);
    driver.UpdateCachedTable(table);
    if (match) {
      // The board is emptied before the match is put on it, in the same order as for a new match
      // in `ResponseJoinTable`.
      driver.ResetBoard();
      StartRoutine(driver.ReloginGameStart(match));
      return;
    }
  }

  // Forced, since this connection may have been made because an earlier resynchronisation hung.
  const Shared<model::Match> driverMatch = driver.CurrentMatch();
  if (!table && hubMatch) return driver.RequestResyncMatchState(hubMatch->_id, true);
  // Must come before the check of the driver's own match: a driver waiting for a match that the
  // server no longer runs would otherwise be told to ask for it again.
  if (driver.ResumeWithoutMatch()) return;
  // A match with an end date is over and needs no resynchronisation, so its result can stay on the
  // table.
  if (driverMatch && !driverMatch->matchEndDate) return driver.RequestResyncMatchState(driverMatch->_id, true);

  // With no match to resume, the driver has no occasion to hide it.
  ReconnectingPanel::ShowIfPresent(false);
  // The login has told where the player sits, and the way out goes on from there: a table is left, not shown.
  if (seatGivenUp) {
    // Returning here also keeps the hub's cached join from being sent.
    unansweredSeatRequest = nullptr;
    return;
  }
  if (table) {
    // The table shows that a join has arrived, but not that a ready request has.
    if (!unansweredSeatRequest.As<request::RequestSetTablePlayerReady>()) unansweredSeatRequest = nullptr;
  } else if (joinRequest) {
    // Goes before an unanswered request, which `RequestSeat` overwrites with this one.
    return RequestJoinTable(joinRequest);
  }
  if (unansweredSeatRequest) {
    // A login can be repeated on the same connection, as after `ResponseUnauthorized`, while the
    // request still waits for its answer; sending it then would ask twice. On a rebuilt connection
    // it is no longer pending and goes out again.
    if (!socketIOClient->IsPending(unansweredSeatRequest->requestID)) RequestSeat(unansweredSeatRequest);
  } else if (!table && !driverMatch) {
    // A match that the driver still has at this point has ended, and the prompt is held back for
    // it.
    driver.PromptJoinTable();
  }
}

void NetworkController::OnResponseMessage(const Shared<model::RequestMessage>& request,
                                          const Shared<model::ResponseMessage>& response) {
  if (!response) return log::Warning("Response is null");
  // Caught before the dispatch, so that one dialog answers for all message classes and no handler
  // sees the reply. The login wait ends too, or the watchdog would rebuild behind the dialog.
  if (HasStatus(*response, Status::ERR_SERVER_MAINTENANCE)) {
    loginStartDate.reset();
    return PopupMaintenanceMessage();
  }
  // A failed reply is logged and still dispatched, so handlers have to check the status themselves
  // where it matters.
  if (!HasStatus(*response, Status::SUCCESS)) {
    log::Warning("Request failed: {0}, Response status: {1}", request ? request->_class : "", response->responseStatus);
  }
  Dispatch(response, request != nullptr);
}

void NetworkController::Dispatch(const Shared<model::ResponseMessage>& message, bool asked) {
  // False means that no handler took the message, and what follows only chooses how loudly to log
  // it.
  if (PerRun<SessionPushes>().Hand(*this, message)) return;
  // A reply has had its request's callback, as a refusal in the class of no request has; a push is lost.
  if (asked) return log::Info("Response unknown message type : {0}", message->_class);
  log::Warning("Response unknown message type : {0}", message->_class);
}

void NetworkController::Hear(SessionPushes& pushes) {
  // The handlers capture nothing and are given the session along with the message, so they are not
  // tied to the session of one scene.
  pushes.On<response::ResponseUnauthorized>(
      [](NetworkController& session, const auto&) { session.ResponseUnauthorized(); });
  pushes.On<response::ResponseServerStatus>(
      [](NetworkController& session, const Shared<response::ResponseServerStatus>& status) {
        session.ResponseServerStatus(status);
      });
  pushes.On<response::ResponseJoinTable>(
      [](NetworkController& session, const Shared<response::ResponseJoinTable>& join) {
        session.ResponseJoinTable(join);
      });
  pushes.On<response::ResponseMatchAction>(
      [](NetworkController& session, const Shared<response::ResponseMatchAction>& action) {
        // The flag holds back actions and match ends only; joins, replays and match states still
        // pass while it is set.
        if (!session.stopUpdate) Use<MatchDriverPort>().QueueResponseMatchAction(action);
      });
  pushes.On<response::ResponseMatchEnd>([](NetworkController& session, const Shared<response::ResponseMatchEnd>& end) {
    if (!session.stopUpdate) session.ResponseMatchEnd(end);
  });
  pushes.On<response::ResponseMatchReplay>(
      [](NetworkController& session, const Shared<response::ResponseMatchReplay>& replay) {
        // Started as a routine of the session, so `StopAllTasks` ends it along with the others.
        session.StartRoutine(Use<MatchDriverPort>().RunMatchReplay(replay));
      });
  pushes.On<response::ResponseMatchState>(
      [](NetworkController& session, const Shared<response::ResponseMatchState>& state) {
        // A missing status becomes an empty string, as the driver takes a plain string.
        session.StartRoutine(Use<MatchDriverPort>().UpdateMatchState(
            state->responseMatch, state->responseTable, state->responseLobby, state->responseStatus.value_or("")));
      });
}

void NetworkController::ResponseUnauthorized() {
  log::Info("NetworkController - _ResponseUnauthorized");
  if (const Shared<request::RequestLogin> login = CachedLogin()) {
    log::Info("NetworkController - _ResponseUnauthorized - Relogin");
    RequestLogin(login);
  } else {
    log::Warning(
        "NetworkController - _ResponseUnauthorized - Unable to find cached login. Redirecting to splash screen.");
    Use<MatchDriverPort>().GoToMainMenu(true);
  }
}

void NetworkController::ResponseJoinTable(const Shared<response::ResponseJoinTable>& response) {
  MatchDriverPort& driver = Use<MatchDriverPort>();
  // Cleared for a refusal too. If the request's failure callback runs later, it finds another
  // value here and opens no notice.
  unansweredSeatRequest = nullptr;
  driver.ProcessResponseJoinTable(response);
  // Without a table HUD, the driver has processed the reply but no match is started from here.
  if (!response->responseMatch || !driver.HasTableHud()) return;
  // A late answer, of a match that a login has brought back already.
  const Shared<model::Match> current = driver.CurrentMatch();
  // Starting it again would reset a board that is already in play.
  if (current && current->_id == response->responseMatch->_id) return;
  driver.ResetBoard();
  log::Info("_ResponseJoinTable - Match started - _id: {0}", response->responseMatch->_id);
  driver.StartGame(response->responseMatch, false);
  // Answered after all: the match is the player's to play.
  if (joinErrorDialog && !joinErrorDialog->Closing()) joinErrorDialog->Close();
}

void NetworkController::ResponseExchangeCurrency(const Shared<response::ResponseExchangeCurrency>& response) {
  Use<MatchDriverPort>().UpdateCachedPlayer(response->responsePlayer);
}

void NetworkController::ResponseMatchEnd(const Shared<response::ResponseMatchEnd>& response) {
  // The match must end on the table whatever becomes of the hub's part.
  Guard("a match end", [&] {
    const Handle<GameClient> hub = GameClient::Current();
    if (!hub || !hub->Player()) return;
    // Updates the hub's own player object, and leaves it alone when the reply carries no player.
    if (response->responsePlayer) hub->Player()->UpdateController(response->responsePlayer);
    // A held version 7 against 8 in the reply fetches the configuration again; an equal or lower
    // number does not.
    const auto mainSection = Configured<model::ConfigMain>();
    if (mainSection && mainSection->configVersion < response->responseConfigVersion) hub->DoRequestGameConfig();
  });
  // Goes through the same queue as the actions, so the end is appended behind those that arrived
  // before it.
  Use<MatchDriverPort>().QueueResponseMatchAction(response);
}

void NetworkController::StopResponseMatchAction() {
  // The flag belongs to the session, not to the connection, so a rebuild does not lift it;
  // `ResumeResponseMatchAction` does.
  stopUpdate = true;
  log::Info("StopResponseMatchAction - stopped response match action update");
}

void NetworkController::ResumeResponseMatchAction() {
  stopUpdate = false;
  log::Info("ResumeResponseMatchAction - resumed response match action update");
}

void NetworkController::PopupMessage(std::string_view titleKey, std::string_view messageKey,
                                     bool redirectToMenu) const {
  // Without a redirect the accept button has no action of its own, and the player stays in the
  // scene.
  PopupKeyedMessage(titleKey, messageKey, redirectToMenu ? LeaveScene(false) : nullptr);
}

void NetworkController::PopupMessageRestartApp(std::string_view titleKey, std::string_view messageKey) const {
  // Accepting quits the application. `NetworkCheck` uses this when the first connection has not
  // come within its limit.
  PopupKeyedMessage(titleKey, messageKey, {NO_OWNER, [] { engine::World::Current().RequestQuit(); }});
}

void NetworkController::PopupKeyedMessage(std::string_view titleKey, std::string_view messageKey,
                                          Callback<> onAccept) const {
  DebugLog(Format("NetworkController - Popup title:{0} | message: {1}", titleKey, messageKey));
  // A key without a translation still gives readable text, such as "message key:
  // login.notification.error.message".
  OpenDialog(Localizable::Localize(titleKey, {}, "Something went wrong"),
             Localizable::Localize(messageKey, {}, Format("message key: {0}", messageKey)), std::move(onAccept));
}

void NetworkController::PopupMaintenanceMessage() const {
  log::Info("NetworkController - Server under maintenance.");
  // The language is read at each call, so a change applies to the next dialog. The fixed English
  // text stands in when no server status has been stored or it has no text for that language.
  const std::string language = Use<platform::Preferences>().GetString("game.language");
  OpenDialog("Maintenance",
             configServerStatus ? configServerStatus->configLocMaintenanceMessage.ValueOr(language, UNDER_MAINTENANCE)
                                : UNDER_MAINTENANCE,
             LeaveScene(true));
}

void NetworkController::DebugLog(std::string_view text) const {
  // Off by default. Callers build the text before the flag is tested, so costly text is paid for
  // even when nothing is logged.
  if (ShowNetworkControllerDebugLog) log::Info(text);
}

}  // namespace tilehaven::core
