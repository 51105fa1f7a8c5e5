// What the player sees while the server finds a table. It outlives the change to the table's scene, where the match
// driver closes it.
#pragma once

#include <string>

#include "base/date_time.h"
#include "ui/screen/screen.h"

namespace tilehaven::screens {

struct QueueScreenOption {
  std::string lobbyType;
  int lobbyId = 0;
  // Every close, so also the one at the start of a match.
  Callback<> onClose;
};

class QueueScreenController final : public ui::Screen<QueueScreenController, QueueScreenOption> {
  DECLARE_CLASS(QueueScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "Queue Screen";
  static void Register(engine::Registries& registries);

 private:
  void Fill() override;
  void Bind() override { Owner().KeepAcrossScenes(); }
  ui::TransitionStyle Transition() const override { return ui::TransitionStyle::Dialog(); }
};

// The time waited, beside the time to expect.
class QueueTimeViewController final : public ui::UIViewController {
  DECLARE_CLASS(QueueTimeViewController, UIViewController);

  // In seconds.
  float ExpectedQueueTime() const { return expectedQueueTime; }
  void SetExpectedQueueTime(float seconds);

 private:
  void OnFirstRun() override;
  void SlowUpdate() override { Redraw(); }
  void Redraw();

  TimeSpan startQueueTime;
  float expectedQueueTime = 0;
};

// Puts another tip on its object's label every few seconds.
class ReplaceQueueTips final : public engine::Component {
  DECLARE_CLASS(ReplaceQueueTips, engine::Component);

  float UpdateFrequency = 8;

 private:
  void OnFirstRun() override { ShowNextTip(); }
  void OnFrame() override;
  void ShowNextTip();

  double lastRefresh = 0;
};

}  // namespace tilehaven::screens
