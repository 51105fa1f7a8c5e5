// The fixture of the services' tests, and a graph that notes which events one action raises.
#pragma once

#include "base/format.h"
#include "fixtures/engine/engine_test.h"
#include "fixtures/engine/test_graph.h"
#include "services/register.h"
#include "sim/doubles/vendors/vendor_doubles.h"

namespace tilehaven::test {

class ServicesTest : public EngineTest {
 public:
  ServicesTest() { services::RegisterServices(registries); }

  // Enters the actions. The events "a" to "d" each lead to the state of that name, from any state. The graph has the
  // texts $x, $y and $error, and the numbers $number and $count.
  static TestGraph Enter(std::string_view actions) {
    std::string body = Format(R"(<String name="x"/><String name="y"/><String name="error"/><Float name="number"/>
      <Int name="count"/><State name="Start">{0}</State><On event="again" go="Start"/>)",
                              actions);
    for (const char* name : {"a", "b", "c", "d"}) body += Format("<State name='{0}'/><On event='{0}' go='{0}'/>", name);
    return TestGraph(body);
  }
  // The same, and then runs until every answer that needs no time has come.
  TestGraph Settle(std::string_view actions) {
    TestGraph graph = Enter(actions);
    RunFrames(8);
    return graph;
  }
  static std::string Text(const TestGraph& graph, std::string_view name) { return graph.Get<std::string>(name); }

  sim::VendorDoubles& vendors = platform.Vendors();
};

}  // namespace tilehaven::test
