// Runs the benchmarks, and closes with the figures that docs/performance.md quotes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr const char* START = "Start/FirstFrame";
constexpr const char* CONTENT = "Simulation/Content";
constexpr const char* SIMULATIONS[] = {"Normal", "NormalFaults", "Swap", "SwapFaults", "Bloodbath", "BloodbathFaults"};

class SummaryReporter final : public benchmark::ConsoleReporter {
 public:
  SummaryReporter() : ConsoleReporter(OO_None) {}

  // Of repeated runs the fastest counts: whatever else the machine does only ever adds time.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      failed |= run.error_occurred;
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      // Ratios are of processor time, which a busy machine disturbs least.
      const std::string& name = run.run_name.function_name;
      const double total = name == START ? run.real_accumulated_time : run.cpu_accumulated_time;
      const double each = total / static_cast<double>(run.iterations);
      double& best = seconds.try_emplace(name, each).first->second;
      best = std::min(best, each);
      if (name.starts_with("Idle/")) idle[name] = run.counters;
      if (const auto played = run.counters.find("game_seconds"); played != run.counters.end()) {
        double& fastest = pace.try_emplace(name, played->second.value).first->second;
        fastest = std::max(fastest, played->second.value);
      }
    }
  }

  void Finalize() override {
    std::puts("");
    PrintRatio("Decode/Snapshot", "Decode/SnapshotFloor", 3);
    PrintRatio("Frame/Table", "Frame/Fill", 12);
    if (seconds.contains(START)) {
      std::printf("From process start to the first frame: %.0f ms\n", seconds[START] * 1000);
    }
    PrintSimulation();
    PrintIdle();
  }

  bool failed = false;

 private:
  void PrintRatio(const char* name, const char* floor, int limit) {
    if (!seconds.contains(name) || !seconds.contains(floor)) return;
    std::printf("%s: %.2f times %s (at most %d)\n", name, seconds[name] / seconds[floor], floor, limit);
  }

  // Game seconds a second of processor time, and so many in the time of a fixed amount of content loading, which the
  // machine's speed affects alike.
  void PrintSimulation() {
    for (const char* mode : SIMULATIONS) {
      const std::string name = std::string("Simulation/") + mode;
      if (!pace.contains(name)) continue;
      std::printf("%s: %.0f game seconds a second of processor time", name.c_str(), pace[name]);
      if (seconds.contains(CONTENT))
        std::printf(", %.1f in the time of one %s", pace[name] * seconds[CONTENT], CONTENT);
      std::puts("");
    }
    if (seconds.contains(CONTENT)) std::printf("%s: %.1f ms\n", CONTENT, seconds[CONTENT] * 1000);
  }

  // Processors at rest: the build, the same drawing every frame whole, and the build before, focused and not.
  void PrintIdle() {
    for (const auto& [name, counters] : idle) {
      std::printf("%s:", name.c_str());
      for (const char* suffix : {"", "_unfocused"}) {
        const auto value = [&](const char* counter) {
          const auto found = counters.find(std::string(counter) + suffix);
          return found == counters.end() ? -1.0 : found->second.value;
        };
        std::printf("%s now %.3f, redrawn %.3f", *suffix ? "; unfocused" : "", value("now"), value("redrawn"));
        if (value("before") > 0)
          std::printf(", before %.3f (%.3f of it)", value("before"), value("now") / value("before"));
      }
      std::puts(" processors");
    }
  }

  std::map<std::string, double> seconds;
  std::map<std::string, double> pace;
  std::map<std::string, benchmark::UserCounters> idle;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.failed ? 1 : 0;
}
