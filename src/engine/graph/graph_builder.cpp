/*
 * Turns a graph's XML into variables, states, actions and transitions in two passes over the
 * root's children. The first collects state names and variables and the second fills the states,
 * so either may be named before the place where it is declared. Names are resolved here: a
 * transition keeps its state's index and a bound parameter shares its variable's cell. Reading
 * fields carries the state along, since an event parameter can add a transition to it.
 */
#include "engine/graph/graph_builder.h"

#include "base/format.h"
#include "base/run_state.h"
#include "base/text.h"
#include "engine/content/field_reader.h"
#include "engine/registries.h"

namespace tilehaven::engine {
namespace {

constexpr std::string_view GO_TO = "->";

// Shared by the graphs of a run. The map holds a share of each variable, so a global keeps its
// value after the graph that declared it is gone.
struct GlobalVariables {
  OrderedMap<std::string, std::shared_ptr<Variable>> byName;
};

// The element's name picks the alternative that the Value holds, and parsing and type checks go by
// that alternative from then on.
const OrderedMap<std::string, Value>& ZeroByType() {
  static const OrderedMap<std::string, Value> zeros = {
      {"Bool", false},
      {"Int", 0},
      {"Float", 0.0f},
      {"String", std::string()},
      {"Enum", EnumValue()},
      {"Vector2", Vec2(0)},
      {"Vector3", Vec3(0)},
      {"Quaternion", NO_ROTATION},
      {"Rect", Rect()},
      {"Color", Color()},
      {"SceneObject", Handle<SceneObject>()},
      {"Object", ObjectValue()},
      {"Strings", std::vector<std::string>()},
      {"Ints", std::vector<int>()},
      {"Objects", std::vector<ObjectValue>()},
  };
  return zeros;
}

const Field& FieldOf(const ClassInfo& info, std::string_view name) {
  const Field* field = info.FindField(name);
  if (!field) throw Error(Format("{0} has no parameter \"{1}\"", info.ShortName(), name));
  return *field;
}

}  // namespace

// A null owner marks a graph that is only checked, which AddVariable and ParseInto both test for.
GraphBuilder::GraphBuilder(Graph& graph) : graph(graph), owner(graph.carrier ? &graph.Owner() : nullptr) {}

void GraphBuilder::Fill(Graph& graph, const XmlElement& root) {
  GraphBuilder builder(graph);

  // Names first, since states refer forwards.
  for (const XmlElement& child : root.Children()) {
    if (child.Name() == "State") {
      const std::string name = child.Required("name");
      if (std::ranges::count(graph.states, name, &Graph::State::name) > 0) child.Fail("a second state " + name);
      graph.states.push_back({.name = name});
    } else if (child.Name() != "On") {
      child.Blame([&] { builder.AddVariable(child); });
    }
  }
  if (graph.states.empty()) root.Fail("a graph needs a state");

  // Walks in step with the State children, which the first pass pushed in this same order. No
  // state may be added from here on, as that would invalidate the iterator and the references
  // handed to FillState.
  auto state = graph.states.begin();
  for (const XmlElement& child : root.Children()) {
    child.Blame([&] {
      if (child.Name() == "State") builder.FillState(*state++, child);
      if (child.Name() == "On") graph.anyStateTransitions.push_back(builder.ReadTransition(child));
    });
  }
}

void GraphBuilder::AddVariable(const XmlElement& element) {
  const Value* zero = ZeroByType().Find(element.Name());
  if (!zero) throw Error(Format("<{0}> is no state, transition or type of variable", element.Name()));
  element.AllowOnly({"name", "value", "global"});
  auto variable = std::make_shared<Variable>(element.Required("name"), *zero);
  if (graph.FindVariable(variable->name)) throw Error("a second variable " + variable->name);
  if (const auto text = element.Attribute("value")) ParseInto(variable->value, *text, owner);

  // The attribute is parsed even without an owner, so a malformed one still throws in a check. The
  // first graph to declare a global sets its value: after "5" in one graph, a later "3" is parsed
  // and dropped, and both share the cell that started at 5.
  if (ParseAs<bool>(element.Attribute("global").value_or("false")) && owner) {
    std::shared_ptr<Variable>& global = PerRun<GlobalVariables>().byName[variable->name];
    if (!global) global = variable;
    if (global->value.index() != zero->index()) throw Error("the global " + variable->name + " has another type");
    variable = global;
  }
  graph.variables.push_back(std::move(variable));
}

void GraphBuilder::FillState(Graph::State& state, const XmlElement& element) {
  element.AllowOnly({"name", "next"});
  // Stands ahead of the On children, and the first match wins, so "next" takes precedence over an
  // On for the same event.
  if (const auto next = element.Attribute("next")) {
    state.transitions.push_back({std::string(Graph::FINISHED), IndexOf(*next)});
  }
  for (const XmlElement& child : element.Children()) {
    child.Blame([&] {
      if (child.Name() == "On") {
        state.transitions.push_back(ReadTransition(child));
      } else if (child.Name() == "After") {
        child.AllowOnly({"seconds", "go"});
        state.timeOut = {ParseAs<float>(child.Required("seconds")), IndexOf(child.Required("go"))};
      } else {
        // Actions come from the folders' Register calls, a screen's six from its AddScreen: a missing one is mostly
        // a call that was never made.
        const Registries& registries = PerRun<Registries>();
        const ClassInfo* info = FindClass(registries.actions, child.Name());
        if (!info) {
          throw Error(Format("unknown action \"{0}\": is its Register called? Registered: {1}", child.Name(),
                             registries.folders.empty() ? "none" : Join(registries.folders, ", ")));
        }
        // Must come before the static_cast below, which checks nothing itself.
        if (!info->IsA(Action::Class())) throw Error(info->Name() + " is no action");
        Action& action = *state.actions.emplace_back(static_cast<Action*>(info->Create().release()));
        action.graph = &graph;
        // Runs before the fields are read, so that what the XML sets replaces what the reset has
        // set.
        action.OnReset();
        ReadFields(child, *info, AddressOf(action), state);
      }
    });
  }
}

Graph::Transition GraphBuilder::ReadTransition(const XmlElement& element) const {
  element.AllowOnly({"event", "go"});
  return {element.Required("event"), IndexOf(element.Required("go"))};
}

// An index stays valid when the vector of states grows or moves, which a pointer would not.
size_t GraphBuilder::IndexOf(std::string_view stateName) const {
  const auto state = std::ranges::find(graph.states, stateName, &Graph::State::name);
  if (state == graph.states.end()) throw Error(Format("there is no state \"{0}\"", stateName));
  return state - graph.states.begin();
}

void GraphBuilder::ReadFields(const XmlElement& element, const ClassInfo& info, void* object, Graph::State& state) {
  for (const XmlAttribute& attribute : element.Attributes()) {
    const Field& field = FieldOf(info, attribute.name);
    ReadField(attribute.value, *field.type, field.In(object), state);
  }
  // Each child element adds a row to the list that it is named after.
  for (const XmlElement& child : element.Children()) {
    child.Blame([&] {
      const Field& field = FieldOf(info, child.Name());
      const auto* list = dynamic_cast<const ListType*>(field.type);
      const auto* row = list ? dynamic_cast<const RecordType*>(&list->Element()) : nullptr;
      if (!row) throw Error(Format("{0} is not a list of rows", field.name));
      // The row is filled before the next one is appended, so its address is not needed once the
      // list grows.
      ReadFields(child, row->Class(), list->Append(field.In(object)), state);
    });
  }
}

void GraphBuilder::ReadField(std::string_view text, const Type& type, void* value, Graph::State& state) {
  const auto* list = dynamic_cast<const ListType*>(&type);
  if (list && dynamic_cast<const ParamType*>(&list->Element())) {
    for (const std::string& item : SplitList(text)) ReadField(item, list->Element(), list->Append(value), state);
  } else if (const auto* parameter = dynamic_cast<const ParamType*>(&type)) {
    Bind(parameter->Get(value), parameter->TakesAnyType(), text);
    // For an enum this parses the name, so an unknown one fails while building and not when the
    // action first reads it. With a variable, only the value it has now is checked.
    parameter->Check(value);
  } else if (&type == &TYPE_OF<EventParam> && text.starts_with(GO_TO)) {
    // Named after its state, so that no other state answers it.
    const std::string event = state.name + std::string(text);
    // In state "Walk", the text "->Idle" becomes the event "Walk->Idle" with a transition to
    // "Idle". If two actions there use the same text, the transition is added twice, and both lead
    // to the same state.
    state.transitions.push_back({event, IndexOf(text.substr(GO_TO.size()))});
    type.Parse(event, value);
  } else {
    FieldReader().ReadText(text, type, value);
  }
}

void GraphBuilder::Bind(AnyParam& parameter, bool takesAnyType, std::string_view text) const {
  // A doubled sign stands for a plain one: "$$5" is the constant "$5", while "$5" looks for a
  // variable named "5".
  const bool isEscaped = text.starts_with("$$");
  if (isEscaped || !text.starts_with('$')) {
    ParseInto(parameter.Cell(), text.substr(isEscaped ? 1 : 0), owner);
    parameter.binding = AnyParam::Binding::Constant;
    return;
  }
  const auto variable = std::ranges::find(graph.variables, text.substr(1), &Variable::name);
  if (variable == graph.variables.end()) throw Error(Format("there is no variable {0}", text));
  // Must run while the parameter still has its own cell, whose alternative tells its type. Enums
  // all share one alternative, so a variable meant for another enum passes here and is left to
  // Check.
  if (!takesAnyType && (*variable)->value.index() != parameter.Cell().index()) {
    throw Error(Format("{0} is not of the parameter's type", text));
  }
  // The cell is shared and not copied, so what one action writes is seen by every parameter bound
  // to the variable.
  parameter.cell = *variable;
  parameter.binding = AnyParam::Binding::Variable;
}

}  // namespace tilehaven::engine
