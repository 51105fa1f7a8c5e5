// The life of a full screen or popup: it shows itself when it first runs, can be hidden and shown again, and destroys
// its object once it has closed. Screens derive from Screen (screen.h), which adds how they are opened.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "base/enum_names.h"
#include "base/event.h"
#include "engine/content/load_handle.h"
#include "engine/tween/tween.h"
#include "ui/screen/view_controller.h"

namespace tilehaven::engine {
class Bundle;
}

namespace tilehaven::ui {

class ScreenTransitionGroup;

enum class UIScreenState { Initializing, Appearing, Appeared, Disappearing, Disappeared };
ENUM_NAMES(UIScreenState, Initializing, Appearing, Appeared, Disappearing, Disappeared);

class UIScreenController : public UIViewController {
  DECLARE_CLASS(UIScreenController, UIViewController);

  using ScreenTransitionEvent = Event<Handle<UIScreenController>>;

  // To co_await in a routine.
  struct Completion {
    auto operator co_await() const {
      return engine::Until([done = done] { return *done; });
    }
    std::shared_ptr<bool> done;
  };

  // Each copies a template and gives the copy's component of that class, which is added when the template lacks it.
  // Those that look for the template log a failure and give nothing.
  static Handle<UIScreenController> CreateScreen(const ClassInfo& screenClass, const engine::SceneObject& stored);
  // The screen releases the load when it is destroyed.
  static Handle<UIScreenController> CreateScreenFromCatalog(const ClassInfo& screenClass,
                                                            const engine::AssetLoad<engine::SceneObject>& load);
  static Handle<UIScreenController> CreateScreenFromBundle(const ClassInfo& screenClass, const engine::Bundle& bundle,
                                                           std::string_view bundleName,
                                                           const std::string& templateName);
  static Handle<UIScreenController> CreateScreenFromResource(const ClassInfo& screenClass, std::string_view path);

  // Whether every screen logs its changes of state.
  static void SetVerbose(bool verbose);

  // A close is final: Show and Hide are ignored after it.
  void Show(bool immediately = false);
  void Hide(bool immediately = false);
  void Close() { Close(false); }
  void Close(bool immediately);
  void CloseImmediately() { Close(true); }

  UIScreenState State() const { return state; }
  // While it plays what a reply brought, which Escape must not cut short.
  virtual bool IsAnimating() const { return false; }
  bool Showing() const { return state <= UIScreenState::Appeared; }
  bool Closing() const { return closing; }
  virtual std::string_view TemplateVersion() const { return ""; }

  // These wait for the next time, whatever the state is now.
  Completion WaitUntilAppearingAsync() { return WaitFor(onScreenAppearingEvent); }
  Completion WaitUntilAppearedAsync() { return WaitFor(onScreenAppearedEvent); }
  Completion WaitUntilDisappearingAsync() { return WaitFor(onScreenDisappearingEvent); }
  Completion WaitUntilDisappearedAsync() { return WaitFor(onScreenDisappearedEvent); }
  Completion WaitUntilClosedAsync() { return WaitFor(onScreenClosedEvent); }

  bool useScreenStack = true;
  // While it is the top of the stack.
  bool closeOnEscape = false;

  // Each follows the hook of its name.
  ScreenTransitionEvent onScreenAppearingEvent;
  ScreenTransitionEvent onScreenAppearedEvent;
  ScreenTransitionEvent onScreenDisappearingEvent;
  ScreenTransitionEvent onScreenDisappearedEvent;
  ScreenTransitionEvent onScreenClosedEvent;

 protected:
  void OnCreate() override;
  void OnFirstRun() override;
  void OnFrame() override;
  void OnDestroy() override;

  virtual void OnScreenAppearing() {}
  virtual void OnScreenAppeared() {}
  virtual void OnScreenDisappearing() {}
  // It starts to disappear because it is closing, whatever closed it. A screen that is closed while hidden does not.
  virtual void OnScreenClosing() {}
  virtual void OnScreenDisappeared() {}
  virtual void OnScreenClosed() {}

  // The group is asked for first. With neither, the screen comes and goes at once.
  virtual Handle<ScreenTransitionGroup> GenerateOpenningTransition();
  virtual Handle<ScreenTransitionGroup> GenerateClosingTransition();
  virtual engine::Tween GenerateOpenningSequence() { return nullptr; }
  virtual engine::Tween GenerateClosingSequence() { return nullptr; }

 private:
  static Completion WaitFor(ScreenTransitionEvent& event);

  void MoveThrough(UIScreenState passage, UIScreenState target, bool immediately);
  bool StartTransition(bool opening, const Callback<>& onEnd);
  void AbandonCurrentTransition();
  void ChangeState(UIScreenState next);
  void Announce(void (UIScreenController::*hook)(), const ScreenTransitionEvent& event);
  void FinishClosing();

  UIScreenState state = UIScreenState::Initializing;
  bool closing = false;
  bool closed = false;
  // The closing transition was the last to touch alpha, scale and position.
  bool movedOut = false;
  engine::Tween ongoingSequence;
  Handle<ScreenTransitionGroup> ongoingTransition;
  // Owns the latest show's or hide's right to change the state.
  std::optional<Lifetime> claim;
  engine::LoadHandle catalogHandleOp;
};

}  // namespace tilehaven::ui
