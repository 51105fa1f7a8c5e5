// Runs one countdown label through a sequence of dated steps, such as the phases of an event, by the server's clock.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/format.h"
#include "engine/scene/component.h"

namespace tilehaven::ui {
class CountdownLabel;
}

namespace tilehaven::core {

struct CountdownEvent {
  DateTime countdownTime;  // When the step ends.
  Callback<> timerStartCallback;
  Callback<> timerEndedCallback;
};

// For a label that the handler has to add; one that is there keeps its own.
struct CountdownFormats {
  std::string days{DAYS_HOURS_MINUTES};
  std::string hours = R"({0:hh\:mm\:ss})";
  std::string minutes = R"({0:mm\:ss})";
};

class CountdownHandler final : public engine::Component {
  DECLARE_CLASS(CountdownHandler, Component);

  // The steps are taken in the order given. One whose time has passed is skipped without its callbacks.
  void UpdateCountdowns(Handle<engine::SceneObject> labelObject, const std::vector<CountdownEvent>& steps,
                        const Callback<>& noTimerCallback, const CountdownFormats& formats = {});
  void UpdateCountdowns(Handle<engine::SceneObject> labelObject, const std::vector<CountdownEvent>& steps,
                        const CountdownFormats& formats = {});
  // Only the first call has an effect. The callback hears each new text of the label.
  void InitializeCountdowns(Handle<engine::SceneObject> labelObject, const std::vector<CountdownEvent>& steps,
                            Callback<std::string> timerUpdateCallback, const CountdownFormats& formats = {});
  void CountdownToNextEvent();
  // Forgets the steps. The label runs on.
  void Reset();

  bool IsCountingDown() const { return isCountingDown; }

 private:
  void OnFrame() override;

  std::deque<CountdownEvent> countdownEvents;
  Handle<ui::CountdownLabel> countdownLabel;
  Callback<> callback;
  bool isCountingDown = false;
  bool isInitialized = false;
};

}  // namespace tilehaven::core
