// The built client in a real window, with the stand-in as another process and the pointer worked by a third.
#include <csignal>
#include <thread>

#include "base/format.h"
#include "base/text.h"
#include "engine/canvas/rectangle.h"
#include "fixtures/engine/virtual_display.h"
#include "platform/files.h"
#include "sim/player/game.h"
#include "support/paths.h"

namespace tilehaven::app {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

// Small, since it is drawn in software.
constexpr int WIDTH = 640;
constexpr int HEIGHT = 360;
// Four triples and a pair, fourteen tiles. The rehearsal and the real server both deal it, so the
// win on the road comes in both.
constexpr const char* WINNING_HAND = "RED RED RED GREEN GREEN GREEN WHITE WHITE WHITE EAST EAST EAST SOUTH SOUTH";

std::string Built(std::string_view program) { return test::BinaryDir() / "bin" / program; }

// A click, and the line of the client's log which shows that it has had its effect.
struct Leg {
  std::string target;
  // Empty for a leg that types, which is then not awaited in the log.
  std::string arrival;
  std::string typed;
};

// The order counts, since each arrival is looked for only after the one before. That is how the
// three returns to "Graph menu: Idle" are told apart.
const std::vector<Leg> ROAD = {
    {"[Confirm Btn]", "Graph login: Asking"},
    {"[Guest Login Btn]", "Graph name: Asking"},
    {"[Input Field]", "", "Robin"},
    {"[Submit Btn]", "Graph menu: Idle"},
    {"[Settings Btn]", "Graph settings: Shown"},
    {"Setting Screen/[Close Btn]", "Graph menu: Idle"},
    {"Normal Button", "Graph halls: Map"},
    {"[Enter Btn]", "Graph join: Choose"},
    {"[Play Btn]", "Graph join: Queue"},
    {"OptionContainer/Hu", "Graph play_again: Match Over"},
    {"Main Menu Btn", "Graph menu: Idle"},
    {"[Quick Play Btn]", "Graph join: Choose"},
    {"[Play Btn]", "Match started"},
};

// Walks the road with no display, to learn the pointer's commands for each leg.
std::vector<std::string> Rehearse() {
  // The size must be that of the real window, or the points learnt here would miss their targets
  // there.
  sim::Game game({.width = WIDTH, .height = HEIGHT});
  game.StandIn().server.SetNextDeal({.wall = standin::TilesNamed(WINNING_HAND), .wind = model::Wind::EAST});
  std::vector<std::string> commands;
  for (const Leg& leg : ROAD) {
    game.Await(leg.target, [&] { return game.person.CanClick(leg.target); }, 60);
    game.RunSeconds(1);
    const glm::ivec2 point(engine::Rectangle::Of(*game.person.FindVisible(leg.target))->ScreenRect().Center());
    // Screen points count up from the bottom and the pointer's rows down from the top: a centre at
    // y 100 becomes row 260 of 360.
    commands.push_back(Format("mousemove {0} {1} sleep 0.1 click 1", point.x, HEIGHT - point.y));
    // The leg is also carried out here, as the next target appears only after it.
    game.Click(leg.target);
    if (!leg.typed.empty()) game.person.Type(leg.typed);
  }
  return commands;
}

class Program : public testing::Test {
 protected:
  std::vector<std::string> With(std::vector<std::string> command) const {
    command.insert(command.end(),
                   {"--data-dir", folder / "client", "--width", ToText(WIDTH), "--height", ToText(HEIGHT), "--debug"});
    return command;
  }

  // Read afresh at each call. A log that does not exist yet counts as empty, so waiting may begin
  // before the client has written anything.
  std::string Log() const { return platform::ReadFile(folder / "client/tilehaven.log").value_or(""); }

  // Whether the line comes after the last one that was awaited.
  bool Reaches(const std::string& line, std::chrono::seconds patience = 60s) {
    for (auto waited = 0ms; waited < patience; waited += 100ms) {
      if (const size_t place = Log().find(line, logRead); place != std::string::npos) {
        // Moves only on a match. After a time-out the same stretch is searched again, so a line
        // that comes late is still found by the next attempt.
        logRead = place + line.size();
        return true;
      }
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }

  // A click on what is still opening is lost, so it is repeated as a person would.
  bool ClickUntil(const std::string& command, const std::string& line) {
    for (int attempt = 0; attempt < 40; ++attempt) {
      display.Do(command);
      if (Reaches(line, 2s)) return true;
    }
    return false;
  }

  // Declared first, because the variables below take its path as they are built.
  test::TempFolder folder;
  test::ScopedVariable home{"XDG_DATA_HOME", folder.Path()};
  test::ScopedVariable config{"XDG_CONFIG_HOME", folder.Path()};
  test::ScopedVariable speakers{"ALSOFT_DRIVERS", "null"};
  test::VirtualDisplay display{WIDTH, HEIGHT};
  // Kept when the client is restarted, which relies on the new run adding to the same log.
  size_t logRead = 0;
};

TEST_F(Program, ANewPlayerWinsAMatchAndIsKilledInTheNextAndComesBackToIt) {
  const std::vector<std::string> clicks = Rehearse();
  // Port 0 lets the system pick free ports, so the addresses are known only from the line that the
  // server prints: its second word is the HTTP one, its third the socket one.
  test::ChildProcess server(
      {Built("tilehaven-standin"), "--http-port", "0", "--socket-port", "0", "--seed", "1", "--deal", WINNING_HAND});
  const std::vector<std::string> ready = Split(server.ReadLine().value(), ' ');
  const auto command = With({Built("tilehaven"), "--http-url", ready.at(1), "--socket-url", ready.at(2)});

  test::ChildProcess client(command);
  ASSERT_TRUE(Reaches("Graph splash: Choosing Language")) << Log();
  for (size_t i = 0; i < ROAD.size(); ++i) {
    if (ROAD[i].typed.empty()) {
      ASSERT_TRUE(ClickUntil("sleep 0.7 " + clicks[i], ROAD[i].arrival)) << ROAD[i].target << '\n' << Log();
    } else {
      // With no line to wait for, fixed pauses stand in. It is done once, since a repeat would
      // type the name twice.
      display.Do("sleep 2 " + clicks[i] + " sleep 2 type " + ROAD[i].typed);
    }
  }
  client.Kill();

  // The same command means the same data folder, from which the match cut off by the kill is
  // resumed.
  test::ChildProcess restarted(command);
  ASSERT_TRUE(Reaches("Graph splash: Resume")) << Log();
  ASSERT_TRUE(Reaches("Graph queue: Seated")) << Log();
  restarted.Signal(SIGTERM);
  EXPECT_EQ(restarted.Wait(), 0);
  EXPECT_THAT(Log(), testing::Not(HasSubstr(" error: ")));
}

TEST_F(Program, TheLauncherStopsItsServerWhenTheClientEnds) {
  test::ChildProcess launcher(With({test::SourceDir() / "tools/run.sh", test::BinaryDir() / "bin"}));
  ASSERT_TRUE(Reaches("Graph splash: Choosing Language")) << Log();
  const std::string id = ToText(launcher.Id());
  // The list is trimmed because a space after the last id would make Split return an empty third
  // entry.
  const auto children = Split(Trim(platform::ReadFile("/proc/" + id + "/task/" + id + "/children").value()), ' ');
  ASSERT_EQ(children.size(), 2);

  // The second child is taken for the client and the first for the server, so the script has to
  // start them in that order.
  kill(std::stoi(children[1]), SIGTERM);
  EXPECT_EQ(launcher.Wait(), 0);
  // A process that has ended but was not waited for still has its entry here, so the launcher must
  // also have reaped its server.
  EXPECT_FALSE(std::filesystem::exists("/proc/" + children[0]));
}

TEST_F(Program, OtherContentIsUsedAndAFolderWithoutAnyIsRefused) {
  const auto run = [&] {
    return test::RunProcess(With({Built("tilehaven"), "--content", folder.Path()}), {}, {.captureErrors = true});
  };
  const auto refused = run();
  EXPECT_EQ(refused.exitStatus, 1);
  EXPECT_THAT(refused.output, HasSubstr("is not the game's content"));

  // The scene names a graph that does not exist yet, so the run still fails until flow.xml is
  // written.
  folder.Write("start.xml", R"(<Scene address="Splash Scene"><Object><FlowGraph graph="flow"/></Object></Scene>)");
  EXPECT_EQ(run().exitStatus, 1);

  folder.Write("flow.xml", R"(<Graph><State name="End"><Log text="Another game"/><Quit/></State></Graph>)");
  EXPECT_EQ(run().exitStatus, 0);
  EXPECT_THAT(Log(), HasSubstr("Another game"));
}

}  // namespace
}  // namespace tilehaven::app
