// Makes a graph from its XML. Every fault is raised with its file and line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/xml_element.h"
#include "engine/graph/graph.h"

namespace tilehaven::engine {

class GraphBuilder {
 public:
  // A graph without a carrier is only checked: it leaves the scene and the global variables alone.
  static void Fill(Graph& graph, const XmlElement& root);

 private:
  explicit GraphBuilder(Graph& graph);

  void AddVariable(const XmlElement& element);
  void FillState(Graph::State& state, const XmlElement& element);
  Graph::Transition ReadTransition(const XmlElement& element) const;
  size_t IndexOf(std::string_view stateName) const;

  void ReadFields(const XmlElement& element, const ClassInfo& info, void* object, Graph::State& state);
  void ReadField(std::string_view text, const Type& type, void* value, Graph::State& state);
  void Bind(AnyParam& parameter, bool takesAnyType, std::string_view text) const;

  Graph& graph;
  Handle<SceneObject> owner;
};

}  // namespace tilehaven::engine
