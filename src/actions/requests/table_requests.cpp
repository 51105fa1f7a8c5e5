// Getting to a table, and the requests that follow a match.
#include "actions/requests/register.h"
#include "actions/requests/request_action.h"
#include "core/hub/game_client.h"
#include "core/session/network_controller.h"
#include "engine/registries.h"
#include "match/driver/game_network.h"
#include "model/match/match.h"
#include "model/match/table.h"
#include "model/messages/match_messages.h"
#include "model/messages/table_messages.h"
#include "services/instant_action.h"

namespace tilehaven::actions {
namespace {

using match::GameNetwork;
using model::response::ResponseLeaveTable;
using model::response::ResponseMatchRevealTiles;

// The table scene's socket session sends the request after its login. A lobby of a type that this client does not
// know, as a later server may name one, could not be asked for: `onFail` lets the flow tell the player, who would
// otherwise wait at a table that never comes.
class CacheRequestJoinTable final : public services::InstantAction {
  DECLARE_CLASS(CacheRequestJoinTable, InstantAction);
  engine::StringParam lobbyType;
  engine::IntParam lobbyId, chipBoost, tileSwap;
  engine::BoolParam examRetry;
  engine::EventParam onFail;

 private:
  void Run() override {
    const Handle<core::GameClient> hub = core::GameClient::Current();
    if (!hub) return;
    const auto type = TryParseEnum<model::LobbyType>(lobbyType.Get());
    if (!type) {
      log::Warning("CacheRequestJoinTable: {0} is no lobby type", lobbyType.Get());
      return Raise(onFail);
    }
    hub->CacheRequestJoinTable(lobbyId.Get(), *type, chipBoost.Get(), tileSwap.Get(), examRetry.Get());
  }
};
DEFINE_CLASS(CacheRequestJoinTable, "Nimbra.Tilehaven.Actions.CacheRequestJoinTable", FIELD(lobbyType), FIELD(lobbyId),
             FIELD(chipBoost), FIELD(tileSwap), FIELD(examRetry), FIELD(onFail));

// The server has no such request.
class RequestCancelQueueForLobby final : public RequestAction {
  DECLARE_CLASS(RequestCancelQueueForLobby, RequestAction);

 private:
  void Send() override { RequireHub(); }
};
DEFINE_CLASS(RequestCancelQueueForLobby, "Nimbra.Tilehaven.Actions.RequestCancelQueueForLobby",
             OUTCOMES("success", "error"));

class RequestLeaveTable final : public RequestAction {
  DECLARE_CLASS(RequestLeaveTable, RequestAction);

  RequestLeaveTable() : RequestAction(NoStatus::Fails) {}

 private:
  // Leaving before the join's answer would leave nothing, and the server would seat the player all the same.
  void OnEnter() override {
    if (const Handle<core::NetworkController> session = core::NetworkController::Instance()) session->GiveUpSeat();
    if (!GameNetwork::JoinAwaited()) return Leave();
    log::Info("RequestLeaveTable - the join is still being answered: leaving once it is.");
  }
  void OnUpdate() override {
    if (!GameNetwork::JoinAwaited()) Leave();
  }
  // A match that its join has brought cannot be left before it shows, whether the join was answered before or after
  // the press: the server refuses, and the player would go to the menu while still seated. The flow hears of its start
  // instead. One that shows may be left where the server allows it, as by who has resigned a bloodbath.
  void Leave() {
    Finish();
    const Handle<GameNetwork> driver = GameNetwork::KnownInstance();
    if (driver && driver->match && !driver->match->matchEndDate && !driver->matchStarted) {
      return log::Info("RequestLeaveTable - the join has brought a match, which is played.");
    }
    Send();
  }
  void Send() override {
    const Handle<GameNetwork> driver = GameNetwork::KnownInstance();
    if (!driver || !driver->table) return Fail("ERR_TABLE_NOT_FOUND");
    const core::ResponseCallback judge = Expect<ResponseLeaveTable>(OnLeft);
    Client().DoRequestLeaveTable(driver->table->_id,
                                 {this,
                                  [judge](const Shared<model::ResponseMessage>& reply) {
                                    // A refusal carries no record, and finds the player seated where the client knew of
                                    // no seat, as when the join's answer was lost: what the join spent is in the
                                    // record.
                                    if (!reply->IsResponseSuccess()) Client().RequestPlayerRecord();
                                    judge(reply);
                                  }},
                                 Failure());
  }

  static void OnLeft(const ResponseLeaveTable& reply) {
    Client().ClearCachedMatchData();
    ApplyPlayerOf(reply);
  }
};
DEFINE_CLASS(RequestLeaveTable, "Nimbra.Tilehaven.Actions.RequestLeaveTable",
             OUTCOMES("onLeaveTableSuccess", "onLeaveTableError"), REASON("errorCode"));

class RequestMatchRevealTiles final : public RequestAction {
  DECLARE_CLASS(RequestMatchRevealTiles, RequestAction);

  RequestMatchRevealTiles() : RequestAction(NoStatus::Fails) {}

 private:
  void Send() override {
    GameNetwork::KnownInstance()->RequestMatchRevealTiles(Expect<ResponseMatchRevealTiles>(OnRevealed), Failure());
  }

  static void OnRevealed(const ResponseMatchRevealTiles& reply) {
    if (reply.responseMatch) GameNetwork::KnownInstance()->match = reply.responseMatch;
    ApplyPlayerOf(reply);
  }
};
DEFINE_CLASS(RequestMatchRevealTiles, "Nimbra.Tilehaven.Actions.RequestMatchRevealTiles",
             OUTCOMES("onMatchRevealTilesSuccess", "onMatchRevealTilesError"), REASON("errorCode"));

}  // namespace

void RegisterTableRequests(engine::Registries& registries) {
  registries.actions
      .Add<CacheRequestJoinTable, RequestCancelQueueForLobby, RequestLeaveTable, RequestMatchRevealTiles>();
}

}  // namespace tilehaven::actions
