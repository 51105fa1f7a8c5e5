#include "engine/graph/graph.h"

#include "base/log.h"
#include "base/run_state.h"
#include "engine/scene/frame_due.h"
#include "engine/scene/time.h"

namespace tilehaven::engine {
namespace {

// Switches that follow from one another inside a single call. No sound flow comes near it.
constexpr int LONGEST_CHAIN = 200;

struct StartedGraphs {
  std::vector<Handle<Graph>> graphs;
};

}  // namespace

// Known at compile time, so that the frequent call of a nested graph's update is a plain virtual call.
template <void (Action::*hook)()>
[[gnu::always_inline]] inline void Graph::RunHook(Action& action) {
  const std::optional<int64_t> outer = std::exchange(action.hookEntry, action.entry);
  try {
    (action.*hook)();
  } catch (const std::exception& error) {
    LogHookError(action, error);
    action.Finish();
  }
  action.hookEntry = outer;
}

void Graph::LogHookError(const Action& action, const std::exception& error) const {
  LogUncaught(Format("{0} in {1}/{2}", action.GetClass().ShortName(), name, StateName()), error);
}

AnyParam::AnyParam(Value value, Binding binding)
    : cell(std::make_shared<Variable>(std::string(), std::move(value))), binding(binding) {}

void Graph::Broadcast(std::string_view event) {
  const std::string eventName(event);
  std::vector<Handle<Graph>> snapshot = PerRun<StartedGraphs>().graphs;
  std::erase_if(snapshot, [](const Handle<Graph>& graph) { return !graph || !graph->IsRunning(); });
  for (const Handle<Graph>& graph : snapshot) {
    if (graph) graph->Raise(eventName);
  }
}

Graph::Graph(std::string name, Handle<Component> carrier, Handle<Graph> host)
    : name(std::move(name)), carrier(std::move(carrier)), host(std::move(host)) {}

Graph::~Graph() = default;

std::string_view Graph::StateName() const { return active ? active->name : std::string_view(); }

Variable* Graph::FindVariable(std::string_view variableName) const {
  const auto variable = std::ranges::find(variables, variableName, &Variable::name);
  return variable == variables.end() ? nullptr : variable->get();
}

void Graph::Start() {
  std::vector<Handle<Graph>>& graphs = PerRun<StartedGraphs>().graphs;
  std::erase_if(graphs, [this](const Handle<Graph>& graph) { return !graph || graph == this; });
  graphs.emplace_back(this);
  SwitchTo(&states.at(0), "start");
}

void Graph::Stop() {
  if (active) SwitchTo(nullptr, "stop");
}

void Graph::Dispose() {
  Stop();
  for (const State& state : states) {
    for (const std::unique_ptr<Action>& action : state.actions) action->Dispose();
  }
  Expire();
}

void Graph::UpdateActive() {
  const int64_t entry = entries;
  if (!settled) {
    bool allFinished = true;
    bool anyUpdated = false;
    for (const std::unique_ptr<Action>& action : active->actions) {
      if (action->finished) continue;
      // Stepped over without a call, as its update would do nothing.
      if (action->runsGraph && action->runsGraph->active && action->runsGraph->Rests()) {
        allFinished = false;
        continue;
      }
      anyUpdated = true;
      RunHook<&Action::OnUpdate>(*action);
      if (entry != entries) return;
      allFinished = allFinished && action->finished;
    }
    // Inside a switch of this graph, actions not yet entered still show how their last entry ended.
    settled = allFinished && depth == 0;
    // Nothing below can change then: no finish to signal, and the time in the state is read only by a time-out.
    dormant = !allFinished && !anyUpdated && depth == 0 && delayed.empty() && !active->timeOut;
  }
  for (size_t i = 0; i < delayed.size();) {
    if (delayed[i].time > Time::Now()) {
      FrameDue::AtGameTime(delayed[i].time);
      ++i;
      continue;
    }
    const std::string event = std::move(delayed[i].name);
    delayed.erase(delayed.begin() + i);
    Raise(event);
    if (entry != entries) return;
  }
  SignalIfFinished();
  if (entry != entries) return;
  CountTime();
}

void Graph::CountTime() {
  // A stall must not use up the time-out before the answer that waited with it has been seen.
  secondsInState += std::min(Time::UnscaledDelta(), Time::LONGEST_FRAME);
  if (!active->timeOut) return;
  if (secondsInState >= active->timeOut->seconds) {
    SwitchTo(&states[active->timeOut->target], "time-out");
  } else {
    FrameDue::At(Time::UnscaledNow() + active->timeOut->seconds - secondsInState);
  }
}

void Graph::Raise(std::string_view event) {
  if (const Transition* transition = TransitionOn(event)) SwitchTo(&states[transition->target], event);
}

bool Graph::Hears(std::string_view event) const { return TransitionOn(event) != nullptr; }

const Graph::Transition* Graph::TransitionOn(std::string_view event) const {
  if (!active || event.empty()) return nullptr;
  const std::vector<Transition>& own = active->transitions;
  for (const std::vector<Transition>* transitions : {&own, &anyStateTransitions}) {
    const auto transition = std::ranges::find(*transitions, event, &Transition::event);
    if (transition != transitions->end()) return &*transition;
  }
  return nullptr;
}

void Graph::RaiseAfter(std::string_view event, float seconds) {
  Wake();
  delayed.push_back({std::string(event), Time::Now() + seconds});
}

void Graph::Wake() {
  for (Graph* graph = this; graph; graph = graph->host.Get()) graph->dormant = false;
}

void Graph::SwitchTo(State* next, std::string_view cause) {
  if (depth == 0) switchesInChain = 0;
  if (next && ++switchesInChain > LONGEST_CHAIN) {
    if (switchesInChain == LONGEST_CHAIN + 1) log::Error("Graph {0} switches without end at {1}", name, StateName());
    return;
  }
  if (next) log::Debug("Graph {0}: {1} ({2})", name, next->name, cause);

  Wake();
  // Any hook below may switch state again, and then this switch is over.
  ++depth;
  const int64_t entry = ++entries;
  settled = false;
  delayed.clear();
  while (!toExit.empty() && entry == entries) {
    Action& action = *toExit.front();
    toExit.erase(toExit.begin());
    RunHook<&Action::OnExit>(action);
  }
  if (entry == entries) {
    active = next;
    secondsInState = 0;
    signalled = false;
    if (next) EnterActions();
  }
  --depth;
}

void Graph::EnterActions() {
  const int64_t entry = entries;
  for (const std::unique_ptr<Action>& action : active->actions) {
    action->entry = entry;
    action->finished = false;
    toExit.push_back(action.get());
    RunHook<&Action::OnEnter>(*action);
    if (entry != entries) return;
  }
  SignalIfFinished();
}

void Graph::SignalIfFinished() {
  if (signalled || !std::ranges::all_of(active->actions, &Action::finished)) return;
  signalled = true;
  Raise(FINISHED);
}

}  // namespace tilehaven::engine
