// The vote on abandoning a private room between rounds: each seat with its vote so far, and the local player's vote.
// The votes go straight to the server, whose pushes redraw the popup; the controller broadcasts the outcome.
#pragma once

#include <string>

#include "model/fwd.h"
#include "ui/screen/screen.h"

namespace tilehaven::views {
class PlayerAvatarFrameViewController;
}

namespace tilehaven::match_screens {

struct PrivateRoomAbandonScreenOption {
  std::string roomCode;
  // For the graph's use; the popup does not call it.
  Callback<> onDecision;
  // Cancel while no vote runs, and again as it closes.
  Callback<> onClose;
};

// One seat: "[Player 1]" to "[Player 3]".
class PrivateRoomAbandonPlayerViewController final : public ui::UIViewController {
  DECLARE_CLASS(PrivateRoomAbandonPlayerViewController, ui::UIViewController);

  void UpdatePlayer(const Shared<model::TablePlayer>& tablePlayer, bool abandonInitiator);

  Handle<views::PlayerAvatarFrameViewController> avatarVC;

 private:
  void OnFirstRun() override;
};

class PrivateRoomAbandonScreenController final
    : public ui::Screen<PrivateRoomAbandonScreenController, PrivateRoomAbandonScreenOption> {
  DECLARE_CLASS(PrivateRoomAbandonScreenController, Screen);

  using PrivateRoomAbandonScreenOption = match_screens::PrivateRoomAbandonScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Abandon Room Prompt Popup";
  static void Register(engine::Registries& registries);

  void Initialize(const Option& value) override;
  void UpdateTablePlayers();

 private:
  void OnFirstRun() override;
  void OnEnable() override;
  void OnDisable() override;
  void Bind() override;

  void Vote(bool abandon);
  void CancelClicked();
  void HideButtons();
};

}  // namespace tilehaven::match_screens
