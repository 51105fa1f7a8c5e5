/*
 * Tells a state machine how things stand with the current match, its table and the private rooms.
 * Checks answer yes or no through Holds, Choices pick one event in Choose, and Getters write
 * parameters. Several of them change what they read: the session's match count, the
 * goingToPrivateRoom flag, the stored lobby type and the cached room id can each be used up by a
 * run, so a second run may answer differently. CheckPlayerInPrivateRoom raises the flag that
 * CheckIsPrivateRoomLobby later reads and may clear.
 */
#include "actions/checks/check_action.h"
#include "actions/checks/register.h"
#include "actions/requests/request_action.h"
#include "base/log.h"
#include "base/run_state_fwd.h"
#include "core/events/event_mode_controller.h"
#include "core/hub/game_client.h"
#include "core/player/player_controller.h"
#include "core/rooms/private_room_controller.h"
#include "engine/registries.h"
#include "match/driver/game_network.h"
#include "model/codec/json_util.h"
#include "model/config/lobby.h"
#include "model/match/match_player.h"
#include "model/match/table.h"
#include "platform/preferences.h"

namespace tilehaven::actions {
namespace {

using match::GameNetwork;

using core::Rooms;

// Matches

class CheckExistingMatch final : public engine::Action {
  DECLARE_CLASS(CheckExistingMatch, Action);
  BoolParam exist, isBloodBath;
  // When set, the action stays active and keeps exist up to date, and neither event is raised.
  bool everyFrame = false;
  EventParam trueEvent, falseEvent;

 private:
  static Shared<model::Match> Existing() {
    const Handle<core::GameClient> hub = core::GameClient::Current();
    // Without a game client there is no match to report, so both cases come back as null.
    return hub ? hub->ExistingMatchModel() : nullptr;
  }

  void OnEnter() override {
    const Shared<model::Match> existing = Existing();
    exist.Set(bool(existing));
    // Written only on entry and only for a match that exists; otherwise the parameter keeps its
    // value. OnUpdate does not refresh it.
    if (existing) isBloodBath.Set(existing->matchBloodBath);
    if (!everyFrame) Conclude(existing ? trueEvent : falseEvent);
  }
  void OnUpdate() override { exist.Set(bool(Existing())); }
};
DEFINE_GAME_ACTION(CheckExistingMatch, FIELD(exist), FIELD(isBloodBath), FIELD(everyFrame), FIELD(trueEvent),
                   FIELD(falseEvent));

class CheckIsPlayerRevealedTiles final : public Check {
  DECLARE_CLASS(CheckIsPlayerRevealedTiles, Check);

 private:
  // Expects the local player to be in a match already.
  bool Holds() override { return GameNetwork::GetMatchPlayerMe()->matchPlayerRevealTiles; }
};
DEFINE_GAME_ACTION(CheckIsPlayerRevealedTiles, ANSWERS("playerRevealedTiles", "playerNotRevealedTiles"));

class GetRevealTilesCost final : public Getter {
  DECLARE_CLASS(GetRevealTilesCost, Getter);
  IntParam revealTilesCost;

 private:
  void Run() override {
    // One free reveal left is enough to make the cost 0, and the lobby is then not consulted. The
    // free reveal is only looked at here, not spent.
    const bool isFree = game::Player()->Model()->playerFreeRevealTiles > 0;
    revealTilesCost.Set(isFree ? 0 : LowBits(GameNetwork::Instance()->lobby->lobbyRevealTilesGemCost));
  }
};
DEFINE_GAME_ACTION(GetRevealTilesCost, FIELD(revealTilesCost));

// While it holds, the join may yet seat the player, so the table is not left for the menu.
class CheckJoinAwaited final : public Check {
  DECLARE_CLASS(CheckJoinAwaited, Check);

 private:
  bool Holds() override { return GameNetwork::JoinAwaited(); }
};
DEFINE_GAME_ACTION(CheckJoinAwaited, ANSWERS("trueEvent", "falseEvent"));

// A match that has come to the table and not ended: the server keeps the player at it, so the table is not left.
class CheckSeatedAtMatch final : public Check {
  DECLARE_CLASS(CheckSeatedAtMatch, Check);

 private:
  bool Holds() override {
    const Handle<GameNetwork> driver = GameNetwork::KnownInstance();
    // No driver, or a driver without a match, answers false. A match counts from its arrival until
    // matchEndDate is set.
    return driver && driver->match && !driver->match->matchEndDate;
  }
};
DEFINE_GAME_ACTION(CheckSeatedAtMatch, ANSWERS("trueEvent", "falseEvent"));

// The table scene's session joins the table by itself.
class WaitQueueLobbyResponse final : public IdleAction {
  DECLARE_CLASS(WaitQueueLobbyResponse, IdleAction);
  EventParam queueError, queueConfirm, matchStart;
  StringParam errorCode;
};
DEFINE_GAME_ACTION(WaitQueueLobbyResponse, FIELD(queueError), FIELD(queueConfirm), FIELD(matchStart), FIELD(errorCode));

// Asks the tournament's event controller what the last match changed and raises one of two events.
// A missing mode, a missing event, a failed request and winnings of 0 all lead to
// skipTournamentChanges, so the graph moves on in each case.
class UpdatePostTournamentChanges final : public engine::Action {
  DECLARE_CLASS(UpdatePostTournamentChanges, Action);
  EventParam skipTournamentChanges, showTournamentChanges;
  StringParam lobbyType;

 private:
  void OnEnter() override {
    // Finishing comes first so that the early return below is covered too. The events are raised
    // after it, from the callbacks once the request has been answered.
    Finish();
    if (lobbyType.Get().empty()) {
      const Shared<model::Table> table = GameNetwork::Instance()->table;
      const std::string played = table && table->tableLobby ? table->tableLobby->lobbyType : "";
      // A normal lobby is no tournament, so its type is not taken over and lobbyType stays empty.
      // Any other type is written back to the parameter, and a later run takes it as given instead
      // of looking at the table, unless the parameter is emptied in between.
      if (played != "NORMAL") lobbyType.Set(played);
    }
    const Handle<core::EventModeController> mode = game::Hub()->EventModes().ValueOr(lobbyType.Get());
    if (!mode || !mode->Event()) return Raise(skipTournamentChanges);
    // The first callback takes the changes, the second a failure, whose message is dropped.
    mode->GetPostEventMatchChanges({this, &UpdatePostTournamentChanges::OnChanges},
                                   {this, [this](const std::string&) { Raise(skipTournamentChanges); }});
  }

  void OnChanges(const core::PostEventMatchChangesStruct& changes) {
    log::Info("#### PostEventMatchChanges: {0}", model::JsonUtil::ToLogJson(changes));
    // Any amount other than 0 is shown, so a negative one would be too.
    Raise(changes.PlayerCurrentWinnings != 0 ? showTournamentChanges : skipTournamentChanges);
  }
};
DEFINE_GAME_ACTION(UpdatePostTournamentChanges, FIELD(skipTournamentChanges), FIELD(showTournamentChanges),
                   FIELD(lobbyType));

class CheckShowAnnouncement final : public Getter {
  DECLARE_CLASS(CheckShowAnnouncement, Getter);
  IntParam matchPlayedCountToShowAnnouncement;
  BoolParam isShowAnnouncement;

 private:
  void Run() override {
    // This is a reference, so the reset below changes the game client's own counter.
    int& count = core::GameClient::Current()->CurrentSessionMatchCount;
    // A count of -1 shows the announcement whatever the threshold. With a threshold of 3, a count
    // of 2 gives false, while 3 gives true and starts again from 0. With a threshold of 0 each run
    // from a count of 0 gives true.
    isShowAnnouncement.Set(count == -1 || count >= matchPlayedCountToShowAnnouncement.Get());
    if (isShowAnnouncement.Get()) count = 0;
  }
};
DEFINE_CLASS(CheckShowAnnouncement, "Nimbra.Tilehaven.Action.CheckShowAnnouncement",
             FIELD(matchPlayedCountToShowAnnouncement), FIELD(isShowAnnouncement));

// Private rooms

class CheckPlayerInPrivateRoom final : public Choice {
  DECLARE_CLASS(CheckPlayerInPrivateRoom, Choice);
  EventParam playerInRoom, playerNotInRoom, tableEnded, playerViewing;
  StringParam privateRoomId;

 private:
  // The order of the tests matters. A creator who is listening is reported as viewing before the
  // table is looked up, so that answer needs no table. The end of the table is tested only once
  // its details are known.
  EventParam Choose() override {
    if (!Rooms()->PlayerInPrivateRoom()) return playerNotInRoom;
    const std::string code = Rooms()->currentRoomID;
    // Written before the remaining tests, so the code is also there for playerViewing, tableEnded
    // and a room whose table is not found.
    privateRoomId.Set(code);
    if (Rooms()->isCreatorAndListening()) return playerViewing;
    if (!Rooms()->GetTableDetails(code)) return playerNotInRoom;
    if (Rooms()->CheckAndUpdateCurrentTableEnded(code)) return tableEnded;
    // Set on this path only; CheckIsPrivateRoomLobby reads it.
    Rooms()->goingToPrivateRoom = true;
    return playerInRoom;
  }
};
DEFINE_GAME_ACTION(CheckPlayerInPrivateRoom, FIELD(playerInRoom), FIELD(playerNotInRoom), FIELD(tableEnded),
                   FIELD(playerViewing), FIELD(privateRoomId));

class CheckIsPrivateRoomLobby final : public Check {
  DECLARE_CLASS(CheckIsPrivateRoomLobby, Check);
  BoolParam overwriteData;

 private:
  bool Holds() override {
    bool& going = Rooms()->goingToPrivateRoom;
    // With overwriteData the flag is handed over once: if it was true, this run answers true and
    // the next one false, until it is set again. Without it the flag is only read.
    return overwriteData.Get() ? std::exchange(going, false) : going;
  }
};
DEFINE_GAME_ACTION(CheckIsPrivateRoomLobby, FIELD(overwriteData), ANSWERS("isPrivateRoom", "isNotPrivateRoom"));

class CheckCachedPrivateRoomRequest final : public Choice {
  DECLARE_CLASS(CheckCachedPrivateRoomRequest, Choice);
  EventParam hasRequestListenPrivateRoom, hasRequestJoinPrivateRoom, noCachedRequest;
  StringParam roomCode;

 private:
  EventParam Choose() override {
    const Handle<core::GameClient> hub = core::GameClient::Current();
    // A request to join wins over a request to listen when both are cached. Neither is cleared
    // here, so the same answer comes back until something else removes it.
    if (hub && hub->CachedRequestJoinPrivateRoom()) {
      log::Info("=== Contains CachedRequestJoinPrivateRoom data ");
      roomCode.Set(hub->CachedRequestJoinPrivateRoom()->requestRoomCode);
      return hasRequestJoinPrivateRoom;
    }
    if (hub && hub->CachedRequestListenPrivateRoom()) {
      log::Info("=== Contains CachedRequestListenPrivateRoom data ");
      // roomCode is filled only for a join, so here it still holds its earlier value.
      return hasRequestListenPrivateRoom;
    }
    log::Info("=== No CachedRequest data ");
    return noCachedRequest;
  }
};
DEFINE_GAME_ACTION(CheckCachedPrivateRoomRequest, FIELD(hasRequestListenPrivateRoom), FIELD(hasRequestJoinPrivateRoom),
                   FIELD(noCachedRequest), FIELD(roomCode));

class CheckPrivateRoomLobby final : public Check {
  DECLARE_CLASS(CheckPrivateRoomLobby, Check);
  StringParam roomCode;

 private:
  bool Holds() override {
    constexpr std::string_view KEY = "CacheLobbyType";
    auto& preferences = Use<platform::Preferences>();
    const int peeked = preferences.GetInt(KEY);
    // The stored lobby type serves one run. It has to be read before the key is deleted, and it is
    // deleted whatever the answer is; later runs depend on the table alone.
    preferences.DeleteKey(KEY);
    // The hub is tested before Rooms() is used. Without a hub only the stored lobby type can make
    // the answer true.
    const Shared<model::Table> table = game::Hub() ? Rooms()->GetTableDetails(roomCode.Get()) : nullptr;
    return peeked == core::PrivateRoomController::BLOODBATH_LOBBY_ID ||
           (table && table->tableLobby && table->tableLobby->lobbyBloodBath);
  }
};
DEFINE_GAME_ACTION(CheckPrivateRoomLobby, FIELD(roomCode), ANSWERS("isBloodBathLobby", "isNotBloodBathLobby"));

class CheckPrivateRoomMaintenance final : public Check {
  DECLARE_CLASS(CheckPrivateRoomMaintenance, Check);

 private:
  // The result is negated: the check holds when the player cannot create a room.
  bool Holds() override { return !Rooms()->CheckCanPlayerCreateRoom(); }
};
DEFINE_GAME_ACTION(CheckPrivateRoomMaintenance, ANSWERS("onMaintenanceEvent", "onNotMaintenanceEvent"));

class GetPrivateRoomMatch final : public Check {
  DECLARE_CLASS(GetPrivateRoomMatch, Check);
  StringParam roomCode;

 private:
  bool Holds() override {
    std::string code = Rooms()->currentRoomID;
    // The cached id is only a fallback, and it is taken out of the cache when used. While
    // currentRoomID is set, the cached one stays for a later run.
    if (code.empty()) code = std::exchange(Rooms()->cacheRoomID, "");
    log::Info("private room code: {0}", code);
    // Without any code, roomCode is left as it was.
    if (!code.empty()) roomCode.Set(code);
    const Shared<model::Table> table = code.empty() ? nullptr : Rooms()->GetTableDetails(code);
    // False both when there is no table and when the table already has a match id.
    const bool notStarted = table && table->tableMatchID.empty();
    log::Info(notStarted ? "has private room table but no match id: match not started"
                         : "no private room table found.");
    return notStarted;
  }
};
DEFINE_GAME_ACTION(GetPrivateRoomMatch, ANSWERS("isPrivateMatchNotStartedEvent", "skip"), FIELD(roomCode));

}  // namespace

// Adds the classes above to the registry's actions; a new check needs its place in this list.
void RegisterTableChecks(engine::Registries& registries) {
  registries.actions.Add<CheckExistingMatch, CheckJoinAwaited, CheckSeatedAtMatch, CheckIsPlayerRevealedTiles,
                         GetRevealTilesCost, WaitQueueLobbyResponse, UpdatePostTournamentChanges, CheckShowAnnouncement,
                         CheckPlayerInPrivateRoom, CheckIsPrivateRoomLobby, CheckCachedPrivateRoomRequest,
                         CheckPrivateRoomLobby, CheckPrivateRoomMaintenance, GetPrivateRoomMatch>();
}

}  // namespace tilehaven::actions
