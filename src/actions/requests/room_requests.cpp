// The requests for private rooms.
#include <algorithm>

#include "actions/requests/register.h"
#include "actions/requests/request_action.h"
#include "base/log.h"
#include "base/run_state_fwd.h"
#include "core/player/player_controller.h"
#include "core/rooms/private_room_controller.h"
#include "engine/registries.h"
#include "model/match/table.h"
#include "platform/preferences.h"
#include "services/instant_action.h"

namespace tilehaven::actions {
namespace {

using core::GameClient;
using core::PrivateRoomController;
using core::Rooms;
using engine::StringParam;

// Sends nothing. It notes the room that the player is heading for, and RequestJoinPrivateRoom
// later prefers the cached request to its own roomCode.
class CacheRequestJoinPrivateRoom final : public services::InstantAction {
  DECLARE_CLASS(CacheRequestJoinPrivateRoom, InstantAction);
  StringParam roomCode;

 private:
  void Run() override {
    if (!GameClient::Current()) return;
    Rooms()->goingToPrivateRoom = true;
    Rooms()->cacheRoomID = roomCode.Get();
    GameClient::Current()->CacheRequestJoinPrivateRoom(roomCode.Get());
  }
};
DEFINE_CLASS(CacheRequestJoinPrivateRoom, "Nimbra.Tilehaven.Actions.CacheRequestJoinPrivateRoom", FIELD(roomCode));

class CacheRequestListenPrivateRoom final : public services::InstantAction {
  DECLARE_CLASS(CacheRequestListenPrivateRoom, InstantAction);
  StringParam roomCode;

 private:
  void Run() override {
    if (!Rooms()) return;
    Rooms()->goingToPrivateRoom = true;
    // Listening goes by the table's id and not by the room code, so the code is looked up among
    // the tables that Rooms() has. A code without a table caches nothing.
    if (const Shared<model::Table> table = Rooms()->GetTableDetails(roomCode.Get())) {
      GameClient::Current()->CacheRequestListenPrivateRoom(table->_id, true);
    }
  }
};
DEFINE_CLASS(CacheRequestListenPrivateRoom, "Nimbra.Tilehaven.Actions.CacheRequestListenPrivateRoom", FIELD(roomCode));

class RoomRequest : public RequestAction {
  DECLARE_CLASS(RoomRequest, RequestAction);
  StringParam roomCode;

 protected:
  // Null both when there is no room controller and when the code is not known. A caller that gets
  // a table may therefore use Rooms() without a check of its own.
  Shared<model::Table> KnownTable() const { return Rooms() ? Rooms()->GetTableDetails(roomCode.Get()) : nullptr; }
};
DEFINE_CLASS(RoomRequest, "RoomRequest", FIELD(roomCode), OUTCOMES("onSuccess", "onFail"), REASON("errorCode"));

class RequestCreatePrivateRoom final : public RoomRequest {
  DECLARE_CLASS(RequestCreatePrivateRoom, RoomRequest);
  engine::IntParam lobbyNum, rounds, tileswaps, countdownTime, baseBet;

 private:
  void Send() override {
    // Without a room controller nothing is sent and no event is raised; the action itself has
    // already finished.
    if (!Rooms()) return;
    Rooms()->RequestCreatePrivateRoom({.lobbyNum = lobbyNum.Get(),
                                       .rounds = rounds.Get(),
                                       .tileSwaps = tileswaps.Get(),
                                       .countdownTime = countdownTime.Get(),
                                       .baseBet = baseBet.Get()},
                                      {this, &Self::OnReply}, Failure());
  }

  void OnReply(const Shared<model::response::ResponseCreatePrivateRoom>& reply) {
    // Here roomCode is an output: it takes the code of the new room before success is raised.
    // Judge() runs the lambda before it returns, so capturing the reply by reference is enough.
    Judge(*reply, {this, [&] { roomCode.Set(reply->responseTable->privateRoomCode); }});
  }
};
DEFINE_CLASS(RequestCreatePrivateRoom, "Nimbra.Tilehaven.Actions.RequestCreatePrivateRoom", FIELD(lobbyNum),
             FIELD(rounds), FIELD(tileswaps), FIELD(countdownTime), FIELD(baseBet));

// A request on the way into a room. After its failure the menus must not take a room to be in progress.
class EntryRequest : public RoomRequest {
  // For requests that can come from the cache. The default does nothing, so a peek leaves a cached
  // join or listen in place.
  virtual void ForgetCachedRequest() {}

  // The cached request is dropped before the event is raised. If it stayed, the next join or
  // listen would go to the old room, and a listener may start one at once.
  void Succeed() final {
    ForgetCachedRequest();
    RoomRequest::Succeed();
  }

  // Refusals and errors both end here. The state is put back before the base raises the event, so
  // listeners no longer find a room in progress.
  void Fail(const std::string& why) final {
    ForgetCachedRequest();
    Rooms()->goingToPrivateRoom = false;
    Use<platform::Preferences>().SetInt("PrivateRoomOnGoing", 0);
    RoomRequest::Fail(why);
  }
};

class RequestPeekPrivateRoom final : public EntryRequest {
  DECLARE_CLASS(RequestPeekPrivateRoom, EntryRequest);

 private:
  void Send() override {
    if (Rooms()) Rooms()->RequestPeekPrivateRoom(roomCode.Get(), Success(), Failure());
  }
};
DEFINE_CLASS(RequestPeekPrivateRoom, "Nimbra.Tilehaven.Actions.RequestPeekPrivateRoom");

class RequestJoinPrivateRoom final : public EntryRequest {
  DECLARE_CLASS(RequestJoinPrivateRoom, EntryRequest);

 private:
  void Send() override {
    if (!Rooms()) return;
    const auto cached = Hub().CachedRequestJoinPrivateRoom();
    log::Info(cached ? "Invoke cache join request now" : "Invoke join request now");
    // A cached code wins over the parameter. With "A" cached and roomCode at "B" the request joins
    // "A"; its outcome clears the cache, so the next run joins "B".
    Rooms()->RequestJoinPrivateRoom(cached ? cached->requestRoomCode : roomCode.Get(), Success(), Failure());
  }

  void ForgetCachedRequest() override { Hub().ClearCachedJoinPrivateRoom(); }
};
DEFINE_CLASS(RequestJoinPrivateRoom, "Nimbra.Tilehaven.Actions.RequestJoinPrivateRoom");

// Unlike other requests it finishes only when there is nothing to send.
class RequestListenPrivateRoom final : public EntryRequest {
  DECLARE_CLASS(RequestListenPrivateRoom, EntryRequest);

 private:
  // Replaces the base's version, which finishes first. Each branch of Send() that sends nothing
  // therefore has to call Finish() itself, or the graph would wait for good.
  void OnEnter() override { Send(); }

  // The cached request comes first and brings its own table id and listen flag. Otherwise the room
  // code must lead to a known table.
  void Send() override {
    if (!Rooms()) return Finish();
    if (const auto cached = Hub().CachedRequestListenPrivateRoom()) {
      Rooms()->RequestListenPrivateRoom(cached->requestTableID, cached->requestListen, Success(), Failure());
    } else if (const Shared<model::Table> table = KnownTable()) {
      Rooms()->RequestListenPrivateRoom(table->_id, true, Success(), Failure());
    } else {
      Finish();
    }
  }

  void ForgetCachedRequest() override { Hub().ClearCachedListenPrivateRoom(); }
};
DEFINE_CLASS(RequestListenPrivateRoom, "Nimbra.Tilehaven.Actions.RequestListenPrivateRoom");

// A request that ends the player's part in a room, and logs how it went.
class ExitRequest : public RoomRequest {
 protected:
  // The names appear in the log lines and nowhere else. They are separate because a subclass may
  // log success and failure under different names.
  ExitRequest(std::string_view successName, std::string_view failureName)
      : successName(successName), failureName(failureName) {}

 private:
  // Success() calls the virtual Succeed(), so the line is logged before the base raises the event;
  // Fail() below works the same way.
  void Succeed() final {
    log::Info(" {0} ============================= success", successName);
    RoomRequest::Succeed();
  }

  void Fail(const std::string& why) final {
    log::Info(" {0} failed ============================= {1}", failureName, why);
    RoomRequest::Fail(why);
  }

  std::string successName, failureName;
};

class RequestLeavePrivateRoom final : public ExitRequest {
  DECLARE_CLASS(RequestLeavePrivateRoom, ExitRequest);
  engine::EventParam onAbandon;

  RequestLeavePrivateRoom() : ExitRequest("OnLeavePrivateRoom", "OnLeavePrivateRoom") {}

 private:
  void Send() override {
    // A room that is not known sends no request and raises no event.
    if (const auto table = KnownTable()) Rooms()->RequestLeavePrivateRoom(table->_id, Success(), Failure());
  }
};
DEFINE_CLASS(RequestLeavePrivateRoom, "Nimbra.Tilehaven.Actions.RequestLeavePrivateRoom", FIELD(onAbandon));

class RequestCancelPrivateRoom final : public ExitRequest {
  DECLARE_CLASS(RequestCancelPrivateRoom, ExitRequest);

  RequestCancelPrivateRoom() : ExitRequest("OnCancelPrivateRoomSuccess", "OnCancelPrivateRoomFailed") {}

 private:
  void Send() override {
    if (const auto table = KnownTable()) {
      // Cancelling takes the room code besides the table id, whereas leaving goes by the table id
      // alone.
      Rooms()->RequestCancelPrivateRoom(table->_id, roomCode.Get(), Success(), Failure());
    }
  }
};
DEFINE_CLASS(RequestCancelPrivateRoom, "Nimbra.Tilehaven.Actions.RequestCancelPrivateRoom");

// Built on RoomRequest directly, so its outcome is neither logged nor does it touch the state of
// entering a room.
class RequestRemovePrivateRoomBot final : public RoomRequest {
  DECLARE_CLASS(RequestRemovePrivateRoomBot, RoomRequest);

 private:
  void Send() override {
    if (const auto table = KnownTable()) Rooms()->RequestRemovePrivateRoomBot(table->_id, Success(), Failure());
  }
};
DEFINE_CLASS(RequestRemovePrivateRoomBot, "Nimbra.Tilehaven.Actions.RequestRemovePrivateRoomBot");

// The room's screens send these three themselves.

class RequestAddPrivateRoomBot final : public IdleAction {
  DECLARE_CLASS(RequestAddPrivateRoomBot, IdleAction);
};
DEFINE_CLASS(RequestAddPrivateRoomBot, "Nimbra.Tilehaven.Actions.RequestAddPrivateRoomBot");

class RequestSetPrivateRoomReady final : public IdleAction {
  DECLARE_CLASS(RequestSetPrivateRoomReady, IdleAction);
};
DEFINE_CLASS(RequestSetPrivateRoomReady, "Nimbra.Tilehaven.Actions.RequestSetPrivateRoomReady");

class RequestSetPrivateRoomAbandon final : public IdleAction {
  DECLARE_CLASS(RequestSetPrivateRoomAbandon, IdleAction);
};
DEFINE_CLASS(RequestSetPrivateRoomAbandon, "Nimbra.Tilehaven.Actions.RequestSetPrivateRoomAbandon");

// Asks which room the player sits in, and finishes with the answer.
class RefreshPrivateRoomTable final : public engine::Action {
  DECLARE_CLASS(RefreshPrivateRoomTable, Action);

 private:
  using Tables = std::vector<Shared<model::Table>>;

  // The action finishes from the callbacks and not on entry, so what follows in the graph can rely
  // on the room state.
  void OnEnter() override {
    const auto onTables = [finish = FinishLater()](const Tables& tables) {
      // Has to come before finish(), after which the graph may read the current room.
      NoteCurrentRoom(tables);
      log::Info("=== Finish loading private room lobbies");
      finish();
    };
    // An error finishes the action too, so the graph does not get stuck. The room noted earlier
    // then stays as it was.
    const auto onError = [finish = FinishLater()](const std::string&) {
      log::Warning("=== error in getting private rooms");
      finish();
    };
    Rooms()->GetPrivateRooms({this, onTables}, {this, onError});
  }

  // Takes the first table that has a seat for the player and has not ended. Given an ended table
  // with the player's seat, a null entry and a running table with the seat, it picks the third.
  static void NoteCurrentRoom(const Tables& tables) {
    const std::string playerId = GameClient::Current()->Player()->Id();
    const auto room = std::ranges::find_if(tables, [&](const Shared<model::Table>& table) {
      return table && table->tablePlayerSeats.Contains(playerId) && !table->tableEnded;
    });
    // Both values are written even when no table fits, so a room that the player has left is not
    // remembered as the current one.
    Rooms()->SetPlayerInPrivateRoom(room != tables.end());
    Rooms()->currentRoomID = room != tables.end() ? (*room)->privateRoomCode : "";
  }
};
DEFINE_CLASS(RefreshPrivateRoomTable, "Nimbra.Tilehaven.Actions.RefreshPrivateRoomTable");

}  // namespace

// RoomRequest, EntryRequest and ExitRequest are abstract bases and stay out of the list. The idle
// actions are in it, so graphs that name them still find them.
void RegisterRoomRequests(engine::Registries& registries) {
  registries.actions
      .Add<CacheRequestJoinPrivateRoom, CacheRequestListenPrivateRoom, RequestCreatePrivateRoom, RequestPeekPrivateRoom,
           RequestJoinPrivateRoom, RequestListenPrivateRoom, RequestLeavePrivateRoom, RequestCancelPrivateRoom,
           RequestRemovePrivateRoomBot, RequestAddPrivateRoomBot, RequestSetPrivateRoomReady,
           RequestSetPrivateRoomAbandon, RefreshPrivateRoomTable>();
}

}  // namespace tilehaven::actions
