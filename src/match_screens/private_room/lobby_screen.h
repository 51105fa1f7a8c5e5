// The player's private rooms, as the server lists them, with a way into each, its results, a new room and a room by
// its code. It fetches the list itself, again and again, and on a refresh that the player asks for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "engine/routines/routine.h"
#include "model/fwd.h"
#include "ui/screen/screen.h"

namespace tilehaven::match_screens {

struct PrivateRoomLobbyScreenOption {
  // Also at every close.
  Callback<> onClose;
  Callback<std::string> onJoinPrivateRoom;
  Callback<std::string> onRoomResult;
  Callback<> onCreatePrivateRoomClicked;
  Callback<> onJoinRoomButtonClicked;
  Callback<> onInfoButtonClicked;
  int32_t autoRefreshDurationSeconds = 0;
  int32_t manualRefreshCooldownDurationSeconds = 0;
};

// One seat of a listed room.
class PrivateRoomLobbyMatchInfoPlayerViewController final : public ui::UIViewController {
  DECLARE_CLASS(PrivateRoomLobbyMatchInfoPlayerViewController, ui::UIViewController);

  // None hides the seat.
  void UpdatePlayer(const Shared<model::TablePlayer>& tablePlayer, bool isWinner);
};

// One listed room, a copy of "[Match Info]".
class PrivateRoomLobbyMatchInfoViewController final : public ui::UIViewController {
  DECLARE_CLASS(PrivateRoomLobbyMatchInfoViewController, ui::UIViewController);

  void UpdateRoom(const model::Table& table);

  std::string privateRoomCode;

 private:
  void OnFirstRun() override;
  void OnEnterClicked();
  void OnResultClicked();
  void ShowTimeLeft(const std::optional<DateTime>& deadline);
};

class PrivateRoomLobbyScreenController final
    : public ui::Screen<PrivateRoomLobbyScreenController, PrivateRoomLobbyScreenOption> {
  DECLARE_CLASS(PrivateRoomLobbyScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "Private Room Lobby";
  static void Register(engine::Registries& registries);

  void Initialize(const Option& value) override;
  void Populate();
  void Refresh();
  void EnableRefreshButton();
  void OnRoomEnter(const std::string& roomCode);
  void OnRoomResult(const std::string& roomCode);

  ui::Node refreshButton;
  float refreshButtonCooldown = 0;

 private:
  void Bind() override;
  void OnFirstRun() override;
  void OnFrame() override;
  void OnDestroy() override;

  void StartAutoRefresh();
  void OnRooms(const std::vector<Shared<model::Table>>& tables);
  void OnRoomsFailed(const std::string& status);

  engine::RoutineHandle autoRefresh;
};

}  // namespace tilehaven::match_screens
