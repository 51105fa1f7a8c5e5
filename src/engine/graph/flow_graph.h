// A graph as content, and the component that runs one on its object.
#pragma once

#include <memory>

#include "engine/content/xml_element.h"
#include "engine/graph/graph.h"

namespace tilehaven::engine {

struct Registries;

class GraphAsset final : public Asset {
  DECLARE_CLASS(GraphAsset, Asset);

  // Throws, with file and line, when the element is no sound graph.
  explicit GraphAsset(XmlElement element);

  // A graph of its own, not yet started.
  std::unique_ptr<Graph> Build(Handle<Component> carrier, Handle<Graph> host = nullptr) const;

 private:
  XmlElement element;
};

// Starts its graph in its first run.
class FlowGraph final : public Component {
  DECLARE_CLASS(FlowGraph, Component);

  Shared<GraphAsset> graph;

  // Ahead of the first run, if need be. A second call does nothing.
  void Start();
  // Empty until it has started.
  Handle<Graph> Running() const { return running.get(); }
  void Raise(std::string event);

 private:
  void OnFirstRun() override { Start(); }
  void OnFrame() override;
  void OnDestroy() override;

  std::unique_ptr<Graph> running;
};

// The component, the graph's XML form and the generic actions.
void RegisterGraphs(Registries& registries);

}  // namespace tilehaven::engine
