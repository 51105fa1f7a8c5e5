/*
 * Shows how many things wait behind a button: the icon appears for any count but zero, and the
 * number is cut short from 100 up. A graph writes the count through an action, which leaves the
 * drawing to the next slow update, where a difference from the count last drawn triggers it.
 */
#include "screens/shell/menu/notify_counter.h"

#include "engine/registries.h"
#include "services/instant_action.h"
#include "views/optional_child.h"

namespace tilehaven::screens {
namespace {

class SetNotifyCounter final : public services::InstantAction {
  DECLARE_CLASS(SetNotifyCounter, InstantAction);

  engine::SceneObjectParam sceneObject;
  engine::IntParam counter;

 private:
  void Run() override {
    if (const auto badge = ui::Node(sceneObject.Get()).Get<NotifyCounterViewController>())
      badge->Counter = counter.Get();
  }
};

DEFINE_CLASS(SetNotifyCounter, "Nimbra.Tilehaven.UI.SetNotifyCounter", FIELD(sceneObject), FIELD(counter));

}  // namespace

DEFINE_CLASS(NotifyCounterViewController, "Nimbra.Tilehaven.UI.NotifyCounterViewController", FIELD(Counter));

void NotifyCounterViewController::Register(engine::Registries& registries) {
  registries.components.Add<NotifyCounterViewController>();
  registries.actions.Add<SetNotifyCounter>();
}

void NotifyCounterViewController::UpdateCounter() {
  displayedCounter = Counter;
  views::ShowIfPresent(Child("[Notify Icon]"), Counter != 0);
  if (Counter != 0) views::WriteIfPresent(Child("[Notify Counter]"), Counter >= 100 ? "99+" : std::to_string(Counter));
}

// The first draw cannot be left to the slow update: a count of 0 equals the initial
// displayedCounter, so the template's icon would never be hidden.
void NotifyCounterViewController::OnFirstRun() {
  Base::OnFirstRun();
  UpdateCounter();
}

void NotifyCounterViewController::SlowUpdate() {
  if (Counter != displayedCounter) UpdateCounter();
}

}  // namespace tilehaven::screens
