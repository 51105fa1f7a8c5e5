#include "engine/graph/flow_graph.h"

#include "engine/graph/flow_actions.h"
#include "engine/graph/graph_builder.h"
#include "engine/registries.h"

namespace tilehaven::engine {

DEFINE_CLASS(GraphAsset, "Graph");
DEFINE_CLASS(FlowGraph, "FlowGraph", FIELD(graph), METHOD(Raise));

GraphAsset::GraphAsset(XmlElement root) : element(std::move(root)) {
  if (const auto givenName = element.Attribute("name")) SetName(*givenName);
  Build(nullptr);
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
