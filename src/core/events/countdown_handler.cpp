/*
 * Queues the steps that still lie ahead, shows the first on the label and moves on when the
 * label's duration runs out. The frame update drives this: it calls the ended callback of the
 * finished step and then starts the next. Callbacks may start a new sequence on the same handler,
 * so the state is changed before they are called.
 */
#include "core/events/countdown_handler.h"

#include <utility>

#include "core/hub/hub.h"
#include "ui/widgets/countdown_label.h"

namespace tilehaven::core {

DEFINE_CLASS(CountdownHandler, "CountdownHandler");

void CountdownHandler::Reset() {
  isCountingDown = false;
  countdownEvents.clear();
  callback = nullptr;
}

void CountdownHandler::UpdateCountdowns(Handle<engine::SceneObject> labelObject,
                                        const std::vector<CountdownEvent>& steps, const Callback<>& noTimerCallback,
                                        const CountdownFormats& formats) {
  Reset();
  countdownLabel = labelObject->Get<ui::CountdownLabel>();
  if (!countdownLabel) {
    countdownLabel = labelObject->Add<ui::CountdownLabel>();
    countdownLabel->Format_Days = formats.days;
    countdownLabel->Format_Hours = formats.hours;
    countdownLabel->Format_Minutes = formats.minutes;
  }
  const DateTime now = Hub::Current()->GetServerTime();
  for (const CountdownEvent& step : steps) {
    // A step that ends exactly now is already over and is left out.
    if (step.countdownTime > now) countdownEvents.push_back(step);
  }
  if (countdownEvents.empty()) {
    noTimerCallback();
  } else {
    CountdownToNextEvent();
  }
}

void CountdownHandler::UpdateCountdowns(Handle<engine::SceneObject> labelObject,
                                        const std::vector<CountdownEvent>& steps, const CountdownFormats& formats) {
  UpdateCountdowns(std::move(labelObject), steps, nullptr, formats);
}

void CountdownHandler::InitializeCountdowns(Handle<engine::SceneObject> labelObject,
                                            const std::vector<CountdownEvent>& steps,
                                            Callback<std::string> timerUpdateCallback,
                                            const CountdownFormats& formats) {
  if (std::exchange(isInitialized, true)) return;
  UpdateCountdowns(std::move(labelObject), steps, formats);
  // Comes after UpdateCountdowns, which finds or adds the label that this line needs.
  countdownLabel->SetTimerUpdateCallback(std::move(timerUpdateCallback));
}

void CountdownHandler::CountdownToNextEvent() {
  while (!countdownEvents.empty()) {
    // Taken out of the queue first, so the step stays valid even if its start callback resets the
    // handler.
    const CountdownEvent step = std::move(countdownEvents.front());
    countdownEvents.pop_front();
    // Measured again for each step, since time has passed since the queue was filled. A step
    // ending at 12:10 that starts at 12:07 gets 180 seconds; one that has run out meanwhile is
    // dropped.
    const TimeSpan left = step.countdownTime - Hub::Current()->GetServerTime();
    if (left <= TimeSpan::Zero()) continue;
    callback = step.timerEndedCallback;
    countdownLabel->SetDuration(left.TotalSeconds());
    // Set before the start callback, so that a Reset made there is not overwritten.
    isCountingDown = true;
    step.timerStartCallback();
    return;
  }
}

void CountdownHandler::OnFrame() {
  if (!isCountingDown || !countdownLabel || countdownLabel->Duration() > 0) return;
  // Cleared before the callback, so that finding it set afterwards can only mean a new countdown
  // was begun there.
  isCountingDown = false;
  callback();
  // An end callback that has started a new sequence must not lose that sequence's first step.
  if (!isCountingDown) CountdownToNextEvent();
}

}  // namespace tilehaven::core
