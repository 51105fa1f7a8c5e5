/*
 * Runs small flow graphs written as XML and checks when they switch states, what ends with a state
 * and which faults are found at load. Two test actions write their hooks into notes kept for the
 * run, and the tests compare that trace with the expected order. One of them also stores callbacks
 * there, which a test calls later to play an answer or a finish that arrives late. A graph starts
 * as soon as it is constructed, so the trace can be read on the next line.
 */
#include "base/run_state.h"
#include "engine/content/catalog.h"
#include "engine/graph/flow_graph.h"
#include "fixtures/engine/engine_test.h"
#include "fixtures/engine/test_graph.h"

namespace tilehaven::engine {
namespace {

using test::TestGraph;

enum class Mood { Calm, Cross };
ENUM_NAMES(Mood, Calm, Cross);

// Shared by the actions and the fixture through the run. Each entry of a Step adds one answer and
// one finisher, so an index counts entries in the order in which they happened.
struct Notes {
  std::string trace;
  std::vector<Callback<>> answers;
  std::vector<Callback<>> finishers;
};

// Notes its hooks, and leaves a late answer and a late finish for the test to give.
class Step final : public Action {
  DECLARE_CLASS(Step, Action);
  StringParam word{"?"};
  Param<Mood> mood;
  IntParam count;
  EventParam atOnce, later;
  FloatParam laterIn;
  // Keeps the first entry from finishing, so that the state stays until an event moves it on.
  bool waits = false;

 private:
  // The notes are written first because raising the event may leave this state before the call
  // returns, and a cross mood leaves by an exception. The count outlives an entry, so an action
  // entered a second time neither raises nor finishes; without that, a Step that leads back to its
  // own state would go round without end.
  void OnEnter() override {
    Notes& notes = PerRun<Notes>();
    notes.trace += "+" + word.Get();
    // Bound to this action, so that the callback does nothing once its graph is destroyed. With a
    // positive laterIn the answer itself starts a further delay in the graph.
    notes.answers.push_back(
        {this, [this] { laterIn.Get() > 0 ? GetGraph().RaiseAfter(later.name, laterIn.Get()) : Raise(later); }});
    notes.finishers.push_back(FinishLater());
    count.Set(count.Get() + 1);
    if (mood.Get() == Mood::Cross) throw Error("cross");
    const bool isFirstEntry = count.Get() == 1;
    if (isFirstEntry) Raise(atOnce);
    if (isFirstEntry && !waits) Finish();
  }
  void OnExit() override { PerRun<Notes>().trace += "-" + word.Get(); }
};
DEFINE_CLASS(Step, "Test.Step", FIELD(word), FIELD(mood), FIELD(count), FIELD(atOnce), FIELD(later), FIELD(laterIn),
             FIELD(waits));

// Notes its updates, and finishes after the given number of them.
class Ticker final : public Action {
  DECLARE_CLASS(Ticker, Action);
  IntParam frames{1};

 private:
  void OnEnter() override {
    PerRun<Notes>().trace += "+t";
    // The same action object is entered again when its state is, so the count has to start anew.
    updates = 0;
  }
  void OnUpdate() override {
    PerRun<Notes>().trace += "u";
    if (++updates == frames.Get()) Finish();
  }

  int updates = 0;
};
DEFINE_CLASS(Ticker, "Test.Ticker", FIELD(frames));

class Graphs : public test::EngineTest {
 protected:
  Graphs() { registries.actions.Add<Step, Ticker>(); }

  // The same object that the actions write to, so the trace is current at each check.
  Notes& notes = PerRun<Notes>();
};

TEST_F(Graphs, AnEventSwitchesInsideTheCallAndTheStatesOwnTransitionWins) {
  const TestGraph graph(R"(
    <State name="A"><Step word="a"/><Step word="b" atOnce="go"/><Step word="never"/><On event="go" go="B"/></State>
    <State name="B" next="C"><Step word="c"/><Step word="d"/></State>
    <State name="C"/>
    <State name="D"/>
    <On event="go" go="D"/>)");
  // b raises the event while it is being entered: a and b are left at once and the third step
  // never starts. Both the state and the graph answer to "go", and B is reached because the
  // transition of the state comes first.
  EXPECT_EQ(notes.trace, "+a+b-a-b+c+d-c-d");
  EXPECT_EQ(graph.State(), "C");
  graph.Raise("unknown");
  EXPECT_EQ(graph.State(), "C");
  // C has no transition for this event, so the one of the whole graph applies.
  graph.Raise("go");
  EXPECT_EQ(graph.State(), "D");
}

TEST_F(Graphs, AFinishFromAnEarlierEntryDoesNotCount) {
  // The arrow names a state to jump to instead of an event. The jump enters A a second time during
  // its first entry, which leaves two finishers: 0 from the entry that is over and 1 from the
  // current one.
  const TestGraph graph(R"(<State name="A" next="B"><Step atOnce="->A"/></State> <State name="B"/>)");
  notes.finishers.at(0)();
  RunFrames(2);
  EXPECT_EQ(graph.State(), "A");

  notes.finishers.at(1)();
  // A late finish takes effect with the next frame, not inside the call.
  EXPECT_EQ(graph.State(), "A");
  RunFrames();
  EXPECT_EQ(graph.State(), "B");
}

TEST_F(Graphs, ALateAnswerReachesLaterStatesByNameOnlyAndNoDestroyedGraph) {
  const TestGraph graph(R"(
    <State name="A" next="B"><Step later="->Wrong"/><Step later="heard"/></State>
    <State name="B"><On event="heard" go="C"/></State>
    <State name="C"><Step word="c" waits="true"/><On event="heard" go="Wrong"/></State>
    <State name="Wrong"><Step word="wrong"/></State>)");
  // Copied because the second answer enters C, whose Step adds to the notes and could move the
  // vector during the loop.
  const std::vector<Callback<>> answers = notes.answers;
  // The graph is already in B. The jump to Wrong belonged to A and is ignored, while "heard" is
  // raised by name and takes B to C.
  for (const Callback<>& answer : answers) answer();
  EXPECT_EQ(graph.State(), "C");

  notes.trace.clear();
  graph.owner->DestroyNow();
  // In a living graph this would lead from C to Wrong. It is called both right after the
  // destruction and a frame later, and the trace shows nothing but the exit of c.
  answers.at(1)();
  RunFrames();
  answers.at(1)();
  EXPECT_EQ(notes.trace, "-c");
}

TEST_F(Graphs, AnEndlessChainIsCutAndAFailingActionFinishes) {
  // Neither state has anything to wait for, so each would hand over to the other within the same
  // call.
  const TestGraph endless(R"(<State name="A" next="B"/><State name="B" next="A"/>)");
  EXPECT_TRUE(test::TakeError("switches without end"));

  // The step throws before it can finish, and the graph has to go on to B all the same.
  const TestGraph failing(R"(<State name="A" next="B"><Step mood="Cross"/></State><State name="B"/>)");
  EXPECT_TRUE(test::TakeError("cross"));
  EXPECT_EQ(failing.State(), "B");
}

TEST_F(Graphs, WaitsDelaysAndTimeOutsEndWithTheirState) {
  const TestGraph graph(R"(
    <State name="A" next="B"><Wait seconds="1"/><Raise event="late" delay="1.5"/></State>
    <State name="B"><After seconds="2" go="C"/></State>
    <State name="C"><Raise event="late" delay="1"/></State>
    <State name="D"/>
    <On event="late" go="D"/>)");
  // Looks at 0.9, 1.8, 2.7, 3.6 and 4.5 seconds. A ends at 1, which drops its event due at 1.5;
  // had it survived, D would show at 1.8. B times out at 3, and the event of C arrives at 4.
  for (const char* state : {"A", "B", "B", "C", "D"}) {
    RunSeconds(0.9);
    EXPECT_EQ(graph.State(), state);
  }
}

TEST_F(Graphs, VariablesAreSetComparedStoredAndSharedWhenGlobal) {
  // The text "12" is converted when it is stored in the number n. The comparison then finds 12
  // greater than 9, and the switch matches the text against the number, so any wrong step ends in
  // Wrong.
  const TestGraph first(R"(
    <Int name="n" global="true"/> <String name="text" value="12"/>
    <State name="A">
      <Set variable="$n" value="$text"/><WritePreference key="kept" value="$n"/>
      <Compare value="$n" to="9" equal="->Wrong" notEqual="->Wrong" greater="->B"/>
    </State>
    <State name="B">
      <Switch value="$text" otherwise="->Wrong"><cases equals="1" event="->Wrong"/><cases equals="$n" event="->C"/></Switch>
    </State>
    <State name="C"/> <State name="Wrong"/>)");
  EXPECT_EQ(first.State(), "C");
  first.owner->DestroyNow();

  const TestGraph second(R"(
    <Int name="n" global="true" value="1"/> <Int name="read"/>
    <State name="A"><ReadPreference key="kept" variable="$read"/></State>)");
  // The global variable outlives the first graph, so the starting value 1 given here does not
  // replace 12.
  EXPECT_EQ(second.Get<int>("n"), 12);
  EXPECT_EQ(second.Get<int>("read"), 12);
}

TEST_F(Graphs, ANestedGraphHearsBroadcastsReturnsAndStopsWithItsState) {
  PerRun<Catalog>().AddFile("inner.xml", R"(<Graph>
    <State name="Waiting"><Step word="in" waits="true"/><On event="BELL" go="Out"/></State>
    <State name="Out"><Return event="back"/></State></Graph>)");
  const TestGraph graph(R"(
    <State name="A"><RunGraph graph="inner"/><On event="back" go="B"/></State>
    <State name="B"><RunGraph graph="inner"/><On event="leave" go="C"/></State>
    <State name="C"/>)");
  // The nested graph hears the bell, moves to Out and returns "back", which takes the outer graph
  // to B, where a fresh nested graph starts.
  Graph::Broadcast("BELL");
  EXPECT_EQ(graph.State(), "B");
  graph.Raise("leave");
  // Leaving B has stopped the second nested graph, so this bell finds no listener and adds nothing
  // to the trace.
  Graph::Broadcast("BELL");
  EXPECT_EQ(graph.State(), "C");
  EXPECT_EQ(notes.trace, "+in-in+in-in");
}

TEST_F(Graphs, ANestedStateWhoseWorkIsDoneStillTimesOutAndWorksAgainWhenEnteredAgain) {
  PerRun<Catalog>().AddFile("ticking.xml", R"(<Graph>
    <State name="Busy"><Ticker frames="2"/><After seconds="1" go="Done"/><On event="again" go="Busy"/></State>
    <State name="Done"><Return event="done"/></State></Graph>)");
  const TestGraph graph(
      R"(<State name="A"><RunGraph graph="ticking"/><On event="done" go="B"/></State> <State name="B"/>)");
  RunFrames(4);
  // Busy has no next state, so it stays after the ticker has finished, but the two frames left
  // over bring no further updates.
  EXPECT_EQ(notes.trace, "+tuu");
  // Entering Busy again restarts both the ticker and the time-out: half a second later the state
  // still holds, and after 1.1 seconds it is over.
  Graph::Broadcast("again");
  RunFrames(4);
  EXPECT_EQ(notes.trace, "+tuu+tuu");
  RunSeconds(0.5);
  EXPECT_EQ(graph.State(), "A");
  RunSeconds(0.6);
  EXPECT_EQ(graph.State(), "B");
}

TEST_F(Graphs, ANestedGraphAtRestIsWokenByALateDelayAndByAnEvent) {
  PerRun<Catalog>().AddFile("resting.xml", R"(<Graph>
    <State name="Idle"><Step word="idle" later="work" laterIn="0.2"/><On event="work" go="Busy"/></State>
    <State name="Busy" next="Idle2"><Ticker frames="2"/></State>
    <State name="Idle2"><On event="again" go="Busy2"/></State>
    <State name="Busy2" next="Later"><Ticker frames="1"/></State>
    <State name="Later"><Raise event="out" delay="0.5"/><On event="out" go="Out"/></State>
    <State name="Out"><Return event="back"/></State></Graph>)");
  const TestGraph graph(
      R"(<State name="A"><RunGraph graph="resting"/><On event="back" go="B"/></State> <State name="B"/>)");
  RunFrames(3);
  // The graph is at rest when this answer starts a delay of 0.2 seconds. After 0.1 nothing has
  // happened yet; after 0.3 the work has begun and ended.
  notes.answers.at(0)();
  RunSeconds(0.1);
  EXPECT_EQ(notes.trace, "+idle");
  RunSeconds(0.2);
  EXPECT_EQ(notes.trace, "+idle-idle+tuu");
  RunFrames(3);
  // The graph rests in Idle2 by now, so the broadcast has to wake it for the single update of
  // Busy2.
  Graph::Broadcast("again");
  RunFrames(3);
  EXPECT_EQ(notes.trace, "+idle-idle+tuu+tu");
  // The delay in Later is 0.5 seconds, so 0.3 is too soon and 0.6 is enough.
  RunSeconds(0.3);
  EXPECT_EQ(graph.State(), "A");
  RunSeconds(0.3);
  EXPECT_EQ(graph.State(), "B");
}

// Each start of the application loads the same graphs: one checked in an earlier start is not built again for its
// check while the catalogue gives the same answers, but what it loads is loaded again, and checked if it changed.
TEST_F(Graphs, AGraphCheckedBeforeIsCheckedAgainWhenWhatItLoadsHasChanged) {
  const std::string outer = R"(<State name="A"><RunGraph graph="kept/inner"/><On event="back" go="B"/></State>
    <State name="B"/>)";
  const std::string inner = R"(<Graph><State name="In"><Step word="in"/><Return event="back"/></State></Graph>)";
  for (int start = 0; start < 2; ++start) {
    catalog.AddFile("kept/inner.xml", inner);
    EXPECT_EQ(TestGraph(outer).State(), "B") << start;
  }
  // One pair for each start: the check at load must not run any actions, or there would be more.
  EXPECT_EQ(notes.trace, "+in-in+in-in");

  // Found at the load, before any graph runs.
  catalog.AddFile("kept/inner.xml", "<Graph><State name=\"In\">\n<Nowhere/></State></Graph>");
  EXPECT_THAT([&] { catalog.LoadXml<GraphAsset>("<Graph>" + outer + "</Graph>"); },
              testing::ThrowsMessage<ContentError>(testing::HasSubstr("kept/inner.xml:2: unknown action \"Nowhere\"")));
}

TEST_F(Graphs, AFaultIsFoundAtLoadWithItsLine) {
  const std::pair<const char*, const char*> faults[] = {
      {R"(<OpenNowhereScreen/>)", "unknown action \"OpenNowhereScreen\": is its Register called? Registered: engine"},
      {R"(<Step colour="red"/>)", "colour"},
      {R"(<Step count="many"/>)", "many"},
      {R"(<Step mood="Merry"/>)", "Merry"},
      {R"(<Step count="$absent"/>)", "$absent"},
      {R"(<Step count="$text"/>)", "type"},
      {R"(<Step later="->Nowhere"/>)", "Nowhere"},
      {R"(<RunGraph graph="no/such/graph"/>)", "no/such/graph"},
  };
  for (const auto& [line, word] : faults) {
    // The two line breaks put the faulty element on the third line, which the expected ":3: "
    // refers to.
    const std::string body = std::string("<String name=\"text\"/><State name=\"A\">\n\n") + line + "</State>";
    // With parentheses, the statement would declare a variable named body instead of building a
    // graph from it.
    EXPECT_THAT([&] { TestGraph{body}; }, testing::ThrowsMessage<ContentError>(
                                              testing::AllOf(testing::HasSubstr(":3: "), testing::HasSubstr(word))));
  }
}

}  // namespace
}  // namespace tilehaven::engine
