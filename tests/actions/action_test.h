// The fixture of tests of actions: a hub with a scripted server, and a small graph around the action under test.
//
//   const auto graph = Await(R"(<RequestSetName username="Lin" onSuccess="->Yes" onError="->No"
//   errorReason="$why"/>)"); EXPECT_EQ(graph.State(), "No"); EXPECT_EQ(Why(graph), "ERR_TIMEOUT");
#pragma once

#include "actions/register.h"
#include "fixtures/core/core_test.h"

namespace tilehaven::test {

class ActionTest : public CoreTest {
 public:
  ActionTest() { actions::RegisterActions(registries); }

  // The actions stand in the state "Run", to which the event "again" leads back. They can go to the states "Yes", "No"
  // and "Other", and use the variables declared here.
  static TestGraph Start(std::string_view actions, std::string_view stateAttributes = {}) {
    return TestGraph(Format(R"(
        <String name="why"/> <String name="text"/> <String name="text2"/> <Int name="number"/> <Int name="number2"/>
        <Bool name="flag"/> <Float name="real"/> <Enum name="choice"/>
        <State name="Run" {0}>{1}</State>
        <State name="Yes"/> <State name="No"/> <State name="Other"/> <State name="Finished"/>
        <On event="again" go="Run"/> <On event="leave" go="Other"/>)",
                            stateAttributes, actions));
  }
  // The same, but it goes to "Finished" when all actions have finished.
  static TestGraph StartToFinish(std::string_view actions) { return Start(actions, R"(next="Finished")"); }

  // Starts them, and gives the server's answers time to arrive.
  TestGraph Await(std::string_view actions) {
    TestGraph graph = Start(actions);
    RunFrames(ANSWER_FRAMES);
    return graph;
  }
  [[nodiscard]] bool Leaves(const TestGraph& graph, double seconds = 60) {
    return RunUntil([&] { return graph.State() != "Run"; }, seconds);
  }

  static std::string& Why(const TestGraph& graph) { return graph.Get<std::string>("why"); }
  static std::string& Text(const TestGraph& graph) { return graph.Get<std::string>("text"); }

  // An action that answers at once, the state that it leads to, and what it leaves in "text" and "number".
  struct Case {
    std::string action;
    std::string state = "Finished";
    std::string text;
    int number = 0;
  };
  static void Expect(const std::vector<Case>& cases) {
    for (const Case& expected : cases) {
      SCOPED_TRACE(expected.action);
      const TestGraph graph = StartToFinish(expected.action);
      EXPECT_EQ(graph.State(), expected.state);
      EXPECT_EQ(Text(graph), expected.text);
      EXPECT_EQ(graph.Get<int>("number"), expected.number);
    }
  }

  static constexpr int ANSWER_FRAMES = 10;
};

}  // namespace tilehaven::test
