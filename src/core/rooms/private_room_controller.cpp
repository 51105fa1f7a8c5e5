/*
 * Keeps private rooms in a map by room code and changes them from two sides: replies to its own
 * HTTP requests, and pushes handed in by the socket session. Both sides first store the table,
 * then adjust the current room and the in-room flag, and only then raise events or broadcast graph
 * triggers, so that listeners can look the table up. Join and listen requests get their answer
 * through an event that the push handler raises, not through the socket reply. `Initialize` must
 * run before anything that reads the player or the configuration.
 */
#include "core/rooms/private_room_controller.h"

#include "base/log.h"
#include "base/run_state_fwd.h"
#include "base/text.h"
#include "core/hub/hub.h"
#include "core/net/statuses.h"
#include "core/player/player_controller.h"
#include "core/session/match_driver_port.h"
#include "core/session/network_controller.h"
#include "engine/graph/graph.h"
#include "model/config/config_lobby.h"
#include "model/config/game_config.h"
#include "model/match/table.h"
#include "model/messages/login_messages.h"
#include "model/messages/match_messages.h"
#include "model/messages/table_messages.h"
#include "model/player/player.h"
#include "platform/preferences.h"
#include "services/localization/localizable.h"
#include "ui/dialogs/notification_screen.h"

namespace tilehaven::core {
namespace {

namespace request = model::request;
using namespace model::response;
using engine::Graph;
using model::ResponseMessage;
using model::Table;
using services::Localizable;

constexpr size_t ROOM_CODE_LENGTH = 5;

bool IsVoteOpen(const Table& table) { return table.privateRoomAbandonInitiator != PrivateRoomController::NO_VOTE; }

void ShowRoomGoneDialog(std::string message) {
  ui::NotificationScreenController::OpenWithOneButton(
      Localizable::Localize("mainmenu.privateroom.title.label"), std::move(message),
      Localizable::Localize("common.error.ok.label"),
      {NO_OWNER, [] { Use<MatchDriverPort>().GoToPrivateRoomScene(); }});
}

// Without a session `onError` runs before this returns, and `onReply` is never used. Callers must
// therefore have their state ready before they send.
void SendOverSocket(const Shared<model::RequestMessage>& message, ResponseCallback onReply, ErrorCallback onError) {
  const Handle<NetworkController> session = NetworkController::Instance();
  if (!session) return onError(EnumName(model::CommonResponseStatus::ERR_NETWORK_ERROR));
  session->RequestMessage(message, std::move(onReply), std::move(onError));
}

// For a request whose outcome arrives as a push alone: only a missing session can be told at once.
void SendUnanswered(std::string_view name, const Shared<model::RequestMessage>& message, const ErrorCallback& onError) {
  if (const Handle<NetworkController> session = NetworkController::Instance()) return session->RequestMessage(message);
  const std::string status = EnumName(model::CommonResponseStatus::ERR_NETWORK_ERROR);
  log::Warning("{0} failed: {1}", name, status);
  onError(status);
}

// For a request whose answer reaches a handler as a `Push`, with or without the request's id. Reports what that handler
// will never hear of, unless it has set `answered` by then.
template <class Push>
void SendForPush(const Shared<model::RequestMessage>& message, Shared<bool> answered, ErrorCallback onError) {
  // `answered` is shared with the event subscriber. Once the push has been handled, a late
  // transport error for the same request is dropped instead of being reported on top of the
  // outcome.
  const auto fail = [answered, onError](const std::string& error) {
    if (!*answered) onError(error);
  };
  // A refusal of class `Push` is left to the push handler, which reports it through the event. A
  // refusal of another class would not reach that handler, so it is reported here. For a join, a
  // failed `ResponseJoinTable` is thus passed over, and a failed plain reply calls `onError`.
  const auto check = [fail](const Shared<ResponseMessage>& response) {
    if (!response->IsResponseSuccess() && !response.As<Push>()) fail(response->responseStatus.value());
  };
  SendOverSocket(message, {NO_OWNER, check}, {NO_OWNER, fail});
}

}  // namespace

DEFINE_CLASS(PrivateRoomController, "PrivateRoomController");

Handle<PrivateRoomController> Rooms() {
  const Handle<Hub> hub = Hub::Current();
  return hub ? hub->PrivateRoomController() : nullptr;
}

Handle<PrivateRoomController> PrivateRoomController::Create(const Shared<model::GameConfig>& config,
                                                            const Handle<IPlayerController>& player) {
  if (!config || !player) {
    log::Warning("config or player should not be null");
    return nullptr;
  }
  // The scene object hangs under the hub's owner when there is a hub. The controller is
  // initialized before it is returned, so a caller never gets one without its player and
  // configuration.
  const auto object = engine::SceneObject::Create("Private Room Controller");
  if (const Handle<Hub> hub = Hub::Current()) object->SetParent(hub->Owner());
  const auto controller = object->Add<PrivateRoomController>();
  controller->Initialize(config, player);
  return controller;
}

void PrivateRoomController::Initialize(const Shared<model::GameConfig>& newConfig,
                                       const Handle<IPlayerController>& newPlayer) {
  // The flag is set and tested in one step. A second call changes nothing, not even the
  // configuration, and does not subscribe to the player again; `UpdateController` is the way to
  // replace the configuration later.
  if (std::exchange(initialized, true)) return;
  config = newConfig;
  player = newPlayer;
  roomTokens = player->Model()->playerPrivateRoomKeys;
  normalLobby = GetPrivateRoomLobby(NORMAL_LOBBY_ID);
  bloodbathLobby = GetPrivateRoomLobby(BLOODBATH_LOBBY_ID);

  // Takes the first running room that seats the player. When there is none, the flag and its
  // stored preference stay as they were. Entries may be null, because the reply's list is handed
  // on unfiltered.
  const auto findOwnRoom = [this](const std::vector<Shared<Table>>& tables) {
    for (const Shared<Table>& table : tables) {
      if (!table || table->tableEnded || !SeatsLocalPlayer(*table)) continue;
      SetInRoom(true);
      currentRoomID = table->privateRoomCode;
      return;
    }
  };
  GetPrivateRooms({this, findOwnRoom},
                  {this, [](const std::string&) { log::Warning("error in getting private rooms"); }});
  player->OnPlayerUpdateEvent().Subscribe(this, &PrivateRoomController::OnPlayerUpdate);
}

void PrivateRoomController::OnPlayerUpdate() {
  // The tokens are copied before the event is raised, so that a listener that reads `RoomTokens`
  // gets the new number.
  roomTokens = player->Model()->playerPrivateRoomKeys;
  PlayerUpdatedEvent.Raise();
}

Shared<model::Lobby> PrivateRoomController::GetPrivateRoomLobby(int lobbyNum) const {
  return config->configLobby ? config->configLobby->GetLobby(model::LobbyType::PRIVATE_ROOM, lobbyNum) : nullptr;
}

// Without lobbies there is no room to create.
bool PrivateRoomController::CanCreateRooms() const {
  return config->configLobby && !config->configLobby->configPrivateRoomMaintenance;
}

int64_t PrivateRoomController::GetRoundCountdown(int lobbyNum) const {
  const Shared<model::Lobby> lobby = GetPrivateRoomLobby(lobbyNum);
  if (!lobby) {
    log::Warning("Incorrect lobby id in get round countdown");
    return 0;
  }
  return lobby->privateRoomCountdownTimeOptions.empty() ? 0 : lobby->privateRoomCountdownTimeOptions.front();
}

int64_t PrivateRoomController::GetRoundCost(int lobbyNum, int rounds) const {
  const Shared<model::Lobby> lobby = GetPrivateRoomLobby(lobbyNum);
  return lobby ? lobby->privateRoomRoundsKeyCosts.ValueOr(rounds, -1) : -1;
}

PlayerValidationResult PrivateRoomController::ValidateRoomCode(std::string_view roomCode) {
  // Only the length is checked, in UTF-16 units: "12345" passes and "1234" does not. Whether such
  // a room exists is for the server to say.
  if (Utf16Length(roomCode) == ROOM_CODE_LENGTH) return {true, ""};
  return {false,
          Localizable::Localize("privateroom.lobby.join.roomID.invalid.label", {}, "Please enter valid room ID")};
}

Shared<Table> PrivateRoomController::GetTableDetails(std::string_view roomCode) const {
  return tableListByRoomCode.ValueOr(roomCode);
}

bool PrivateRoomController::IsPlayerSeatedInTable(std::string_view playerID, std::string_view roomCode) const {
  const Shared<Table> table = GetTableDetails(roomCode);
  return table && table->tablePlayerSeats.Contains(playerID);
}

bool PrivateRoomController::CanAbandon(std::string_view playerID, std::string_view roomCode) const {
  const Shared<model::TablePlayer> seated = FindSeated(playerID, roomCode);
  // The second lookup needs no null check, since `FindSeated` finds a player only in a table that
  // is in the map. A player who is ready, or a room without a completed match, gives false.
  return seated && !seated->playerReady && GetTableDetails(roomCode)->tableCompletedMatches > 0;
}

bool PrivateRoomController::CanReady(std::string_view playerID, std::string_view roomCode) const {
  const Shared<model::TablePlayer> seated = FindSeated(playerID, roomCode);
  return seated && !seated->playerReady && !seated->playerAbandon;
}

bool PrivateRoomController::HasPlayerVoteAbandon(std::string_view roomCode) const {
  const Shared<Table> table = GetTableDetails(roomCode);
  // True for a vote that anyone in the room has started, not just the local player.
  return table && IsVoteOpen(*table);
}

bool PrivateRoomController::isCreatorAndListening() const {
  const Shared<Table> table = GetTableDetails(currentRoomID);
  return table && table->privateRoomCreatorListening && table->privateRoomCreator &&
         table->privateRoomCreator->_id == player->Model()->_id;
}

// Clearing the flag is what makes the answer true only once: the ended table stays in the map, but
// the next call stops at `playerInPrivateRoom`.
bool PrivateRoomController::CheckAndUpdateCurrentTableEnded(std::string_view roomCode) {
  const Shared<Table> table = GetTableDetails(roomCode);
  if (!playerInPrivateRoom || roomCode != currentRoomID || !table || !table->tableEnded) return false;
  SetInRoom(false);
  return true;
}

// `onError` serves both for a reply with a failed status and for an error of the transport.
// `apply` runs only when the reply is successful and of class `Reply`; a successful reply of
// another class ends here without any callback.
template <class Reply, class Apply>
void PrivateRoomController::SendOverHttp(const Shared<model::RequestMessage>& request, ErrorCallback onError,
                                         Apply apply) {
  const auto answered = [onError, apply](const Shared<ResponseMessage>& response) {
    if (!response->IsResponseSuccess()) return onError(response->responseStatus.value());
    if (const Shared<Reply> reply = response.As<Reply>()) apply(reply);
  };
  Hub::Current()->DoRequestMessage(request, {this, answered}, onError);
}

void PrivateRoomController::GetPrivateRooms(Callback<std::vector<Shared<Table>>> onSuccess, ErrorCallback onError) {
  // The request is sent with the base class as its `Reply`, so that any successful reply gets here
  // and one of the wrong class can be reported as an error rather than be ignored. Tables that are
  // no private rooms are not stored but still reach `onSuccess`.
  const auto apply = [this, onSuccess, onError](const Shared<ResponseMessage>& response) {
    const auto reply = response.As<ResponseGetPrivateRooms>();
    if (!reply) return onError(EnumName(model::CommonResponseStatus::ERR_PROCESSING_ERROR));
    for (const Shared<Table>& table : reply->responseTables) CacheRoom(table);
    onSuccess(reply->responseTables);
  };
  SendOverHttp<ResponseMessage>(request::Create<request::RequestGetPrivateRooms>(), onError, apply);
}

void PrivateRoomController::RequestPeekPrivateRoom(const std::string& roomCode, Callback<> onSuccess,
                                                   ErrorCallback onError) {
  const auto apply = [this, onSuccess, onError](const Shared<ResponsePeekPrivateRoom>& reply) {
    // The request itself has succeeded, so the refusal to let the player in has to be turned into
    // an error status here. The room is then neither stored nor remembered.
    if (!reply->responseCanJoin) return onError(EnumName(model::MahjongResponseStatus::ERR_PRIVATE_ROOM_FULL));
    CacheRoom(reply->responseTable);
    // The lobby is told by its type's name: one that contains "blood", in any case, stores 2 in
    // the preference, and any other stores 1.
    const bool bloodbath = ContainsIgnoreCase(reply->responseTable->tableLobby->lobbyType, "blood");
    Use<platform::Preferences>().SetInt("CacheLobbyType", bloodbath ? BLOODBATH_LOBBY_ID : NORMAL_LOBBY_ID);
    onSuccess();
  };
  SendOverHttp<ResponsePeekPrivateRoom>(MakeShared<request::RequestPeekPrivateRoom>(roomCode), onError, apply);
}

void PrivateRoomController::RequestCreatePrivateRoom(const request::CreateRoomOptions& options,
                                                     Callback<Shared<ResponseCreatePrivateRoom>> onSuccess,
                                                     ErrorCallback onError) {
  const auto apply = [this, onSuccess](const Shared<ResponseCreatePrivateRoom>& reply) {
    // Creating a room makes it the current one but does not put the player in it. The in-room flag
    // waits for a join push whose table seats the player.
    currentRoomID = reply->responseTable->privateRoomCode;
    CacheRoom(reply->responseTable);
    ApplyPlayer(reply->responsePlayer);
    onSuccess(reply);
  };
  SendOverHttp<ResponseCreatePrivateRoom>(MakeShared<request::RequestCreatePrivateRoom>(options), onError, apply);
}

void PrivateRoomController::RequestCancelPrivateRoom(const std::string& tableID, const std::string& roomCode,
                                                     Callback<> onSuccess, ErrorCallback onError) {
  // The server is asked by table id, but the map is keyed by room code, which is why the caller
  // gives both. The current room and the in-room flag are left alone here.
  const auto apply = [this, roomCode, onSuccess](const Shared<ResponseCancelPrivateRoom>& reply) {
    tableListByRoomCode.Remove(roomCode);
    ApplyPlayer(reply->responsePlayer);
    onSuccess();
  };
  SendOverHttp<ResponseCancelPrivateRoom>(MakeShared<request::RequestCancelPrivateRoom>(tableID), onError, apply);
}

void PrivateRoomController::RequestLeavePrivateRoom(const std::string& tableID, Callback<> onSuccess,
                                                    ErrorCallback onError) {
  const auto apply = [this, onSuccess](const Shared<ResponseLeaveTable>& reply) {
    tableListByRoomCode[currentRoomID] = reply->responseTable;
    SetInRoom(false);
    onSuccess();
  };
  SendOverHttp<ResponseLeaveTable>(MakeShared<request::RequestLeavePrivateRoom>(tableID), onError, apply);
}

void PrivateRoomController::RequestRemovePrivateRoomBot(const std::string& tableID, Callback<> onSuccess,
                                                        ErrorCallback onError) {
  const auto apply = [this, onSuccess](const Shared<ResponseLeaveTable>& reply) {
    CacheRoom(reply->responseTable);
    // The answer comes over HTTP and not through a push handler, so the event that tells listeners
    // of the changed table has to be raised here.
    TableUpdatedEvent.Raise();
    onSuccess();
  };
  SendOverHttp<ResponseLeaveTable>(MakeShared<request::RequestRemovePrivateRoomBot>(tableID), onError, apply);
}

void PrivateRoomController::RequestJoinPrivateRoom(const std::string& roomCode, Callback<> onSuccess,
                                                   ErrorCallback onError) {
  const auto answered = MakeShared<bool>(false);
  // Earlier listeners go first, or the callbacks of a former request would hear this answer too.
  // The new one is in place before the request is sent, so that even an early push finds it.
  PlayerJoinPrivateRoomLobbyEvent.Clear();
  PlayerJoinPrivateRoomLobbyEvent.Subscribe(this, [=, this](const Shared<ResponseJoinTable>& response) {
    *answered = true;
    if (!response->IsResponseSuccess()) return onError(response->responseStatus.value());
    CacheRoom(response->responseTable);
    onSuccess();
  });
  SendForPush<ResponseJoinTable>(MakeShared<request::RequestJoinPrivateRoom>(roomCode), answered, onError);
}

void PrivateRoomController::RequestListenPrivateRoom(const std::string& tableID, bool listen, Callback<> onSuccess,
                                                     ErrorCallback onError) {
  const auto answered = MakeShared<bool>(false);
  ListenPrivateRoomEvent.Clear();
  // To stop listening, the old listener is dropped and none replaces it, so `onSuccess` is not
  // called then. `onError` can still hear of a transport error or of a refusal of another class.
  if (listen) {
    ListenPrivateRoomEvent.Subscribe(this, [=, this](const Shared<ResponseListenPrivateRoom>& response) {
      *answered = true;
      OnListenAnswer(*response, onSuccess, onError);
    });
  }
  // Without a session this ends quietly, where a join would report "ERR_NETWORK_ERROR".
  if (!NetworkController::Instance()) return;
  SendForPush<ResponseListenPrivateRoom>(MakeShared<request::RequestListenPrivateRoom>(tableID, listen), answered,
                                         onError);
}

void PrivateRoomController::OnListenAnswer(const ResponseListenPrivateRoom& response, const Callback<>& onSuccess,
                                           const ErrorCallback& onError) {
  if (response.IsResponseSuccess()) {
    const Shared<Table>& table = response.responseTable;
    // A successful answer that does not show the creator as listening is no confirmation, so
    // neither callback runs.
    if (!table || !table->privateRoomCreatorListening) return;
    CacheRoom(table);
    currentRoomID = table->privateRoomCode;
    onSuccess();
  } else if (HasStatus(response, model::MahjongResponseStatus::ERR_PRIVATE_ROOM_STARTED)) {
    // A match that has already started is not passed to `onError`: the player is marked as out of
    // the room, and the dialog's button leads back to the private room scene.
    SetInRoom(false);
    ShowRoomGoneDialog(Localizable::Localize("privateroom.lobby.listen.matchStarted.message"));
  } else {
    onError(response.responseStatus.value());
  }
}

void PrivateRoomController::RequestAddPrivateRoomBot(const std::string& tableID, ErrorCallback onError) {
  // Only a refusal matters here. Success is not reported, since the changed table comes as a push.
  const auto check = [onError](const Shared<ResponseMessage>& response) {
    if (!response->IsResponseSuccess()) onError(response->responseStatus.value());
  };
  SendOverSocket(MakeShared<request::RequestAddPrivateRoomBot>(tableID), {this, check}, onError);
}

void PrivateRoomController::RequestPlayerReady(const std::string& tableID, bool ready, ErrorCallback onError) {
  SendUnanswered("RequestPlayerReady", MakeShared<request::RequestSetPrivateRoomReady>(tableID, ready), onError);
}

void PrivateRoomController::RequestAbandonPrivateRoom(const std::string& tableID, bool abandon, ErrorCallback onError) {
  SendUnanswered("RequestAbandonPrivateRoom", MakeShared<request::RequestSetPrivateRoomAbandon>(tableID, abandon),
                 onError);
}

void PrivateRoomController::OnResponseJoinTable(const Shared<ResponseJoinTable>& response) {
  if (!response->IsResponseSuccess()) {
    // The requester hears of the refusal first. The two checks after it then use the refusal to
    // catch up on a push that was lost: a cancelled room has ended, and a running match means that
    // the round has begun.
    PlayerJoinPrivateRoomLobbyEvent.Raise(response);
    if (HasStatus(*response, model::MahjongResponseStatus::ERR_PRIVATE_ROOM_CANCELLED)) OnRoomEndedUnheard();
    if (HasStatus(*response, model::MahjongResponseStatus::ERR_MATCH_IS_RUNNING)) OnRoundBegunUnheard();
    return;
  }
  const Shared<Table> table = response->responseTable;
  if (!CacheRoom(table)) return;
  currentRoomID = table->privateRoomCode;
  // This only ever sets the flag. A creator who watches without a seat gets the room as the
  // current one but is not counted as in it.
  if (!playerInPrivateRoom && SeatsLocalPlayer(*table)) SetInRoom(true);
  PlayerJoinPrivateRoomLobbyEvent.Raise(response);
  PlayerJoinPrivateRoomEvent.Raise(bool(response->responseMatch));
  FollowAbandonVote(*table);
  AbandonPrivateRoomEvent.Raise();
}

// Compares the popup's flag with the table, so that a trigger goes out only on a change. If the
// initiator goes from -1 to 2, the popup opens; a further push with 2 does nothing; a return to -1
// closes it.
void PrivateRoomController::FollowAbandonVote(const Table& table) {
  if (privateRoomAbandoned && !IsVoteOpen(table)) {
    Graph::Broadcast("TRIGGER_CLOSE_PRIVATE_ROOM_ABANDON");
    privateRoomAbandoned = false;
  } else if (!privateRoomAbandoned && IsVoteOpen(table)) {
    privateRoomAbandoned = true;
    Graph::Broadcast("TRIGGER_OPEN_PRIVATE_ROOM_ABANDON");
  }
}

void PrivateRoomController::OnResponseLeaveTable(const Shared<ResponseLeaveTable>& response) {
  if (!response->IsResponseSuccess()) return;
  // The player who left may be the local one, so the new table's seats decide whether the flag is
  // cleared.
  CacheRoomAndCheckSeat(response->responseTable);
  TableUpdatedEvent.Raise();
}

void PrivateRoomController::OnResponseTableUpdate(const Shared<ResponseTableUpdate>& response) {
  if (response->IsResponseSuccess() && CacheRoom(response->responseTable)) TableUpdatedEvent.Raise();
}

void PrivateRoomController::OnResponseMatchEnd(const Shared<ResponseMatchEnd>& response) {
  // The table is only stored, and no event is raised: whoever needs the result reads it from the
  // map.
  if (response->IsResponseSuccess()) CacheRoom(response->responseTable);
}

void PrivateRoomController::OnResponseMatchState(const Shared<ResponseMatchState>& response) {
  if (response->IsResponseSuccess()) CacheRoom(response->responseTable);
}

void PrivateRoomController::OnCancelPrivateRoom(const Shared<ResponseCancelPrivateRoom>& response) {
  if (!response->IsResponseSuccess()) return;
  ApplyPlayer(response->responsePlayer);
  // A push without a table says only that the room is gone. One with a table tells the two other
  // endings apart by its vote: an open vote means that the room was abandoned, and otherwise it
  // was cancelled.
  if (!response->responseTable) return OnRoomCancelled(*response);

  CacheRoomAndCheckSeat(response->responseTable);
  AbandonPrivateRoomEvent.Raise();
  if (IsVoteOpen(*response->responseTable)) {
    // The vote is over, so its flag is reset before the trigger. The in-room flag is not cleared
    // in this branch, unless the new table no longer seats the player.
    privateRoomAbandoned = false;
    Graph::Broadcast("TRIGGER_PRIVATE_ROOM_ABANDONED");
  } else {
    SetInRoom(false);
    Graph::Broadcast("TRIGGER_OPEN_PRIVATE_ROOM_CANCEL");
  }
}

// The end of a room, and the answer to what ended it, may be lost with the link, and the login that follows brings no
// idle room: the refusal of what is asked of it next is all that tells. Once a round has been played only a vote ends a
// room, and the room shows its winner, as at the end that was lost.
void PrivateRoomController::OnRoomEndedUnheard() {
  const Shared<Table> known = GetTableDetails(currentRoomID);
  // The `tableEnded` test also keeps a second refusal from announcing the end again, since the
  // table stored below is marked as ended.
  if (!known || known->tableEnded || known->tableCompletedMatches == 0 || !SeatsLocalPlayer(*known)) return;
  log::Info("Private room {0} has ended unheard", known->privateRoomCode);
  // The end is written to a copy, because the known table is shared and others may still hold it.
  // Storing the copy lets `CheckAndUpdateCurrentTableEnded` find the end as if the server had sent
  // it.
  const auto ended = MakeShared<Table>(*known);
  ended->tableEnded = true;
  ended->tableOpen = false;
  CacheRoom(ended);
  AbandonPrivateRoomEvent.Raise();
  privateRoomAbandoned = false;
  Graph::Broadcast("TRIGGER_PRIVATE_ROOM_ABANDONED");
}

// So may the push that the room's round has begun: the round is played at its table, whose login brings it.
void PrivateRoomController::OnRoundBegunUnheard() {
  const Shared<Table> known = GetTableDetails(currentRoomID);
  if (!known || known->tableEnded || !SeatsLocalPlayer(*known)) return;
  log::Info("A round of private room {0} has begun unheard", known->privateRoomCode);
  // This is the event that a join push with a match would raise. The stored table stays as it was,
  // since nothing newer is known of it.
  PlayerJoinPrivateRoomEvent.Raise(true);
}

void PrivateRoomController::OnRoomCancelled(const ResponseCancelPrivateRoom& response) {
  constexpr std::string_view MESSAGE = "privateroom.lobby.roomCanceled.message";
  // Raised while `currentRoomID` still names the room, so listeners can look it up. The code is
  // cleared only after it has served as the key for the removal.
  CancelPrivateRoomEvent.Raise();
  log::Info("Private room cancelled: {0}", response.responseStatus);
  if (playerInPrivateRoom) SetInRoom(false);
  // The push names no room, so it is the one the player is in or on the way to. The dialog's OK leads to the room's
  // scene, which must find it gone rather than try to join it again.
  tableListByRoomCode.Remove(currentRoomID);
  currentRoomID.clear();
  cacheRoomID.clear();
  ShowRoomGoneDialog(Localizable::LocalizeOrKey(MESSAGE));
}

void PrivateRoomController::OnListenPrivateRoom(const Shared<ResponseListenPrivateRoom>& response) {
  ListenPrivateRoomEvent.Raise(response);
}

void PrivateRoomController::OnReconnect(const Shared<ResponseLogin>& response) {
  // A login without a private room's table stores nothing, but the event is raised all the same.
  CacheRoom(Table::FromData(response->responseReconnectTableData));
  OnReconnectEvent.Raise(response);
}

bool PrivateRoomController::ReturnToRoom(const Shared<Table>& table) {
  if (!table || table->privateRoomCode.empty() || table->tableEnded || !SeatsLocalPlayer(*table)) return false;
  CacheRoom(table);
  currentRoomID = table->privateRoomCode;
  SetInRoom(true);
  return true;
}

bool PrivateRoomController::CacheRoom(const Shared<Table>& table) {
  if (!table || table->privateRoomCode.empty()) return false;
  // A newer table replaces the pointer and does not change the old object. Code that holds a table
  // from an earlier lookup must look it up again to see the update.
  tableListByRoomCode[table->privateRoomCode] = table;
  return true;
}

void PrivateRoomController::CacheRoomAndCheckSeat(const Shared<Table>& table) {
  // Works in one direction only: it can take the player out of a room but never puts the player in
  // one.
  if (CacheRoom(table) && playerInPrivateRoom && !SeatsLocalPlayer(*table)) SetInRoom(false);
}

Shared<model::TablePlayer> PrivateRoomController::FindSeated(std::string_view playerID,
                                                             std::string_view roomCode) const {
  const Shared<Table> table = GetTableDetails(roomCode);
  return table ? table->GetTablePlayer(playerID) : nullptr;
}

bool PrivateRoomController::SeatsLocalPlayer(const Table& table) const {
  return table.tablePlayerSeats.Contains(player->Model()->_id);
}

void PrivateRoomController::SetInRoom(bool inRoom) {
  // The flag and its preference are written together here, so changes that should outlast the
  // session belong in this method and not in `SetPlayerInPrivateRoom`.
  playerInPrivateRoom = inRoom;
  Use<platform::Preferences>().SetInt("PrivateRoomOnGoing", inRoom ? 1 : 0);
}

void PrivateRoomController::ApplyPlayer(const Shared<model::Player>& record) const {
  // Replies may come without a player record, and the current one is then kept.
  if (record) Hub::Current()->Player()->UpdateController(record);
}

}  // namespace tilehaven::core
