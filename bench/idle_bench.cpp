// The real program at rest, each in a window on an X server of its own and against a stand-in of its own: processor
// time a second over 20 s, focused and then unfocused. Beside it run the same build with every frame drawn whole
// (--redraw-always) and, where TILEHAVEN_BENCH_BEFORE names the folder of an earlier build's programs, that build; all
// at once, so that they share the machine's load. Each is walked there by clicks at the places of a 1280×720 window.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <span>
#include <sstream>
#include <thread>
#include <utility>

#include <unistd.h>

#include "platform/files.h"
#include "support/process/child_process.h"
#include "support/temp_folder.h"

namespace tilehaven::bench {
namespace {

using namespace std::chrono_literals;
using Stopwatch = std::chrono::steady_clock;

constexpr auto MEASURED = 20s;
// A new player: the language, a guest, no name yet.
constexpr std::pair<int, int> TO_THE_MENU[] = {{640, 492}, {640, 543}, {528, 517}};
// Quick play, and play with no boost.
constexpr std::pair<int, int> TO_THE_TABLE[] = {{236, 400}, {640, 585}};
constexpr const char* AT_THE_MENU = "Login: ";
constexpr const char* AT_THE_TABLE = "Dealing completed";

double ProcessorSeconds(pid_t process) {
  std::istringstream stat(
      platform::ReadFile(std::filesystem::path("/proc") / std::to_string(process) / "stat").value());
  std::string field;
  // After the name, which has no blank in it here.
  for (int i = 0; i < 13; ++i) stat >> field;
  double user = 0;
  double system = 0;
  stat >> user >> system;
  return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A client, its stand-in and its display.
class Seat {
 public:
  Seat(const std::filesystem::path& programs, const std::vector<std::string>& arguments)
      : display({"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", "1280x720x24"}),
        name(":" + display.ReadLine().value()),
        standin({(programs / "tilehaven-standin").string(), "--http-port", "0", "--socket-port", "0", "--data-dir",
                 (data / "standin").string()}) {
    std::istringstream addresses(standin.ReadLine().value());
    std::string ignored, http, socket;
    addresses >> ignored >> http >> socket;
    std::vector<std::string> command = {
        (programs / "tilehaven").string(), "--http-url", http, "--socket-url", socket, "--data-dir",
        (data / "client").string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    client = std::make_unique<test::ChildProcess>(
        command, test::ProcessOptions{.environment = {"DISPLAY=" + name}, .captureErrors = true});
  }

  void Do(std::vector<std::string> words) const {
    words.insert(words.begin(), "xdotool");
    test::RunProcess(std::move(words), {}, {.environment = {"DISPLAY=" + name}});
  }
  bool Logged(const char* line) const {
    return platform::ReadFile(data / "client" / "tilehaven.log").value_or("").find(line) != std::string::npos;
  }
  double Processor() const { return ProcessorSeconds(client->Id()); }

 private:
  test::TempFolder data;
  test::ChildProcess display;
  std::string name;
  test::ChildProcess standin;
  std::unique_ptr<test::ChildProcess> client;
};

struct Variant {
  const char* counter;
  std::filesystem::path programs;
  std::vector<std::string> arguments;
};

std::vector<Variant> Variants() {
  const std::filesystem::path here = std::filesystem::path(TILEHAVEN_PROGRAM).parent_path();
  std::vector<Variant> variants = {{"now", here, {}}, {"redrawn", here, {"--redraw-always"}}};
  if (const std::string before = platform::EnvironmentVariable("TILEHAVEN_BENCH_BEFORE"); !before.empty()) {
    variants.push_back({"before", before, {}});
  }
  return variants;
}

bool AllLogged(const std::vector<std::unique_ptr<Seat>>& seats, const char* line) {
  const auto start = Stopwatch::now();
  for (const auto& seat : seats) {
    while (!seat->Logged(line)) {
      if (Stopwatch::now() - start > 60s) return false;
      std::this_thread::sleep_for(100ms);
    }
  }
  return true;
}

void Click(const std::vector<std::unique_ptr<Seat>>& seats, std::span<const std::pair<int, int>> places, auto pause) {
  for (const auto& [x, y] : places) {
    for (const auto& seat : seats) seat->Do({"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
    std::this_thread::sleep_for(pause);
  }
}

void Measure(benchmark::State& state, const std::vector<Variant>& variants,
             const std::vector<std::unique_ptr<Seat>>& seats, const std::string& suffix) {
  std::vector<double> before;
  for (const auto& seat : seats) before.push_back(seat->Processor());
  std::this_thread::sleep_for(MEASURED);
  for (size_t i = 0; i < seats.size(); ++i) {
    const double seconds = std::chrono::duration<double>(MEASURED).count();
    state.counters[variants[i].counter + suffix] = (seats[i]->Processor() - before[i]) / seconds;
  }
}

void Idle(benchmark::State& state, bool atTheTable) {
  const std::vector<Variant> variants = Variants();
  for (auto _ : state) {
    std::vector<std::unique_ptr<Seat>> seats;
    for (const Variant& variant : variants)
      seats.push_back(std::make_unique<Seat>(variant.programs, variant.arguments));
    std::this_thread::sleep_for(6s);
    Click(seats, TO_THE_MENU, 5s);
    if (!AllLogged(seats, AT_THE_MENU)) return state.SkipWithError("a client did not reach the menu");
    if (atTheTable) {
      std::this_thread::sleep_for(3s);
      Click(seats, TO_THE_TABLE, 4s);
      if (!AllLogged(seats, AT_THE_TABLE)) return state.SkipWithError("a client did not reach the table");
    }
    std::this_thread::sleep_for(3s);
    Measure(state, variants, seats, "");
    // The root window takes the focus, as when another program is chosen.
    for (const auto& seat : seats) seat->Do({"search", "--maxdepth", "0", "--name", "", "windowfocus"});
    std::this_thread::sleep_for(2s);
    Measure(state, variants, seats, "_unfocused");
    state.SetIterationTime(2 * std::chrono::duration<double>(MEASURED).count());
  }
  state.SetLabel("processors");
}

void IdleMenu(benchmark::State& state) { Idle(state, false); }
void IdleTable(benchmark::State& state) { Idle(state, true); }

BENCHMARK(IdleMenu)->Name("Idle/Menu")->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(IdleTable)->Name("Idle/Table")->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tilehaven::bench
