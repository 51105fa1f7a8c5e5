#include "engine/graph/flow_graph.h"

#include <mutex>
#include <unordered_map>

#include "base/run_state_fwd.h"
#include "engine/content/catalog.h"
#include "engine/graph/flow_actions.h"
#include "engine/graph/graph_builder.h"
#include "engine/registries.h"

namespace tilehaven::engine {
namespace {

// A graph that an earlier start of the application checked: without a carrier, its build depends only on its
// element, the actions and what it asked of the catalogue. Files read again with the same text give the same elements.
struct EarlierCheck {
  XmlElement element;
  std::vector<const ClassInfo*> actions;
  Catalog::Questions questions;
};

struct EarlierChecks {
  std::mutex mutex;
  std::unordered_map<std::string, std::shared_ptr<const EarlierCheck>> byPlace;
};

EarlierChecks& Earlier() {
  static EarlierChecks kept;
  return kept;
}

}  // namespace

DEFINE_CLASS(GraphAsset, "Graph");
DEFINE_CLASS(FlowGraph, "FlowGraph", FIELD(graph), METHOD(Raise));

GraphAsset::GraphAsset(XmlElement root) : element(std::move(root)) {
  if (const auto givenName = element.Attribute("name")) SetName(*givenName);
  Catalog& catalog = PerRun<Catalog>();
  const std::string place = element.Place();
  std::shared_ptr<const EarlierCheck> earlier;
  {
    EarlierChecks& checks = Earlier();
    const std::lock_guard lock(checks.mutex);
    if (const auto known = checks.byPlace.find(place); known != checks.byPlace.end()) earlier = known->second;
  }
  // The same questions with the same answers: the build would pass again. Loads that it asks for are made anyway.
  if (earlier && earlier->element.IsSameElement(element) && earlier->actions == PerRun<Registries>().actions.All() &&
      catalog.AskAgain(earlier->questions)) {
    return;
  }

  auto check = std::make_shared<EarlierCheck>(EarlierCheck{.element = element});
  catalog.Note(check->questions, [&] { Build(nullptr); });
  if (!check->questions.isComplete) return;
  check->actions = PerRun<Registries>().actions.All();
  EarlierChecks& checks = Earlier();
  const std::lock_guard lock(checks.mutex);
  checks.byPlace[place] = std::move(check);
}

std::unique_ptr<Graph> GraphAsset::Build(Handle<Component> carrier, Handle<Graph> host) const {
  auto graph = std::make_unique<Graph>(Name(), std::move(carrier), std::move(host));
  GraphBuilder::Fill(*graph, element);
  return graph;
}

void FlowGraph::Raise(std::string event) {
  if (running) running->Raise(event);
}

void FlowGraph::Start() {
  if (running) return;
  running = graph->Build(this);
  running->Start();
}

void FlowGraph::OnFrame() {
  if (running) running->Update();
}

void FlowGraph::OnDestroy() {
  if (running) running->Dispose();
}

void RegisterGraphs(Registries& registries) {
  registries.components.Add<FlowGraph>();
  registries.loaders.AddElement("Graph", GraphAsset::Class(),
                                [](const XmlElement& element) { return MakeShared<GraphAsset>(element); });
  RegisterFlowActions(registries.actions);
}

}  // namespace tilehaven::engine
