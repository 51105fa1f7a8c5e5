// The private-room scene between rounds: the room's settings, its three seats with their readiness and totals, and
// the player's part: sitting down, bots, ready, the code, the results, the abandon vote and leaving. Everything comes
// from the private-room controller, which reports each change of the table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/fwd.h"
#include "ui/screen/screen.h"

namespace tilehaven::views {
class PlayerAvatarFrameViewController;
}

namespace tilehaven::match_screens {

struct PrivateRoomWaitingScreenOption {
  // Empty: the current room.
  std::string roomCode;
  Callback<> onClose;
  Callback<> onAllPlayersReady;
  Callback<> onRemoveBotFromLobby;
  Callback<> onInfoButtonClicked;
  Callback<> onAbandonClicked;
  Callback<> onCreatorAbandonClicked;
  Callback<> onResultClicked;
  Callback<> onCacheRequestCheck;
  // The copy button copies the code itself.
  Callback<> onCopyRoomIDButtonClicked;
};

// One seat: "[Player 1]" to "[Player 3]".
class PrivateRoomWaitingPlayerViewController final : public ui::UIViewController {
  DECLARE_CLASS(PrivateRoomWaitingPlayerViewController, ui::UIViewController);

  void UpdatePlayer(const Shared<model::TablePlayer>& tablePlayer, bool hasMatch, int64_t winnings, bool isCreator,
                    bool showWinning, Callback<> onBotRemoved);
  void SetWaiting();
  void resetPlayerStatus();
  void SetLastRoundResult(int place);
  void setBotReadyDelayDuration(int64_t milliseconds) { botReadyDelayDuration = milliseconds; }

  Handle<views::PlayerAvatarFrameViewController> avatarVC;
  bool isBot = false;
  bool startBotCountDown = false;
  float durationUntilReady = -1;
  int64_t botReadyDelayDuration = -1;

 private:
  void OnFirstRun() override;
  void OnFrame() override;
  void StopCountdown();

  Callback<> botRemoved;
};

class PrivateRoomWaitingScreenController final
    : public ui::Screen<PrivateRoomWaitingScreenController, PrivateRoomWaitingScreenOption> {
  DECLARE_CLASS(PrivateRoomWaitingScreenController, Screen);

  using PrivateRoomWaitingScreenOption = match_screens::PrivateRoomWaitingScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Private Room Waiting";
  static void Register(engine::Registries& registries);

  void Initialize(const Option& value) override;
  void UpdateTablePlayers(bool isMatchStarted);
  void OnTableUpdated() { UpdateTablePlayers(false); }
  void OnPlayerJoinPrivateRoom(bool isMatchStarted);
  // In milliseconds, whatever the name says.
  static int64_t GetThinkingDurationSeconds(const model::Lobby& lobby);

  Shared<model::Table> table;
  float defaultCoolDownTimer = 2;
  float buttonDelayDuration = 0;

 private:
  void OnFirstRun() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnDestroy() override;
  void Bind() override;
  void OnScreenClosing() override;

  void FillRoom();
  void SetReadyButtonsInteractable(bool interactable);
  // Close, Info and the results, which a ready player gives up.
  void OfferLeaving(bool offered);
  bool IsLocalPlayerReady() const;
  // The scene's session has logged in, and its join of the room has been answered.
  bool CanSendReady() const;
  void CloseClicked();
  void SitClicked();
  void AddBotClicked();
  void ReadyClicked(bool ready);
  void CopyIdClicked();
  bool IsCreator() const;

  // What became of the last press of Ready.
  enum class ReadyPress { NONE, WAITING, REFUSED };
  ReadyPress readyPress = ReadyPress::NONE;
  // A press made before the scene's session had logged in or joined the room, to be sent once it has.
  std::optional<bool> heldReady;
  float heldSeconds = 0;
};

}  // namespace tilehaven::match_screens
