// A banner on the lobby map that counts down to an event's opening and then to its close, with the player's place on
// its leaderboard.
#pragma once

#include "model/fwd.h"
#include "ui/screen/view_controller.h"

namespace tilehaven::core {
class CountdownHandler;
class EventModeController;
}  // namespace tilehaven::core

namespace tilehaven::screens {

class LobbySagaEventTimerViewController final : public ui::UIViewController {
  DECLARE_CLASS(LobbySagaEventTimerViewController, UIViewController);

  // Whether it now counts down; false too when it did already, unless forced. A banner takes only one set of dates.
  bool SetEvent(const model::Event& event, bool forceUpdate, const Callback<>& onEventEndedCallback);
  bool IsCountingDown() const;
  void ShowTimer(bool isShow) { Child("[Container]").SetActive(isShow); }

  // Does nothing for an event that has no leaderboard here.
  void RequestPlayerRanking(core::EventModeController& eventMode);
  void UpdatePlayerRanking(const Shared<model::LeaderboardPlayer>& player);

 private:
  void OnCreate() override;
  Callback<> Announces(std::string key, std::string fallback);

  Handle<core::CountdownHandler> countdownHandler;
};

}  // namespace tilehaven::screens
