// The template of every screen: one live instance, opened from a stored template with an option record that carries
// what it shows and a callback for each of the player's decisions. docs/screens.md tells how to add one.
#pragma once

#include <concepts>
#include <string_view>
#include <utility>

#include "ui/screen/ui_screen_controller.h"

namespace tilehaven::engine {
class Graph;
struct Registries;
}  // namespace tilehaven::engine

namespace tilehaven::ui {

class ScreenBase;

enum class ScreenCreationStrategy { FROM_CATALOG, FROM_RESOURCE, CUSTOM };

// Gets the screen once its option is applied. A new screen has not had its first run by then.
using ScreenOpened = Callback<Handle<UIScreenController>>;
// For those who open a screen from code and have nothing else to do.
ScreenOpened SetCloseOnEscape(bool value);

struct TransitionStyle {
  enum class Kind { None, Fade, Dialog };

  static constexpr TransitionStyle None() { return {Kind::None, 0}; }
  static constexpr TransitionStyle Fade(float seconds = 0.5f) { return {Kind::Fade, seconds}; }
  // Fades, and zooms "[Screen Container]".
  static constexpr TransitionStyle Dialog(float seconds = 0.3f) { return {Kind::Dialog, seconds}; }

  Kind kind;
  float seconds;
};

// The graph that hears a screen's callbacks. An open from code has none.
class ScreenListener {
 public:
  ScreenListener() = default;
  explicit ScreenListener(const engine::Graph& graph);

  // Whether an event of the screen's can still reach the graph: there is none, or it runs.
  bool Hears() const;
  // The graph is there, but has stopped: its host has left it, or it has returned.
  bool Stopped() const;

 private:
  Handle<const engine::Graph> graph;
  bool bound = false;
};

// What the instances of one class of screen have in common.
struct ScreenKind {
  const ClassInfo& (*screenClass)();
  std::string_view templateName;
  std::string_view loadFailure;
  Handle<ScreenBase> current;
};

// All of Screen that does not depend on its option.
class ScreenBase : public UIScreenController {
 public:
  static constexpr ScreenCreationStrategy CREATION_STRATEGY = ScreenCreationStrategy::FROM_CATALOG;
  // A screen declares its own where "Cannot load <class name without Controller> from catalog bundle" does not fit.
  static constexpr std::string_view LOAD_FAILURE{};

  std::string_view TemplateVersion() const override { return "v0.2"; }
  // Whether an open of the kind is loading its template.
  static bool IsOnItsWay(const ScreenKind& kind);

 protected:
  // Told whether the screen was live when it was asked for.
  using ApplyOption = Callback<Handle<ScreenBase>, bool>;

  explicit ScreenBase(ScreenKind& kind) : kind(kind) {}

  // Nothing is built for a listener that no longer hears by the time the template has loaded: the scene may have
  // changed meanwhile, and a screen whose callbacks reach nobody would leave the player with dead buttons.
  static void Open(ScreenKind& kind, std::string_view templateName, bool forceReopen, const ApplyOption& apply,
                   const ScreenOpened& onComplete, const ScreenListener& listener);

  // Shows the option in the children: at the first run, and whenever a new one comes after that.
  virtual void Fill() {}
  // Wires the buttons, once, after the first Fill.
  virtual void Bind() {}
  // For any other look, override the Generate... functions instead.
  virtual TransitionStyle Transition() const { return TransitionStyle::Fade(); }

  void CloseOn(std::string_view button);

  void OnCreate() override;
  void OnFirstRun() override;
  // Closes the screen once the graph that gave it its option has stopped, since none of its events can reach it.
  void OnFrame() override;
  void OnDestroy() override;

  Handle<ScreenTransitionGroup> GenerateOpenningTransition() override;
  Handle<ScreenTransitionGroup> GenerateClosingTransition() override;
  engine::Tween GenerateOpenningSequence() override;
  engine::Tween GenerateClosingSequence() override;

  // The callback is read at the click, so it is to be a part of this screen.
  void BindButton(std::string_view button, const Callback<>& callback, bool thenClose);

 private:
  ScreenKind& kind;
  // Of the option applied last.
  ScreenListener listener;
};

namespace detail {

template <class Option>
concept HasOnClose = requires(Option option) {
  { option.onClose } -> std::same_as<Callback<>&>;
};

}  // namespace detail

// `Controller` is the screen's own class, which declares TEMPLATE_NAME.
template <class Controller, class OptionRecord>
class Screen : public ScreenBase {
 public:
  using Option = OptionRecord;

  static ScreenKind& Kind() {
    static ScreenKind kind{&Controller::Class, Controller::TEMPLATE_NAME, Controller::LOAD_FAILURE, nullptr};
    return kind;
  }
  // The live instance, even a hidden or closing one.
  static Handle<Controller> Current() { return static_cast<Controller*>(Kind().current.Get()); }

  // A live instance takes the option inside the call, unless `forceReopen` closes it first. Otherwise the template is
  // loaded; if that fails, it is logged and `onComplete` is never called.
  static void Open(Option option = {}, bool forceReopen = false, const ScreenOpened& onComplete = {}) {
    Open(Controller::TEMPLATE_NAME, std::move(option), forceReopen, onComplete);
  }
  // A graph's open names the graph, whose callbacks the option carries: see ScreenListener.
  static void Open(std::string_view templateName, Option option, bool forceReopen = false,
                   const ScreenOpened& onComplete = {}, const ScreenListener& listener = {}) {
    const auto apply = [option = std::move(option)](const Handle<ScreenBase>& opened, bool wasLive) {
      Screen& screen = static_cast<Screen&>(*opened);
      wasLive ? screen.Reinitialize(option) : screen.Initialize(option);
    };
    ScreenBase::Open(Kind(), templateName, forceReopen, {NO_OWNER, apply}, onComplete, listener);
  }

  virtual void Initialize(const Option& value) {
    option = value;
    if (Started()) Fill();
  }

 protected:
  Screen() : ScreenBase(Kind()) {}

  // Open has found this screen live.
  virtual void Reinitialize(const Option& value) { Initialize(value); }

  // Whatever closed it, its graph hears it: a graph left waiting on a screen that Escape took away would leave the
  // player with dead buttons. A screen whose close means more than that says so in its own override.
  void OnScreenClosing() override {
    if constexpr (detail::HasOnClose<Option>) option.onClose();
  }

  // A click calls the callback of the option that the screen has by then.
  void Report(std::string_view button, Callback<> Option::* callback) { BindButton(button, option.*callback, false); }
  void CloseAfter(std::string_view button, Callback<> Option::* callback) {
    BindButton(button, option.*callback, true);
  }

  Option option{};
};

}  // namespace tilehaven::ui
