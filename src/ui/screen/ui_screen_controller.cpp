/*
 * Takes a screen from its template through its states to the destruction of its object. Show, Hide
 * and Close go through MoveThrough, which ends the transition in progress, enters the passing
 * state and reaches the target when the new transition ends, or at once without one. ChangeState
 * applies a state to the object and tells the hook and the listeners. A single claim is held at a
 * time, so a newer request silences the end of an older one.
 */
#include "ui/screen/ui_screen_controller.h"

#include "base/log.h"
#include "base/run_state.h"
#include "engine/content/bundle.h"
#include "engine/content/catalog.h"
#include "engine/input/input.h"
#include "ui/screen/screen_stack.h"
#include "ui/screen/transition_group.h"

namespace tilehaven::ui {

using namespace engine;
using enum UIScreenState;

namespace {

struct ScreenLog {
  bool verbose = false;
};

// Checked before the template is looked up, because an abstract class could not be added to the
// copy.
bool CheckConcrete(const ClassInfo& screenClass) {
  if (!screenClass.CanCreate()) log::Error("{0} is an abstract screen type", screenClass.ShortName());
  return screenClass.CanCreate();
}

}  // namespace

DEFINE_CLASS(UIScreenController, "UIToolKit.UIScreenController", FIELD_AS(useScreenStack, "UseScreenStack"),
             FIELD_AS(closeOnEscape, "CloseOnEscape"),
             Method{"Close", [](Reflected& screen, std::string_view) { static_cast<Self&>(screen).Close(); }});

Handle<UIScreenController> UIScreenController::CreateScreen(const ClassInfo& screenClass, const SceneObject& stored) {
  const Handle<SceneObject> copy = stored.Copy();
  const Handle<Component> screen = copy->Get(screenClass);
  // A component that the template already carries is kept, with the field values stored there.
  return (screen ? screen : copy->Add(screenClass)).As<UIScreenController>();
}

Handle<UIScreenController> UIScreenController::CreateScreenFromCatalog(const ClassInfo& screenClass,
                                                                       const AssetLoad<SceneObject>& load) {
  if (!load.Succeeded()) {
    log::Error("Invalid catalog handle");
    return nullptr;
  }
  const Handle<UIScreenController> screen = CreateScreen(screenClass, *load.Result());
  // The screen keeps the load from here on, and OnDestroy releases it.
  screen->catalogHandleOp = load;
  return screen;
}

Handle<UIScreenController> UIScreenController::CreateScreenFromBundle(const ClassInfo& screenClass,
                                                                      const Bundle& bundle, std::string_view bundleName,
                                                                      const std::string& templateName) {
  if (!CheckConcrete(screenClass)) return nullptr;
  if (const std::optional<std::string> text = bundle.Read(templateName + ".xml")) {
    return CreateScreen(screenClass, *PerRun<Catalog>().LoadXml<SceneObject>(*text));
  }
  log::Error("Cannot find screen template at {0} inside bundle {1}", templateName, bundleName);
  return nullptr;
}

Handle<UIScreenController> UIScreenController::CreateScreenFromResource(const ClassInfo& screenClass,
                                                                        std::string_view path) {
  if (!CheckConcrete(screenClass)) return nullptr;
  if (const auto stored = PerRun<Catalog>().FindNow<SceneObject>(path)) return CreateScreen(screenClass, *stored);
  log::Error("Cannot find screen template at {0}", path);
  return nullptr;
}

void UIScreenController::SetVerbose(bool verbose) { PerRun<ScreenLog>().verbose = verbose; }

void UIScreenController::OnCreate() {
  Base::OnCreate();
  if (useScreenStack && UIScreenStack::USE_SCREENSTACK) UIScreenStack::Add(this);
}

void UIScreenController::OnFirstRun() {
  Base::OnFirstRun();
  // If Show was already called, this one changes nothing, since the state is then Appearing or
  // Appeared.
  Show();
}

void UIScreenController::OnFrame() {
  // A slow update that fails must not keep the player in.
  Guard("a screen's slow update", [this] { Base::OnFrame(); });
  // The top of the stack alone answers, so one press does not close the screens beneath as well.
  if (useScreenStack && closeOnEscape && UIScreenStack::Top() == this && Input::KeyWentDown(Key::Escape) &&
      !IsAnimating()) {
    Close();
  }
}

void UIScreenController::OnDestroy() {
  // Without its claim the pending arrival callback is empty, so a transition that ends later
  // cannot change the state of a destroyed screen.
  claim.reset();
  Base::OnDestroy();
  catalogHandleOp.Release();
  if (useScreenStack && UIScreenStack::USE_SCREENSTACK) UIScreenStack::Remove(this);
}

Handle<ScreenTransitionGroup> UIScreenController::GenerateOpenningTransition() { return nullptr; }
Handle<ScreenTransitionGroup> UIScreenController::GenerateClosingTransition() { return nullptr; }

void UIScreenController::Show(bool immediately) {
  if (!closing) MoveThrough(Appearing, Appeared, immediately);
}

void UIScreenController::Hide(bool immediately) {
  if (!closing) MoveThrough(Disappearing, Disappeared, immediately);
}

void UIScreenController::Close(bool immediately) {
  // A second Escape, pressed while this one fades, belongs to the screen under it.
  if (!std::exchange(closing, true) && useScreenStack && UIScreenStack::USE_SCREENSTACK) UIScreenStack::Leave(this);
  // A hidden screen has nothing to play and no state left to pass through. One that is still
  // hiding goes on to MoveThrough, which lets the hide run out; ChangeState then sees the closing
  // flag at Disappeared and finishes the close.
  if (state == Disappeared) return FinishClosing();
  MoveThrough(Disappearing, Disappeared, immediately);
}

void UIScreenController::MoveThrough(UIScreenState passage, UIScreenState target, bool immediately) {
  // A repeated request is dropped, but an immediate one may overtake its own passage: Show(true)
  // during Appearing goes on and arrives at once.
  if (state == target || (state == passage && !immediately)) return;
  AbandonCurrentTransition();
  // Replacing the claim ends the previous one and with it the older arrival callback.
  const Callback<> arrive = {&claim.emplace(), [this, target] {
                               ongoingTransition = nullptr;
                               ongoingSequence = nullptr;
                               ChangeState(target);
                             }};
  // The hooks and listeners run in here and may call Hide or Close, which takes the claim away and
  // leaves the callback empty.
  ChangeState(passage);
  if (!arrive) return;  // A hook has sent the screen elsewhere.

  // Suppose a hide faded the element to 0 and an immediate show follows: the opening transition is
  // still built and skipped, so alpha ends at 1. It gets no end handler then, as the arrival is
  // called directly below.
  const bool opening = target == Appeared;
  if (!immediately && StartTransition(opening, arrive)) return;
  // Skipping to the end of the opening transition undoes what the closing one did.
  if (opening && movedOut && StartTransition(opening, nullptr)) AbandonCurrentTransition();
  arrive();
}

// A generator that fails leaves nothing to play, so this returns false and the screen arrives
// without a transition instead of being stuck in the passing state.
bool UIScreenController::StartTransition(bool opening, const Callback<>& onEnd) {
  Guard("a screen's transition", [&] {
    ongoingTransition = opening ? GenerateOpenningTransition() : GenerateClosingTransition();
    if (!ongoingTransition) ongoingSequence = opening ? GenerateOpenningSequence() : GenerateClosingSequence();
  });
  if (!ongoingTransition && !ongoingSequence) return false;
  if (ongoingTransition) ongoingTransition->OnClose(onEnd);
  ongoingSequence.Unscaled().OnComplete(onEnd);
  movedOut = !opening;
  return true;
}

void UIScreenController::AbandonCurrentTransition() {
  if (const Handle<ScreenTransitionGroup> group = std::exchange(ongoingTransition, nullptr)) {
    // The handler goes first, because skipping destroys the group, which would otherwise report an
    // arrival for a passage that was given up.
    group->OnClose(nullptr);
    group->SkipToEnd();
  }
  std::exchange(ongoingSequence, nullptr).OnComplete(nullptr).Complete();
}

void UIScreenController::ChangeState(UIScreenState next) {
  const bool shown = next == Appearing || next == Appeared;
  // Initializing is only a starting point, and a closing screen can no longer be shown.
  if (next == Initializing || next == state || (shown && closing)) return;
  state = next;
  if (PerRun<ScreenLog>().verbose) {
    log::Info("Screen {0}({1}) goes into state {2}", Owner().Name(), GetClass().ShortName(), EnumName(next));
  }

  // The object stays active while it disappears, so that the closing transition can be seen, but
  // it takes input only while it appears or has appeared.
  Owner().SetActive(next != Disappeared);
  SetEnabled(shown);
  if (canvasGroup) canvasGroup->SetInteractable(shown);

  switch (next) {
    case Appearing:
      return Announce(&Self::OnScreenAppearing, onScreenAppearingEvent);
    case Appeared:
      return Announce(&Self::OnScreenAppeared, onScreenAppearedEvent);
    case Disappearing:
      if (closing) Guard("a screen's hook", [this] { OnScreenClosing(); });
      return Announce(&Self::OnScreenDisappearing, onScreenDisappearingEvent);
    case Disappeared:
      Announce(&Self::OnScreenDisappeared, onScreenDisappearedEvent);
      // The hook or a listener may have called Show and then Close, which puts the screen on its
      // way out again, so the state is checked once more. If one called Close alone, the close is
      // already finished and the closed flag stops this second call.
      if (closing && state == Disappeared) FinishClosing();
      return;
    default:
      log::Error("Unrecognized screen state {0}", static_cast<int>(next));
  }
}

void UIScreenController::Announce(void (UIScreenController::*hook)(), const ScreenTransitionEvent& event) {
  // The hook is guarded on its own, so its failure does not keep the event from the listeners.
  Guard("a screen's hook", [&] { (this->*hook)(); });
  event.Raise(this);
}

void UIScreenController::FinishClosing() {
  if (std::exchange(closed, true)) return;
  Announce(&Self::OnScreenClosed, onScreenClosedEvent);
  // The hook or a listener may already have destroyed the screen.
  if (IsAlive()) Owner().Destroy();
}

UIScreenController::Completion UIScreenController::WaitFor(ScreenTransitionEvent& event) {
  const auto done = std::make_shared<bool>(false);
  // The listener holds its own owner, and ends its subscription by letting go of it.
  auto subscription = std::make_shared<Lifetime>();
  event.Subscribe(subscription.get(), [done, subscription](const Handle<UIScreenController>&) mutable {
    *done = true;
    // This comes after the flag is set, since letting go of the subscription may end the listener
    // that is running.
    subscription.reset();
  });
  return {done};
}

}  // namespace tilehaven::ui
