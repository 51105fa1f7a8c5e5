/*
 * Passes the socket session's calls on to the table driver of the running scene. The driver is
 * looked up at each call and never kept, so the one port goes on working when scenes change. Calls
 * that a scene without a table may receive are dropped or get a neutral answer there, while those
 * that start, update or replay a match go straight to the driver. The file also registers the
 * driver's components with the engine.
 */
#include "match/driver/register.h"

#include "base/run_state.h"
#include "core/session/match_driver_port.h"
#include "engine/registries.h"
#include "match/driver/game_network.h"
#include "match/driver/game_simulator.h"
#include "match/driver/match_replay_simulator.h"
#include "match/hud/table_ui.h"

namespace tilehaven::match {
namespace {

using engine::Routine;

// What a scene without a table may also be told is skipped there. The rest needs the driver.
class DriverOfTheScene final : public core::MatchDriverPort {
 public:
  // Both scene changes are static functions of the driver's class, so they work without a driver
  // in the scene.
  void GoToMainMenu(bool goToSplashScreen) override { GameNetwork::GoToMainMenu(goToSplashScreen); }
  void GoToPrivateRoomScene() override { GameNetwork::GoToPrivateRoomScene(); }
  // True only if the scene has both a driver and the table's interface.
  bool HasTableHud() const override { return Driver() && match::TableUI::KnownInstance(); }
  Shared<model::Match> CurrentMatch() const override { return Driver() ? Driver()->match : nullptr; }

  void UpdateCachedPlayer(Shared<model::Player> player) override { Tell(&GameNetwork::UpdateCachedPlayer, player); }
  void SetGameConfig(Shared<model::GameConfig> config) override { Tell(&GameNetwork::PlayerLoggedIn, config, nullptr); }
  void UpdateCachedTable(Shared<model::Table> table) override { Tell(&GameNetwork::UpdateCachedTable, table); }
  void PromptJoinTable() override { Tell(&GameNetwork::PromptJoinTable); }
  void ProcessResponseJoinTable(Shared<model::response::ResponseJoinTable> response) override {
    Tell(&GameNetwork::ProcessResponseJoinTable, response);
  }
  void ResetBoard() override { Tell(&GameNetwork::ResetBoard); }
  void StopConsumeResponseMatchAction() override { Tell(&GameNetwork::StopConsumeResponseMatchAction); }
  void StopAllTasks() override { Tell(&GameNetwork::StopAllTasks); }
  void RequestResyncMatchState(std::string matchID, bool force) override {
    Tell(&GameNetwork::RequestResyncMatchState, matchID, force);
  }
  bool ResumeWithoutMatch() override { return Driver() && Driver()->ResumeWithoutMatch(); }
  // The response is only put at the end of the driver's queue, not handled here. Without a driver
  // it is dropped.
  void QueueResponseMatchAction(Shared<model::ResponseMessage> response) override {
    if (Driver()) Driver()->responseMatchActions.push_back(response);
  }

  void StartGame(Shared<model::Match> match, bool isReplay) override { Driver()->StartGame(match, isReplay); }
  // A waiting room's login may bring the room's match, begun during an outage; the room goes to its table for it.
  Routine ReloginGameStart(Shared<model::Match> match) override {
    // The caller gets a routine in either case, so it can await the result without asking whether
    // there is a table.
    return Driver() ? Driver()->ReloginGameStart(match) : Nothing();
  }
  Routine UpdateMatchState(Shared<model::Match> match, Shared<model::Table> table, Shared<model::Lobby> lobby,
                           std::string status) override {
    return Driver()->UpdateMatchState(match, table, lobby, status);
  }
  Routine RunMatchReplay(Shared<model::response::ResponseMatchReplay> response) override {
    return Driver()->RunMatchReplay(response);
  }

 private:
  static Handle<GameNetwork> Driver() { return GameNetwork::KnownInstance(); }
  static Routine Nothing() { co_return; }

  // Calls the given member function on the driver if there is one. The result is thrown away, so
  // calls with an answer, such as `ResumeWithoutMatch`, ask for the driver themselves.
  static void Tell(auto method, const auto&... arguments) {
    if (Driver()) std::invoke(method, *Driver(), arguments...);
  }
};

}  // namespace

void RegisterDriver(engine::Registries& registries) {
  registries.components.Add<GameNetwork, GameSimulator, MatchReplaySimulator>();
}

void ProvideMatchDriverPort() { Provide<core::MatchDriverPort>(std::make_shared<DriverOfTheScene>()); }

}  // namespace tilehaven::match
