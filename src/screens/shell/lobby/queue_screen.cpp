/*
 * Shows the queue for a lobby, with its card, the waiting time and changing tips. The screen
 * passes type and number to the card and picks the boss or the ordinary title, while the time and
 * tip components run by themselves from their first run on.
 */
#include "screens/shell/lobby/queue_screen.h"

#include "base/run_state_fwd.h"
#include "base/text.h"
#include "engine/scene/time.h"
#include "platform/clock.h"
#include "screens/shell/lobby/lobby_info.h"
#include "services/localization/localizable.h"
#include "ui/screen/screen_actions.h"
#include "views/optional_child.h"

namespace tilehaven::screens {
namespace {

using services::Localizable;

class OpenQueueScreen final : public ui::OpenScreen<QueueScreenController> {
  DECLARE_CLASS(OpenQueueScreen, OpenScreen);

  StringParam lobbyType;
  IntParam lobbyId;
  EventParam onClose;

 private:
  Option BuildOption() override {
    return {.lobbyType = lobbyType.Get(), .lobbyId = lobbyId.Get(), .onClose = Raises(onClose)};
  }
};

DEFINE_CLASS(OpenQueueScreen, "Nimbra.Tilehaven.UI.OpenQueueScreen", FIELD(lobbyType), FIELD(lobbyId), FIELD(onClose));

// Cuts off fractions and pads the seconds: 125.9 becomes "2:05". A negative time leaves the label
// with nothing after the colon.
std::string TimeLine(std::string_view key, std::string_view fallback, double seconds) {
  const int whole = TruncateToInt(seconds);
  return Localizable::Localize(key, {}, fallback) + ": " +
         (seconds < 0 ? "" : Format("{0}:{1:D2}", whole / 60, whole % 60));
}

}  // namespace

DEFINE_CLASS(QueueScreenController, "Nimbra.Tilehaven.UI.QueueScreenController");
DEFINE_CLASS(QueueTimeViewController, "Nimbra.Tilehaven.UI.QueueTimeViewController", FIELD(expectedQueueTime));
DEFINE_CLASS(ReplaceQueueTips, "ReplaceQueueTips", FIELD(UpdateFrequency));

void QueueScreenController::Register(engine::Registries& registries) { ui::AddScreen<OpenQueueScreen>(registries); }

void QueueScreenController::Fill() {
  if (const auto card = Child("[Lobby Info]").Get<LobbyInfoViewController>()) {
    // Once the card has started, each setter that changes a value redraws it.
    card->SetLobbyType(option.lobbyType);
    card->SetLobbyId(option.lobbyId);
  }
  // Any type with "BOSS" in it counts, so exactly one of the two titles is shown.
  const bool isBoss = Contains(option.lobbyType, "BOSS");
  Child("[Boss Backing]").SetActive(isBoss);
  Child("[Boss Title Container]").SetActive(isBoss);
  Child("[Title Container]").SetActive(!isBoss);
}

void QueueTimeViewController::SetExpectedQueueTime(float seconds) {
  expectedQueueTime = seconds;
  // Before the first run the value is only stored, and OnFirstRun draws it.
  if (Started()) Redraw();
}

void QueueTimeViewController::OnFirstRun() {
  Base::OnFirstRun();
  slowUpdateRate = 1;
  // Must come before Redraw, which would otherwise count from the start of the clock instead of
  // the queue.
  startQueueTime = Use<platform::Clock>().SinceStart();
  Redraw();
}

void QueueTimeViewController::Redraw() {
  const TimeSpan waited = Use<platform::Clock>().SinceStart() - startQueueTime;
  views::WriteIfPresent(Child("[Elapsed Time]"),
                        TimeLine("queuescreen.elapsed.label", "Queue Time", waited.TotalSeconds()));
  views::WriteIfPresent(Child("[Expected Time]"),
                        TimeLine("queuescreen.estimated.label", "Expected Time", expectedQueueTime));
}

void ReplaceQueueTips::OnFrame() {
  // The wait counts from the last tip that was shown.
  if (engine::Time::Now() - lastRefresh > UpdateFrequency) ShowNextTip();
}

void ReplaceQueueTips::ShowNextTip() {
  const std::string tip = Localizable::Localize("loc_queue_tips");
  // An empty text keeps the old tip and the old time, so once the interval is over each frame
  // tries again.
  if (tip.empty()) return;
  ui::Node(Owner()).SetText(tip);
  lastRefresh = engine::Time::Now();
}

}  // namespace tilehaven::screens
