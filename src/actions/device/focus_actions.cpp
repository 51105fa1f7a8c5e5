// Raising events when the application loses and regains the player's attention, for as long as a state is active.
#include "actions/device/register.h"
#include "base/log.h"
#include "core/device/application_focus.h"
#include "engine/graph/action.h"
#include "engine/registries.h"

namespace tilehaven::actions {
namespace {

using core::ApplicationFocus;
using engine::EventParam;

// Base of the actions that turn notices of the application's focus into graph events. A derived
// class calls Forward from OnEnter, once for each notice, and this class drops the subscriptions
// when the state is left.
class FocusSubscriber : public engine::Action {
  DECLARE_CLASS(FocusSubscriber, Action);
  bool verbose = false;

 protected:
  // A second relay would destroy the graph's own object.
  ApplicationFocus& Relay() const {
    return *(ApplicationFocus::Current() ? ApplicationFocus::Current() : Owner().GetOrAdd<ApplicationFocus>());
  }

  // The first call creates the lifetime and later calls share it, so one reset ends them all. The
  // line and the event are copied into the handler, while verbose is read anew at each notice.
  void Forward(Event<>& notice, std::string line, EventParam event) {
    if (!subscriptions) subscriptions.emplace();
    notice.Subscribe(&*subscriptions, [this, line, event] {
      if (verbose) log::Info(line);
      Raise(event);
    });
  }

 private:
  // Final, so that no derived class can leave out the reset. The handlers hold a pointer to this
  // action and must not raise events for a state that has been left.
  void OnExit() final { subscriptions.reset(); }

  // Subscriptions are tied to the address of this value, which therefore has to stay in place
  // while they last.
  std::optional<Lifetime> subscriptions;
};
DEFINE_CLASS(FocusSubscriber, "FocusSubscriber", FIELD(verbose));

class WaitForApplicationUnpause final : public FocusSubscriber {
  DECLARE_CLASS(WaitForApplicationUnpause, FocusSubscriber);
  EventParam OnUnpausedEvent;

 private:
  void OnEnter() override {
    // Finishing first keeps this action from holding up the state. The subscription made below
    // does not depend on it and lasts until OnExit.
    Finish();
    // Without a relay no unpause could be heard, so the event is raised at once. Relay therefore
    // finds an existing one here and does not add any.
    if (!ApplicationFocus::Current()) return Raise(OnUnpausedEvent);
    Forward(Relay().OnApplicationUnpaused, "WaitForApplicationUnpause: Application Unpaused!", OnUnpausedEvent);
  }
};
DEFINE_CLASS(WaitForApplicationUnpause, "Nimbra.Tilehaven.Actions.WaitForApplicationUnpause", FIELD(OnUnpausedEvent));

class ApplicationFocusListener final : public FocusSubscriber {
  DECLARE_CLASS(ApplicationFocusListener, FocusSubscriber);
  EventParam OnGainFocusEvent, OnLoseFocusEvent;

 private:
  // The action does not finish by itself, so it listens until the state is left. Unlike the wait
  // above, it lets Relay add a relay if there is none.
  void OnEnter() override {
    Forward(Relay().OnApplicationGainFocus, "Application Gained Focus!", OnGainFocusEvent);
    Forward(Relay().OnApplicationLoseFocus, "Application Lost Focus!", OnLoseFocusEvent);
  }
};
DEFINE_CLASS(ApplicationFocusListener, "Nimbra.Tilehaven.Actions.ApplicationFocusListener", FIELD(OnGainFocusEvent),
             FIELD(OnLoseFocusEvent));

class ApplicationPauseListener final : public FocusSubscriber {
  DECLARE_CLASS(ApplicationPauseListener, FocusSubscriber);
  EventParam OnPausedEvent, OnUnpausedEvent;

 private:
  // Both notices may come many times during one state, and each of them raises its event again.
  void OnEnter() override {
    Forward(Relay().OnApplicationPaused, "Application Paused!", OnPausedEvent);
    Forward(Relay().OnApplicationUnpaused, "Application Unpaused!", OnUnpausedEvent);
  }
};
DEFINE_CLASS(ApplicationPauseListener, "Nimbra.Tilehaven.Actions.ApplicationPauseListener", FIELD(OnPausedEvent),
             FIELD(OnUnpausedEvent));

}  // namespace

// FocusSubscriber is only a base with no OnEnter of its own, so it is left out of the list.
void RegisterFocusActions(engine::Registries& registries) {
  registries.actions.Add<WaitForApplicationUnpause, ApplicationFocusListener, ApplicationPauseListener>();
}

}  // namespace tilehaven::actions
