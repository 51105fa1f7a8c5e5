/*
 * Runs the actions by which a graph drives one kind of screen. An action finishes on entry and
 * then works on the kind's live instance, which may be null. The standard actions come from one
 * table of name patterns and factories, from which StandardActions makes the named class tables of
 * a screen. OpenScreenAction supplies callbacks for the option; those that wait their turn go
 * through TakeTurn into a queue, which PassTurns empties as far as the graph can hear and
 * WatchTurns retries frame by frame.
 */
#include "ui/screen/screen_actions.h"

#include "base/format.h"
#include "engine/graph/graph.h"
#include "engine/routines/waits.h"

namespace tilehaven::ui {
namespace {

class HideScreen final : public ScreenAction {
  DECLARE_CLASS(HideScreen, ScreenAction);
  using ScreenAction::ScreenAction;

  BoolParam immediately;

 private:
  void Run(Handle<ScreenBase> screen) override {
    if (screen) screen->Hide(immediately.Get());
  }
};

class CloseScreen final : public ScreenAction {
  DECLARE_CLASS(CloseScreen, ScreenAction);
  using ScreenAction::ScreenAction;

  BoolParam immediately;

 private:
  void Run(Handle<ScreenBase> screen) override {
    if (screen) screen->Close(immediately.Get());
  }
};

class GetScreenState final : public ScreenAction {
  DECLARE_CLASS(GetScreenState, ScreenAction);
  using ScreenAction::ScreenAction;

  BoolParam screenExist;
  engine::Param<UIScreenState> screenState;

 private:
  void Run(Handle<ScreenBase> screen) override {
    // One that is on its way is there in a moment: a dialog that waits its turn must not take it over.
    screenExist.Set(screen || ScreenBase::IsOnItsWay(kind));
    // Without a live screen this output keeps its earlier value, even while a screen is loading
    // and screenExist is already true.
    if (screen) screenState.Set(screen->State());
  }
};

class GetScreenChild final : public ScreenAction {
  DECLARE_CLASS(GetScreenChild, ScreenAction);
  using ScreenAction::ScreenAction;

  StringParam childName;
  SceneObjectParam result;

 private:
  // With no screen the result becomes null, so that a child found earlier does not linger.
  void Run(Handle<ScreenBase> screen) override { result.Set(screen ? screen->Child(childName.Get()) : nullptr); }
};

DEFINE_CLASS(HideScreen, "HideScreen", FIELD(immediately));
DEFINE_CLASS(CloseScreen, "CloseScreen", FIELD(immediately));
DEFINE_CLASS(GetScreenState, "GetScreenState", FIELD(screenExist), FIELD(screenState));
DEFINE_CLASS(GetScreenChild, "GetScreenChild", FIELD(childName), FIELD(result));

struct StandardAction {
  template <class T>
  static constexpr StandardAction Of(std::string_view name) {
    return {name, &T::Class, [](const ScreenKind& kind) -> Reflected* { return new T(kind); }};
  }

  std::string_view name;
  const ClassInfo& (*table)();
  Reflected* (*make)(const ScreenKind&);
};

// The position of a row is the index that MakeActionOf passes on, and StandardActions pairs row i
// with factory i, so the rows, the factories and STANDARD_ACTION_COUNT have to change together.
constexpr std::array<StandardAction, detail::STANDARD_ACTION_COUNT> STANDARD_ACTIONS{
    StandardAction::Of<ShowScreen>("Show{0}"),         StandardAction::Of<HideScreen>("Hide{0}"),
    StandardAction::Of<CloseScreen>("Close{0}"),       StandardAction::Of<GetScreenState>("Get{0}State"),
    StandardAction::Of<GetScreenChild>("Get{0}Child"),
};

}  // namespace

DEFINE_CLASS(OpenScreenAction, "OpenScreen", FIELD(templateName), FIELD(forceReopen), FIELD(closeOnEscape),
             FIELD(onComplete));
DEFINE_CLASS(ShowScreen, "ShowScreen", FIELD(immediately));

void ScreenAction::OnEnter() {
  Finish();
  Run(kind.current);
}

Callback<> OpenScreenAction::Raises(const EventParam& event) {
  return {this, [this, event] { Raise(event); }};
}

// The output is set first, so that whatever the event sets off reads the new value.
Callback<> OpenScreenAction::RaisesWith(const EventParam& event, const BoolParam& output, bool value) {
  return {this, [this, event, output, value] {
            output.Set(value);
            Raise(event);
          }};
}

// Queues the press and tries the queue at once, so a press that can be heard now is delivered
// inside this call; the routine starts only if something is still waiting or in hand. For example,
// while the press with key "5\t" is in hand, a second "5\t" of the same event is dropped and "6\t"
// joins the queue.
void OpenScreenAction::TakeTurn(const EventParam& event, std::string key, std::function<void()> deliver) {
  if (!event) return deliver();
  const auto same = [&](const std::string& name, const std::string& of) { return name == event.name && of == key; };
  if (inHand && same(inHand->first, inHand->second)) return;
  if (std::ranges::any_of(waiting, [&](const Turn& turn) { return same(turn.event, turn.key); })) return;
  waiting.push_back({event.name, std::move(key), std::move(deliver)});
  if (PassTurns() && !watching) {
    watching = true;
    StartRoutine(WatchTurns(this));
  }
}

bool OpenScreenAction::PassTurns() {
  const engine::Graph& graph = GetGraph();
  if (!graph.IsRunning() || !kind.current) {
    waiting.clear();
    inHand.reset();
    return false;
  }
  if (inHand && graph.Hears(inHand->first)) inHand.reset();
  // Strictly in order: a front press that cannot be heard yet holds back those behind it, even if
  // their events could be heard.
  while (!waiting.empty() && graph.Hears(waiting.front().event)) {
    // The press leaves the queue and is noted as in hand before it is delivered, so that a call
    // back into TakeTurn during the delivery finds the queue in order and recognises the same
    // press.
    const Turn turn = std::move(waiting.front());
    waiting.pop_front();
    inHand.emplace(turn.event, turn.key);
    turn.deliver();
    // The delivery may have ended the graph; what still waits is then cleared by the next pass.
    if (!graph.IsRunning()) break;
  }
  return inHand || !waiting.empty();
}

// Waits before its first pass, since TakeTurn has just made one. The action may go away during a
// wait, so the handle is tested before it is used.
engine::Routine OpenScreenAction::WatchTurns(Handle<OpenScreenAction> action) {
  do {
    co_await engine::NextFrame();
  } while (action && action->PassTurns());
  if (action) action->watching = false;
}

// OnOpened runs after closeOnEscape is set, so an override can still change it, and before the
// event is raised.
ScreenOpened OpenScreenAction::Completion() {
  return {this, [this](const Handle<UIScreenController>& screen) {
            screen->closeOnEscape = closeOnEscape;
            OnOpened();
            Raise(onComplete);
          }};
}

void ShowScreen::Run(Handle<ScreenBase> screen) {
  if (screen) screen->Show(immediately.Get());
}

// Keeps the namespace and swaps the suffix for a prefix: "Mail.InboxController" with the short
// name "InboxController" gives "Mail." + "Open" + "Inbox", that is "Mail.OpenInbox".
std::string detail::OpenActionName(const ClassInfo& screenClass) {
  constexpr std::string_view SUFFIX = "Controller";
  const std::string& name = screenClass.Name();
  if (!name.ends_with(SUFFIX)) throw Error(Format("{0} is not named <screen>{1}: write its open action", name, SUFFIX));
  const std::string_view shortName = screenClass.ShortName();
  return name.substr(0, name.size() - shortName.size()) + "Open" +
         std::string(shortName.substr(0, shortName.size() - SUFFIX.size()));
}

Reflected* detail::MakeStandardAction(int index, const ScreenKind& kind) {
  return STANDARD_ACTIONS.at(index).make(kind);
}

// Derives the names from the open action's: "Mail.OpenInbox" leaves "Inbox" after the verb, so the
// pattern "Get{0}State" becomes "Mail.GetInboxState".
detail::StandardActions::StandardActions(const ClassInfo& openAction,
                                         const std::array<ClassInfo::Factory, STANDARD_ACTION_COUNT>& factories) {
  constexpr std::string_view VERB = "Open";
  const std::string_view shortName = openAction.ShortName();
  if (!shortName.starts_with(VERB)) throw Error(Format("{0} is not named as an action that opens", shortName));
  const std::string space = openAction.Name().substr(0, openAction.Name().size() - shortName.size());
  for (int i = 0; i < STANDARD_ACTION_COUNT; ++i) {
    const StandardAction& action = STANDARD_ACTIONS[i];
    tables.push_back(std::make_unique<ClassInfo>(space + Format(action.name, shortName.substr(VERB.size())),
                                                 &action.table(), 0, factories[i], std::vector<Member>()));
  }
}

// Has to run after the screen's own actions are registered, as AddScreen does: a name that is
// already there is left alone.
void detail::StandardActions::AddMissingTo(ClassRegistry& actions) const {
  for (const std::unique_ptr<ClassInfo>& table : tables) {
    if (!actions.Find(table->Name())) actions.Add(*table);
  }
}

}  // namespace tilehaven::ui
