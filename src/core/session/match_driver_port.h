// What the socket session and the controllers need of the table, which lies floors above them. The application
// provides one for the whole run, found as `Use<MatchDriverPort>()`, that passes each call to the scene's match driver.
#pragma once

#include "core/net/replies.h"
#include "engine/routines/routine.h"
#include "model/fwd.h"

namespace tilehaven::core {

class MatchDriverPort {
 public:
  virtual ~MatchDriverPort() = default;

  // These work in any scene, with or without a driver.
  virtual void GoToMainMenu(bool goToSplashScreen) = 0;
  virtual void GoToPrivateRoomScene() = 0;
  virtual bool HasTableHud() const = 0;
  virtual void UpdateCachedPlayer(Shared<model::Player> player) = 0;

  // The driver's match, running or ended; empty when it has none.
  virtual Shared<model::Match> CurrentMatch() const = 0;
  virtual void SetGameConfig(Shared<model::GameConfig> config) = 0;
  virtual void UpdateCachedTable(Shared<model::Table> table) = 0;

  virtual void PromptJoinTable() = 0;
  virtual void ProcessResponseJoinTable(Shared<model::response::ResponseJoinTable> response) = 0;
  virtual void ResetBoard() = 0;
  virtual void StartGame(Shared<model::Match> match, bool isReplay) = 0;

  // Appends a `ResponseMatchAction` or a `ResponseMatchEnd` to the driver's queue.
  virtual void QueueResponseMatchAction(Shared<model::ResponseMessage> response) = 0;
  virtual void StopConsumeResponseMatchAction() = 0;
  virtual void RequestResyncMatchState(std::string matchID, bool force) = 0;
  // After a login that brings no match to resume. Whether the driver takes it from there, as it does while it waits
  // for the state of a match that the server no longer runs.
  virtual bool ResumeWithoutMatch() = 0;
  virtual void StopAllTasks() = 0;

  // The session runs these as routines of its own.
  virtual engine::Routine ReloginGameStart(Shared<model::Match> match) = 0;
  virtual engine::Routine UpdateMatchState(Shared<model::Match> match, Shared<model::Table> table,
                                           Shared<model::Lobby> lobby, std::string status) = 0;
  virtual engine::Routine RunMatchReplay(Shared<model::response::ResponseMatchReplay> response) = 0;
};

}  // namespace tilehaven::core
