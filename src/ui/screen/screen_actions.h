// The six actions by which graphs drive a screen S: OpenS, ShowS, HideS, CloseS, GetSState and GetSChild. A screen
// writes only the first, in its own source file, and none when its option holds no more than `onClose`; AddScreen makes
// the others from its name. See docs/screens.md.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/graph/action.h"
#include "engine/registries.h"
#include "ui/screen/screen.h"

namespace tilehaven::ui {

// It finishes on entry, before its work: the screen and its events may come after the graph has moved on.
class ScreenAction : public engine::Action {
 public:
  using BoolParam = engine::BoolParam;
  using IntParam = engine::IntParam;
  using FloatParam = engine::FloatParam;
  using StringParam = engine::StringParam;
  using StringListParam = engine::StringListParam;
  using SceneObjectParam = engine::SceneObjectParam;
  using EventParam = engine::EventParam;

  explicit ScreenAction(const ScreenKind& kind) : kind(kind) {}

  // The class of the screen that it drives.
  const ClassInfo& ScreenClass() const { return kind.screenClass(); }

 protected:
  // With the live instance, or with nothing.
  virtual void Run(Handle<ScreenBase> screen) = 0;

  const ScreenKind& kind;

 private:
  void OnEnter() final;
};

// Becomes whichever callback it is assigned to: that stores its arguments in the outputs, in order, and then raises.
template <class... Values>
class OutputWriter {
 public:
  OutputWriter(Callback<> raise, const engine::Param<Values>&... outputs) : raise(raise), outputs(outputs...) {}

  template <class... Arguments>
  operator Callback<Arguments...>() const {
    return {NO_OWNER, [*this](const Arguments&... arguments) {
              if (!raise) return;
              std::apply([&](const auto&... output) { (Write(output, arguments), ...); }, outputs);
              raise();
            }};
  }

 private:
  template <class Value>
  static void Write(const engine::Param<Value>& output, const Value& value) {
    output.Set(value);
  }
  static void Write(const engine::IntParam& output, std::same_as<int64_t> auto value) {
    output.Set(static_cast<int>(value));
  }
  static void Write(const engine::StringParam& output, std::same_as<int64_t> auto value) {
    output.Set(std::to_string(value));
  }
  static void Write(const engine::StringParam& output, NamedEnum auto value) { output.Set(EnumName(value)); }

  Callback<> raise;
  std::tuple<engine::Param<Values>...> outputs;

  template <class...>
  friend class TurnWriter;
};

namespace detail {

// What tells one press from another of the same callback.
inline std::string KeyOf(const std::string& value) { return value; }
inline std::string KeyOf(bool value) { return value ? "true" : "false"; }
inline std::string KeyOf(std::integral auto value) { return std::to_string(value); }
inline std::string KeyOf(NamedEnum auto value) { return std::string(EnumName(value)); }
inline std::string KeyOf(const std::vector<std::string>& values) {
  std::string key;
  for (const std::string& value : values) key += value + '\n';
  return key;
}

}  // namespace detail

// An OutputWriter whose calls wait their turn: see OpenScreenAction::TakeTurn.
template <class... Values>
class TurnWriter {
 public:
  // With the press's key and what delivers it.
  using TakeTurn = Callback<std::string, std::function<void()>>;

  TurnWriter(TakeTurn take, OutputWriter<Values...> writer) : take(std::move(take)), writer(std::move(writer)) {}

  template <class... Arguments>
  operator Callback<Arguments...>() const {
    const Callback<Arguments...> write = writer;
    return {NO_OWNER, [take = take, write](const Arguments&... arguments) {
              std::string key;
              ((key += detail::KeyOf(arguments) + '\t'), ...);
              take(std::move(key), [write, arguments...] { write(arguments...); });
            }};
  }

 private:
  TakeTurn take;
  OutputWriter<Values...> writer;
};

class OpenScreenAction : public ScreenAction {
  DECLARE_CLASS(OpenScreenAction, ScreenAction);

  StringParam templateName;
  bool forceReopen = false;
  bool closeOnEscape = false;
  EventParam onComplete;

 protected:
  explicit OpenScreenAction(const ScreenKind& kind)
      : ScreenAction(kind), templateName(std::string(kind.templateName)) {}

  // Callbacks for the option. They end with the graph.

  Callback<> Raises(const EventParam& event);
  // A 64-bit argument goes into an int as its low half and into a text as its digits; an enum into a text as its name.
  template <class... Values>
  OutputWriter<Values...> Raises(const EventParam& event, const engine::Param<Values>&... outputs) {
    return {Raises(event), outputs...};
  }
  Callback<> RaisesWith(const EventParam& event, const BoolParam& output, bool value);

  // For a press that sets the graph to work, such as a claim. While the graph cannot hear the event, the press waits
  // its turn, in order, and writes nothing, so that it neither overwrites what the work in hand is about nor goes
  // unheard. The same press again (by its arguments) while its work is in hand or while it waits is dropped. Presses
  // of a screen that has closed are dropped too.
  template <class... Values>
  TurnWriter<Values...> RaisesInTurn(const EventParam& event, const engine::Param<Values>&... outputs) {
    return {{this, [this, event](const std::string& key,
                                 const std::function<void()>& deliver) { TakeTurn(event, key, deliver); }},
            Raises(event, outputs...)};
  }
  // The same, for a callback that writes its outputs itself: `deliver` writes them and raises the event.
  void TakeTurn(const EventParam& event, std::string key, std::function<void()> deliver);

  // One more step before onComplete.
  virtual void OnOpened() {}
  ScreenOpened Completion();

 private:
  struct Turn {
    std::string event;
    std::string key;
    std::function<void()> deliver;
  };

  // Delivers what the graph can hear now. False once nothing is held or in hand.
  bool PassTurns();
  static engine::Routine WatchTurns(Handle<OpenScreenAction> action);

  std::deque<Turn> waiting;
  // The event and key of the press last delivered, until the graph can hear that event again.
  std::optional<std::pair<std::string, std::string>> inHand;
  bool watching = false;
};

template <class ScreenController>
class OpenScreen : public OpenScreenAction {
 public:
  using Controller = ScreenController;
  using Option = Controller::Option;

  OpenScreen() : OpenScreenAction(Controller::Kind()) {}

 protected:
  // Anew on each entry.
  virtual Option BuildOption() { return {}; }

 private:
  void Run(Handle<ScreenBase>) final {
    Controller::Open(templateName.Get(), BuildOption(), forceReopen, Completion(), ScreenListener(GetGraph()));
  }
};

namespace detail {

// Open<S>, in the namespace of <S>Controller. Throws for a class that is not so named.
std::string OpenActionName(const ClassInfo& screenClass);

template <class Option>
concept HoldsOnlyOnClose = HasOnClose<Option> && sizeof(Option) == sizeof(Callback<>);

}  // namespace detail

// The template's own open action, for a screen whose option holds nothing but `onClose`, or nothing at all: it takes
// the event `onClose` when the option has one. Any other option needs an open action of its own.
template <class ScreenController>
class PlainOpenScreen final : public OpenScreen<ScreenController> {
  DECLARE_CLASS(PlainOpenScreen, OpenScreen<ScreenController>);
  using Option = ScreenController::Option;
  static constexpr bool CLOSES = detail::HoldsOnlyOnClose<Option>;
  static_assert(CLOSES || std::is_empty_v<Option>, "the option holds more than onClose: write its open action");

  engine::EventParam onClose;

 private:
  Option BuildOption() override {
    if constexpr (CLOSES) {
      return {.onClose = this->Raises(onClose)};
    } else {
      return {};
    }
  }
};

template <class ScreenController>
const ClassInfo& PlainOpenScreen<ScreenController>::Class() {
  static const ClassInfo table = [] {
    std::vector<Member> members;
    if constexpr (CLOSES) members.push_back(FIELD(onClose));
    return DescribeClass<Self>(detail::OpenActionName(ScreenController::Class()), members);
  }();
  return table;
}

class ShowScreen : public ScreenAction {
  DECLARE_CLASS(ShowScreen, ScreenAction);
  using ScreenAction::ScreenAction;

  BoolParam immediately;

 protected:
  void Run(Handle<ScreenBase> screen) override;
};

namespace detail {

inline constexpr int STANDARD_ACTION_COUNT = 5;

Reflected* MakeStandardAction(int index, const ScreenKind& kind);

// The tables that give one screen's five standard actions their names.
class StandardActions {
 public:
  StandardActions(const ClassInfo& openAction, const std::array<ClassInfo::Factory, STANDARD_ACTION_COUNT>& factories);
  void AddMissingTo(ClassRegistry& actions) const;

 private:
  std::vector<std::unique_ptr<ClassInfo>> tables;
};

template <class Controller, int INDEX>
Reflected* MakeActionOf() {
  return MakeStandardAction(INDEX, Controller::Kind());
}

}  // namespace detail

// Registers a screen's class and its actions: `Open` and the five standard ones. With the screen's class in place of
// `Open`, its open action is PlainOpenScreen. One of the `Others` that has a standard action's name takes its place.
template <class Open, class... Others>
void AddScreen(engine::Registries& registries) {
  if constexpr (std::derived_from<Open, ScreenBase>) {
    AddScreen<PlainOpenScreen<Open>, Others...>(registries);
  } else {
    using Controller = Open::Controller;
    using detail::MakeActionOf;
    static const detail::StandardActions standard(
        Open::Class(), {MakeActionOf<Controller, 0>, MakeActionOf<Controller, 1>, MakeActionOf<Controller, 2>,
                        MakeActionOf<Controller, 3>, MakeActionOf<Controller, 4>});
    registries.components.Add<Controller>();
    registries.actions.Add<Open, Others...>();
    standard.AddMissingTo(registries.actions);
  }
}

}  // namespace tilehaven::ui
