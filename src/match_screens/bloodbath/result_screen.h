// The end of a bloodbath: a row for each seat, the local player's first. Its buttons stay away from the start of the
// rows until the graph releases them with UpdateBloodBathAnimationStatus.
#pragma once

#include "model/fwd.h"
#include "ui/screen/screen.h"

namespace tilehaven::match_screens {

// Only the history button and the end of the rows are reported here. The other buttons broadcast, or ask the driver.
struct BloodBathResultScreenOption {
  Callback<> onFacebookShareClicked;
  Callback<> onSaveScreenshotClicked;
  Callback<> onViewTableClicked;
  Callback<> onMatchHistoryClicked;
  Callback<> onPlayAgainClicked;
  Callback<> onAnimationComplete;
};

class BloodBathResultScreenController final
    : public ui::Screen<BloodBathResultScreenController, BloodBathResultScreenOption> {
  DECLARE_CLASS(BloodBathResultScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "BB Results Screen";
  static void Register(engine::Registries& registries);

  void SetAnimationOngoing(bool ongoing);
  // Starts the rows afresh.
  void UpdateBloodBathResults();

  void PlayAgain();
  void GoToMainMenu();
  static bool CheckPrivateRoomMatchFinished();
  void ViewTable();
  void ViewResult();
  // Lays the opponents' hands open, once the server has revealed them.
  void RevealTiles();

  bool resultScreenAnimationOngoing = false;

 private:
  void Fill() override;
  void Bind() override;
  void OnRowDone();

  Shared<model::Match> match;
  Shared<model::Lobby> lobby;
  size_t runningRows = 0;
  bool isRevealTilesAnimating = false;
};

}  // namespace tilehaven::match_screens
