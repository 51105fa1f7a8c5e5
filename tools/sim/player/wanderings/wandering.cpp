#include "sim/player/wanderings/wandering.h"

#include <malloc.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <ostream>

#include "base/log.h"
#include "base/run_state_fwd.h"
#include "base/text.h"
#include "engine/content/field_reader.h"
#include "engine/content/xml_element.h"
#include "engine/registries.h"
#include "engine/scene/time.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "sim/player/game.h"
#include "sim/player/matches/saboteur.h"
#include "sim/player/process_notes.h"
#include "sim/player/wanderings/inspector.h"
#include "sim/player/wanderings/wanderer.h"
#include "standin/setups.h"
#include "ui/screen/screen_actions.h"

namespace tilehaven::sim {
namespace {

// Enough for two quick presses to be sent before the first is answered.
constexpr double MOST_LATENCY_SECONDS = 0.6;
// A wandering that spends this long has gone round in circles.
constexpr double LONGEST_WANDERING_SECONDS = 7200;

std::string ArgumentsOf(const WanderingOptions& wandering) {
  return Format("--seed {0} --wanderings 1{1}{2}", wandering.seed,
                wandering.steps != WanderingOptions().steps ? Format(" --steps {0}", wandering.steps) : "",
                wandering.faults ? " --faults" : "") +
         (wandering.vary.empty() ? "" : " --vary " + standin::NamesOf(wandering.vary));
}

std::filesystem::path ContentFolder() {
  const std::filesystem::path& chosen = Use<platform::Settings>().contentDir;
  return chosen.empty() ? std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "content" : chosen;
}

// Read while an application runs, whose registries tell the screens' open actions.
std::optional<ShippedFlows>& Shipped() {
  static std::optional<ShippedFlows> flows;
  return flows;
}

// Entered of shipped, and the others listed under their heading.
struct Reach {
  size_t entered = 0;
  std::vector<std::string> missed;
};

Reach Compare(const std::set<std::string>& shipped, const std::set<std::string>& entered) {
  Reach reach;
  for (const std::string& name : shipped) {
    if (entered.contains(name)) {
      ++reach.entered;
    } else {
      reach.missed.push_back(name);
    }
  }
  return reach;
}

}  // namespace

WanderingTally& WanderingTally::operator+=(const WanderingTally& other) {
  for (int WanderingTally::* count :
       {&WanderingTally::wanderings, &WanderingTally::presses, &WanderingTally::escapes, &WanderingTally::scrolls,
        &WanderingTally::restarts, &WanderingTally::homecomings, &WanderingTally::matches, &WanderingTally::deadPresses,
        &WanderingTally::deadEnds, &WanderingTally::errors, &WanderingTally::faults, &WanderingTally::variations,
        &WanderingTally::screenErrors, &WanderingTally::deadEscapes, &WanderingTally::wrongFigures}) {
    this->*count += other.*count;
  }
  gameSeconds += other.gameSeconds;
  failures.insert(failures.end(), other.failures.begin(), other.failures.end());
  screens.insert(other.screens.begin(), other.screens.end());
  states.insert(other.states.begin(), other.states.end());
  return *this;
}

ShippedFlows ReadShippedFlows() {
  ShippedFlows flows;
  const ClassRegistry& actions = PerRun<engine::Registries>().actions;
  const std::function<void(const engine::XmlElement&)> findOpens = [&](const engine::XmlElement& element) {
    for (const engine::XmlElement& child : element.Children()) {
      const ClassInfo* action = child.Name().starts_with("Open") ? engine::FindClass(actions, child.Name()) : nullptr;
      if (action && action->IsA(ui::OpenScreenAction::Class())) {
        const std::unique_ptr<Reflected> made = action->Create();
        if (const auto* open = dynamic_cast<const ui::ScreenAction*>(made.get())) {
          flows.screens.insert(ScreenName(open->ScreenClass().ShortName()));
        }
      }
      findOpens(child);
    }
  };
  const std::filesystem::path graphs = ContentFolder() / "graphs";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(graphs)) {
    if (entry.path().extension() != ".xml") continue;
    const std::optional<std::string> text = platform::ReadFile(entry.path());
    if (!text) continue;
    const engine::XmlElement graph = engine::XmlElement::Parse(*text, entry.path().string());
    for (const engine::XmlElement& state : graph.ChildrenNamed("State")) {
      flows.states.insert(Format("{0}: {1}", entry.path().stem().string(), state.Required("name")));
    }
    findOpens(graph);
  }
  return flows;
}

WanderingTally Wander(const WanderingOptions& options) {
  platform::SeededRandom seeds(options.seed);
  Game game({.seed = seeds.Bits(), .vary = options.vary});
  // So that every flow that a graph can open is there to be found. One wandering in four has the two other tournaments
  // too, with the qualifiers under one of them, at the cost of the modes that their buttons push out of view.
  if (options.seed % 4 == 2) standin::SetUp(game.StandIn().server, "tournaments");
  // One in eight has neither the exam on offer nor the level up, either of which sends a result to the menu alone, so
  // that it is played again from.
  if (options.seed % 8 == 5) {
    for (const std::string& name : standin::SetUpNames()) {
      if (name != "exam" && name != "level-up" && name != "room" && name != "tournaments" && name != "short-pre-event")
        standin::SetUp(game.StandIn().server, name);
    }
  } else {
    standin::SetUp(game.StandIn().server, "everything");
  }
  // And one in four has qualifiers of three days of a minute, which begin, close and end while it wanders.
  if (options.seed % 4 == 3) standin::SetUp(game.StandIn().server, "short-pre-event");
  game.platform.Network().latency = TimeSpan::FromSeconds(seeds.Double() * MOST_LATENCY_SECONDS);
  game.platform.Http().latency = game.platform.Network().latency;
  Saboteur saboteur(game.StandIn(), seeds.Bits(), options.faults);
  WanderingInspector inspector(game, saboteur, options);
  Wanderer wanderer(game, inspector, saboteur, seeds.Bits());

  bool lost = !wanderer.GoHome();
  // One in eight then sits in a private room of bots between its rounds, and starts again, to be taken there: the
  // rounds of a room, their results and its winner need more presses in a row than a wanderer makes.
  if (!lost && options.seed % 8 == 1) {
    standin::SetUp(game.StandIn().server, "room");
    wanderer.Restart();
  }
  for (int step = 0; step < options.steps && !lost && inspector.Tally().Passed(); ++step) {
    wanderer.Step();
    lost = engine::Time::UnscaledNow() > LONGEST_WANDERING_SECONDS;
  }
  if (!lost && inspector.Tally().Passed()) wanderer.ComeHome();
  if (!Shipped()) Shipped() = ReadShippedFlows();
  return inspector.Conclude();
}

WanderingTally PlayWanderings(const WanderingOptions& options, std::ostream& out) {
  const auto start = std::chrono::steady_clock::now();
  const FaultKinds before = Saboteur::Struck();
  WanderingTally total;
  for (WanderingOptions wandering = options; total.wanderings < options.wanderings; ++wandering.seed) {
    const CrashNote note(ArgumentsOf(wandering));
    const WanderingTally tally = Wander(wandering);
    if (!tally.Passed()) out << "failed: " << ArgumentsOf(wandering) << std::endl;
    for (const std::string& failure : tally.failures) out << "  " << failure << std::endl;
    total += tally;
    malloc_trim(0);
  }

  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  out << Format("wanderings={0} presses={1} escapes={2} scrolls={3} restarts={4} homecomings={5} matches={6} ",
                total.wanderings, total.presses, total.escapes, total.scrolls, total.restarts, total.homecomings,
                total.matches)
      << Format("dead_presses={0} dead_ends={1} errors={2} faults={3} {4} ", total.deadPresses, total.deadEnds,
                total.errors, total.faults, (Saboteur::Struck() - before).Describe())
      << Format("variations={0} screen_errors={1} ", total.variations, total.screenErrors)
      << Format("game_seconds={0:F0} wall_seconds={1:F1} peak_mb={2:F1}", total.gameSeconds, wall.count(),
                PeakMegabytes());
  const ShippedFlows shipped = Shipped().value_or(ShippedFlows());
  const Reach screens = Compare(shipped.screens, total.screens);
  const Reach states = Compare(shipped.states, total.states);
  out << Format(" screens_entered={0}/{1} states_entered={2}/{3} dead_escapes={4} wrong_figures={5}", screens.entered,
                shipped.screens.size(), states.entered, shipped.states.size(), total.deadEscapes, total.wrongFigures)
      << std::endl;
  if (!options.coverage.empty()) {
    std::string never = "# Screens that the shipped graphs open, never entered\n";
    for (const std::string& name : screens.missed) never += name + '\n';
    never += "# States of the shipped graphs, never entered\n";
    for (const std::string& name : states.missed) never += name + '\n';
    std::ofstream file(options.coverage);
    file << never;
    if (!file.flush()) out << "cannot write " << options.coverage.string() << std::endl;
  }
  return total;
}

}  // namespace tilehaven::sim
