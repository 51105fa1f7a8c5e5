// The client's copy of every private room that it has seen, and whether the player sits in one. It sends the room
// requests and applies the server's pushes. An error callback gets the reply's status or the transport's error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "base/ordered_map.h"
#include "core/net/replies.h"
#include "core/player/player_validation_result.h"
#include "engine/scene/component.h"
#include "model/fwd.h"
#include "model/messages/private_room_messages.h"

namespace tilehaven::model::response {
class ResponseJoinTable;
class ResponseLeaveTable;
class ResponseLogin;
class ResponseMatchEnd;
class ResponseMatchState;
class ResponseTableUpdate;
}  // namespace tilehaven::model::response

namespace tilehaven::core {

class IPlayerController;

class PrivateRoomController final : public engine::Component {
  DECLARE_CLASS(PrivateRoomController, Component);

  static constexpr int NORMAL_LOBBY_ID = 1;
  static constexpr int BLOODBATH_LOBBY_ID = 2;
  // The abandon initiator of a room without a vote.
  static constexpr int NO_VOTE = -1;

  static Handle<PrivateRoomController> Create(const Shared<model::GameConfig>& config,
                                              const Handle<IPlayerController>& player);
  void Initialize(const Shared<model::GameConfig>& newConfig, const Handle<IPlayerController>& newPlayer);
  void UpdateController(const Shared<model::GameConfig>& newConfig) { config = newConfig; }

  // The lobbies

  Shared<model::Lobby> GetPrivateRoomLobby(int lobbyNum) const;
  // These two are as the first login gave them.
  Shared<model::Lobby> NormalLobbyConfig() const { return normalLobby; }
  Shared<model::Lobby> BloodbathLobbyConfig() const { return bloodbathLobby; }
  bool CanCreateRooms() const;
  bool CheckCanPlayerCreateRoom() const { return CanCreateRooms(); }
  // The lobby's first option; 0 without one.
  int64_t GetRoundCountdown(int lobbyNum) const;
  // In keys; -1 for what has no price.
  int64_t GetRoundCost(int lobbyNum, int rounds) const;
  int64_t RoomTokens() const { return roomTokens; }

  // The rooms

  static PlayerValidationResult ValidateRoomCode(std::string_view roomCode);
  Shared<model::Table> GetTableDetails(std::string_view roomCode) const;
  // The code of the current room, `currentRoomID`, despite the name; `cacheRoomID` is the flows' own.
  const std::string& GetCachedRoomId() const { return currentRoomID; }
  bool PlayerInPrivateRoom() const { return playerInPrivateRoom; }
  // The flag alone, without its preference.
  void SetPlayerInPrivateRoom(bool value) { playerInPrivateRoom = value; }
  bool IsPlayerSeatedInTable(std::string_view playerID, std::string_view roomCode) const;
  bool CanAbandon(std::string_view playerID, std::string_view roomCode) const;
  bool CanReady(std::string_view playerID, std::string_view roomCode) const;
  bool HasPlayerVoteAbandon(std::string_view roomCode) const;
  bool isCreatorAndListening() const;
  // True once, when the player's room has ended; the player is then no longer in it.
  bool CheckAndUpdateCurrentTableEnded(std::string_view roomCode);

  // Over HTTP, in any scene

  void GetPrivateRooms(Callback<std::vector<Shared<model::Table>>> onSuccess, ErrorCallback onError);
  void RequestPeekPrivateRoom(const std::string& roomCode, Callback<> onSuccess, ErrorCallback onError);
  void RequestCreatePrivateRoom(const model::request::CreateRoomOptions& options,
                                Callback<Shared<model::response::ResponseCreatePrivateRoom>> onSuccess,
                                ErrorCallback onError);
  void RequestCancelPrivateRoom(const std::string& tableID, const std::string& roomCode, Callback<> onSuccess,
                                ErrorCallback onError);
  void RequestLeavePrivateRoom(const std::string& tableID, Callback<> onSuccess, ErrorCallback onError);
  void RequestRemovePrivateRoomBot(const std::string& tableID, Callback<> onSuccess, ErrorCallback onError);

  // Over the scene's socket session

  // The callbacks also hear every later join push, until the next request replaces them.
  void RequestJoinPrivateRoom(const std::string& roomCode, Callback<> onSuccess, ErrorCallback onError);
  // For the creator, to follow the room without a seat.
  void RequestListenPrivateRoom(const std::string& tableID, bool listen, Callback<> onSuccess, ErrorCallback onError);
  // What comes of these three arrives as a push. Without a session they report "ERR_NETWORK_ERROR".
  void RequestAddPrivateRoomBot(const std::string& tableID, ErrorCallback onError);
  void RequestPlayerReady(const std::string& tableID, bool ready, ErrorCallback onError = {});
  void RequestAbandonPrivateRoom(const std::string& tableID, bool abandon, ErrorCallback onError = {});

  // From the socket session, on the main thread

  void OnResponseJoinTable(const Shared<model::response::ResponseJoinTable>& response);
  void OnResponseLeaveTable(const Shared<model::response::ResponseLeaveTable>& response);
  void OnResponseTableUpdate(const Shared<model::response::ResponseTableUpdate>& response);
  void OnResponseMatchEnd(const Shared<model::response::ResponseMatchEnd>& response);
  // A round's end that was lost with the link is known from the match's state alone.
  void OnResponseMatchState(const Shared<model::response::ResponseMatchState>& response);
  void OnCancelPrivateRoom(const Shared<model::response::ResponseCancelPrivateRoom>& response);
  void OnListenPrivateRoom(const Shared<model::response::ResponseListenPrivateRoom>& response);
  void OnReconnect(const Shared<model::response::ResponseLogin>& response);
  // A table that the login says the player still holds. A room that seats the player and has not ended is kept as the
  // current room, and the player is in it again; false, and nothing is kept, for any other table.
  bool ReturnToRoom(const Shared<model::Table>& table);

  // The flow's actions write these too.
  std::string currentRoomID;          // Of the room that the player is in, or watches.
  bool privateRoomAbandoned = false;  // The popup of an abandon vote is showing.
  bool goingToPrivateRoom = false;
  std::string cacheRoomID;

  Event<> PlayerUpdatedEvent;
  Event<> TableUpdatedEvent;
  Event<bool> PlayerJoinPrivateRoomEvent;  // With whether a match is running.
  Event<> AbandonPrivateRoomEvent;
  Event<> CancelPrivateRoomEvent;
  Event<Shared<model::response::ResponseLogin>> OnReconnectEvent;
  // A join request, or a listen request, drops every listener of its event.
  Event<Shared<model::response::ResponseJoinTable>> PlayerJoinPrivateRoomLobbyEvent;
  Event<Shared<model::response::ResponseListenPrivateRoom>> ListenPrivateRoomEvent;

 private:
  // Hands on a successful reply of that class, reports every failure, and ignores the rest.
  template <class Reply, class Apply>
  void SendOverHttp(const Shared<model::RequestMessage>& request, ErrorCallback onError, Apply apply);

  void OnPlayerUpdate();
  void OnListenAnswer(const model::response::ResponseListenPrivateRoom& response, const Callback<>& onSuccess,
                      const ErrorCallback& onError);
  void OnRoomCancelled(const model::response::ResponseCancelPrivateRoom& response);
  void OnRoomEndedUnheard();
  void OnRoundBegunUnheard();
  void FollowAbandonVote(const model::Table& table);

  // False, and nothing is kept, for what is not a private room.
  bool CacheRoom(const Shared<model::Table>& table);
  void CacheRoomAndCheckSeat(const Shared<model::Table>& table);
  Shared<model::TablePlayer> FindSeated(std::string_view playerID, std::string_view roomCode) const;
  bool SeatsLocalPlayer(const model::Table& table) const;
  void SetInRoom(bool inRoom);
  void ApplyPlayer(const Shared<model::Player>& record) const;

  Handle<IPlayerController> player;
  Shared<model::GameConfig> config;
  bool initialized = false;
  OrderedMap<std::string, Shared<model::Table>> tableListByRoomCode;
  int64_t roomTokens = 0;
  bool playerInPrivateRoom = false;
  Shared<model::Lobby> normalLobby;
  Shared<model::Lobby> bloodbathLobby;
};

// The hub's; empty before the first login.
Handle<PrivateRoomController> Rooms();

}  // namespace tilehaven::core
