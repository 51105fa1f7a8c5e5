// Asks a player whose blood has run out whether to revive for gems or to resign, until the seat's time is up. It
// reports the id of the chosen prompt; the graph sends it with RequestMatchActionRevive.
#pragma once

#include <optional>
#include <string>

#include "match/steps/match_end_screens.h"
#include "model/fwd.h"
#include "ui/screen/screen.h"

namespace tilehaven::match_screens {

struct BloodBathRevivePromptScreenOption {
  Callback<std::string> onMatchActionButton;
};

class BloodBathRevivePromptScreenController final
    : public ui::Screen<BloodBathRevivePromptScreenController, BloodBathRevivePromptScreenOption> {
  DECLARE_CLASS(BloodBathRevivePromptScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "BB Revive Prompt Screen";
  static void Register(engine::Registries& registries);

  BloodBathRevivePromptScreenController() { match::NoteFindable(*this, true); }
  ~BloodBathRevivePromptScreenController() override { match::NoteFindable(*this, false); }

  // Revive also needs the gems.
  void EnableButtons(bool isEnable);
  std::optional<std::string> GetPromptActionID(std::string_view action) const;

 private:
  void Reinitialize(const Option& value) override;
  void Fill() override;
  void Bind() override;
  void OnFixedStep() override;
  void OnScreenAppeared() override { Initialize(option); }
  void OnScreenDisappearing() override;

  void ShowPenalty(const model::Lobby& lobby);
  void Choose(std::string_view action);

  // The driver's own record: each step clears its time-out.
  Shared<model::MatchPlayer> matchPlayer;
  float remainingTimeToPlayCountdownSFX = 5;
  bool countdownSFXPlaying = false;
  bool playerHasSufficientGems = true;
};

}  // namespace tilehaven::match_screens
