/*
 * Defines the general actions of flow graphs and registers them as a set. Most do their work in
 * OnEnter and finish there; a wait goes on in OnUpdate, and so does a nested graph, which gets
 * updates, stops and disposal passed on from the action that runs it. Where two values meet,
 * ConvertedLike first brings one to the type of the other, so the type of the variable or the left
 * side decides.
 */
#include "engine/graph/flow_actions.h"

#include "base/log.h"
#include "base/run_state_fwd.h"
#include "engine/content/catalog.h"
#include "engine/graph/flow_graph.h"
#include "engine/scene/world.h"
#include "platform/preferences.h"

namespace tilehaven::engine {
namespace {

// The source's value in the type of the model.
Value ConvertedLike(Value model, const Value& source, SceneObject& owner) {
  if (model.index() == source.index()) return source;
  // Goes through text, so an int model and the text "5" give the int 5. The model came by value,
  // so the caller's cell is not changed.
  ParseInto(model, TextOf(source), owner);
  return model;
}

class WaitAction final : public Action {
  DECLARE_CLASS(WaitAction, Action);
  FloatParam seconds;
  bool realTime = false;
  EventParam event;

 private:
  // The action object is kept between visits, so each entry needs a new wait.
  void OnEnter() override { wait = realTime ? RealSeconds(seconds.Get()) : Seconds(seconds.Get()); }
  void OnUpdate() override {
    if (wait.IsOver()) Conclude(event);
  }

  Seconds wait{0};
};
DEFINE_CLASS(WaitAction, "Flow.Wait", FIELD(seconds), FIELD(realTime), FIELD(event));

class RaiseAction final : public Action {
  DECLARE_CLASS(RaiseAction, Action);
  EventParam event;
  FloatParam delay;

 private:
  void OnEnter() override {
    // A delayed event is left to the graph, so the action need not stay for it. One raised at once
    // may leave the state, and Finish then does not count.
    delay.Get() > 0 ? GetGraph().RaiseAfter(event.name, delay.Get()) : Raise(event);
    Finish();
  }
};
DEFINE_CLASS(RaiseAction, "Flow.Raise", FIELD(event), FIELD(delay));

class Broadcast final : public Action {
  DECLARE_CLASS(Broadcast, Action);
  StringParam event;

 private:
  void OnEnter() override {
    Graph::Broadcast(event.Get());
    Finish();
  }
};
DEFINE_CLASS(Broadcast, "Flow.Broadcast", FIELD(event));

class Set final : public Action {
  DECLARE_CLASS(Set, Action);
  AnyParam variable, value;

 private:
  void OnEnter() override {
    variable.Cell() = ConvertedLike(variable.Cell(), value.Cell(), Owner());
    Finish();
  }
};
DEFINE_CLASS(Set, "Flow.Set", FIELD(variable), FIELD(value));

class Compare final : public Action {
  DECLARE_CLASS(Compare, Action);
  AnyParam value, to;
  EventParam equal, notEqual, less, greater;

 private:
  void OnEnter() override {
    const Value& left = value.Cell();
    const Value right = ConvertedLike(left, to.Cell(), Owner());
    if (left == right) return Conclude(equal);
    // Both sides have one type now, so either both are numbers or neither is. Without numbers this
    // choice means nothing and notEqual is raised. With 3 against 5 it is less, or notEqual if
    // less is not set.
    const EventParam& ordered = NumberIn(left) < NumberIn(right) ? less : greater;
    Conclude(NumberIn(left) && ordered ? ordered : notEqual);
  }

  static std::optional<double> NumberIn(const Value& held) {
    if (const int* whole = std::get_if<int>(&held)) return *whole;
    if (const float* real = std::get_if<float>(&held)) return *real;
    return std::nullopt;
  }
};
DEFINE_CLASS(Compare, "Flow.Compare", FIELD(value), FIELD(to), FIELD(equal), FIELD(notEqual), FIELD(less),
             FIELD(greater));

struct Case {
  DECLARE_STRUCT(Case);
  AnyParam equals;
  EventParam event;
};
DEFINE_CLASS(Case, "Case", FIELD(equals), FIELD(event));

class Switch final : public Action {
  DECLARE_CLASS(Switch, Action);
  AnyParam value;
  std::vector<Case> cases;
  EventParam otherwise;

 private:
  void OnEnter() override {
    // The first match wins; later cases are not even converted.
    const auto match = std::ranges::find_if(cases, [this](const Case& candidate) {
      return value.Cell() == ConvertedLike(value.Cell(), candidate.equals.Cell(), Owner());
    });
    Conclude(match == cases.end() ? otherwise : match->event);
  }
};
DEFINE_CLASS(Switch, "Flow.Switch", FIELD(value), FIELD(cases), FIELD(otherwise));

class LoadScene final : public Action {
  DECLARE_CLASS(LoadScene, Action);
  StringParam scene;

 private:
  void OnEnter() override {
    PerRun<Catalog>().LoadScene(scene.Get());
    Finish();
  }
};
DEFINE_CLASS(LoadScene, "Flow.LoadScene", FIELD(scene));

class ReadPreference final : public Action {
  DECLARE_CLASS(ReadPreference, Action);
  StringParam key;
  AnyParam variable;

 private:
  void OnEnter() override {
    const auto& preferences = Use<platform::Preferences>();
    Value& cell = variable.Cell();
    if (int* number = std::get_if<int>(&cell)) {
      *number = preferences.GetInt(key.Get());
    } else if (bool* flag = std::get_if<bool>(&cell)) {
      *flag = preferences.GetInt(key.Get()) != 0;
    } else if (std::holds_alternative<float>(cell)) {
      // A float is stored as text, so a missing key needs a text that parses as a number.
      ParseInto(cell, preferences.GetString(key.Get(), "0"));
    } else {
      ParseInto(cell, preferences.GetString(key.Get()));
    }
    Finish();
  }
};
DEFINE_CLASS(ReadPreference, "Flow.ReadPreference", FIELD(key), FIELD(variable));

class WritePreference final : public Action {
  DECLARE_CLASS(WritePreference, Action);
  StringParam key;
  AnyParam value;

 private:
  void OnEnter() override {
    auto& preferences = Use<platform::Preferences>();
    // Must stay in step with ReadPreference: a bool goes out as 1 or 0 and comes back as not 0;
    // what is neither int nor bool goes as text.
    if (const int* number = std::get_if<int>(&value.Cell())) {
      preferences.SetInt(key.Get(), *number);
    } else if (const bool* flag = std::get_if<bool>(&value.Cell())) {
      preferences.SetInt(key.Get(), *flag ? 1 : 0);
    } else {
      preferences.SetString(key.Get(), TextOf(value.Cell()));
    }
    Finish();
  }
};
DEFINE_CLASS(WritePreference, "Flow.WritePreference", FIELD(key), FIELD(value));

class RunGraph final : public Action {
  DECLARE_CLASS(RunGraph, Action);
  Shared<GraphAsset> graph;

 private:
  void OnEnter() override {
    // Built at the first entry and started again at later ones. The second argument is the host
    // that Return raises its event in.
    if (!nested) nested = graph->Build(GetGraph().Carrier(), GetGraph());
    runsGraph = nested.get();
    nested->Start();
    // The nested graph may stop within Start, for instance when its first state holds a Return.
    if (!nested->IsRunning()) Finish();
  }
  void OnUpdate() override {
    nested->Update();
    if (!nested->IsRunning()) Finish();
  }
  void OnExit() override {
    // Still null when Build threw in OnEnter.
    if (nested) nested->Stop();
  }
  void Dispose() override {
    if (nested) nested->Dispose();
    Base::Dispose();
  }

  std::unique_ptr<Graph> nested;
};
DEFINE_CLASS(RunGraph, "Flow.RunGraph", FIELD(graph));

class Return final : public Action {
  DECLARE_CLASS(Return, Action);
  StringParam event;

 private:
  void OnEnter() override {
    // Stopped before the host hears the event, whose transition may call OnExit of the RunGraph at
    // once. No Finish is needed, since the graph is over.
    GetGraph().Stop();
    GetGraph().Host()->Raise(event.Get());
  }
};
DEFINE_CLASS(Return, "Flow.Return", FIELD(event));

class Log final : public Action {
  DECLARE_CLASS(Log, Action);
  StringParam text;

 private:
  void OnEnter() override {
    log::Info(text.Get());
    Finish();
  }
};
DEFINE_CLASS(Log, "Flow.Log", FIELD(text));

class Quit final : public Action {
  DECLARE_CLASS(Quit, Action);

 private:
  void OnEnter() override {
    World::Current().RequestQuit();
    Finish();
  }
};
DEFINE_CLASS(Quit, "Flow.Quit");

}  // namespace

// The classes are local to this file, so a new action becomes known outside only through this
// list.
void RegisterFlowActions(ClassRegistry& actions) {
  actions.Add<WaitAction, RaiseAction, Broadcast, Set, Compare, Switch, LoadScene, ReadPreference, WritePreference,
              RunGraph, Return, Log, Quit>();
}

}  // namespace tilehaven::engine
