#include "sim/player/matches/saboteur.h"

#include <algorithm>

#include "base/fields.h"
#include "base/log.h"
#include "base/run_state.h"
#include "model/messages/match_messages.h"
#include "model/messages/table_messages.h"
#include "platform/clock.h"

namespace tilehaven::sim {
namespace {

using standin::Fate;

constexpr int FAULTS_TO_A_MATCH = 5;
constexpr int LONGEST_BURST = 4;
constexpr double BURST_GAP_SECONDS = 15;

struct Harm {
  Fate fate;
  std::string_view name;
  double chance;
};
constexpr Harm HARMS[] = {{Fate::Drop, "drop", 0.24},
                          {Fate::Repeat, "repeat", 0.18},
                          {Fate::Delay, "delay", 0.18},
                          {Fate::Corrupt, "corrupt", 0.12},
                          {Fate::Cut, "cut", 0.14},
                          {Fate::Refuse, "refuse", 0.11},
                          {Fate::Maintenance, "maintenance", 0.03}};

TimeSpan Now() { return Use<platform::Clock>().SinceStart(); }

// Few among the steps, and no later message makes up for them.
bool BeginsOrEndsAMatch(const standin::Message& message) {
  using namespace model;
  return message.Peek<request::RequestJoinTable>() || message.Peek<request::RequestSetTablePlayerReady>() ||
         message.Peek<response::ResponseJoinTable>() || message.Peek<response::ResponseMatchEnd>();
}

}  // namespace

Saboteur::Saboteur(standin::InProcessServer& link, uint64_t seed, bool active)
    : link(link), random(seed), active(active) {
  if (!active) return;
  // A clock that is off by seconds spoils other things than one that is off by an hour.
  const double most = random.Chance(0.5) ? 3600 : 20;
  const TimeSpan skew = TimeSpan::FromSeconds((2 * random.Double() - 1) * most);
  link.server.SetClockSkew(skew);
}

bool Saboteur::HasStruckEnough() const { return !active || faults - faultsBeforeMatch >= FAULTS_TO_A_MATCH; }

TimeSpan Saboteur::SecondsUpTo(double most) { return TimeSpan::FromSeconds(random.Double() * most); }

bool Saboteur::Strikes(double chanceOfBurst, double chanceInBurst) {
  if (!active) return false;
  if (leftInBurst > 0) return random.Chance(chanceInBurst);
  if (!recovered || !random.Chance(chanceOfBurst)) return false;
  leftInBurst = random.Int(1, LONGEST_BURST + 1);
  return true;
}

void Saboteur::Note(std::string_view what, TimeSpan length) {
  log::Info("FAULT: {0} ({1:F1} s)", what, length.TotalSeconds());
  ++faults;
  --leftInBurst;
  recovered = false;
  lastFaultEnd = std::max(lastFaultEnd, Now() + length);
}

Fate Saboteur::Decide(const standin::Message& message) {
  if (!Strikes(BeginsOrEndsAMatch(message) ? 0.25 : HasStruckEnough() ? 0.04 : 0.12, 0.3)) return Fate::Deliver;
  double draw = random.Double();
  const Harm* harm =
      std::find_if(HARMS, std::end(HARMS) - 1, [&](const Harm& any) { return (draw -= any.chance) < 0; });
  // Only a request can be refused, and HTTP has no way to answer twice.
  if (message.toClient && (harm->fate == Fate::Refuse || (harm->fate == Fate::Repeat && !message.overSocket))) {
    harm = HARMS;
  }
  const bool lasts = harm->fate == Fate::Delay || harm->fate == Fate::Maintenance;
  if (lasts) link.faults.duration = SecondsUpTo(random.Chance(0.3) ? 25 : 5);
  corrupted |= harm->fate == Fate::Corrupt;
  Note(Format("{0} {1}", harm->name, message.record ? message.record->GetClass().Name() : "a packet"),
       lasts ? link.faults.duration : TimeSpan());
  return harm->fate;
}

void Saboteur::Glance(bool playerIsAtEase, bool atResult) {
  if (Now() <= lastFaultEnd) return;
  link.reachable = true;
  if ((Now() - lastFaultEnd).TotalSeconds() > BURST_GAP_SECONDS) leftInBurst = 0;
  recovered |= playerIsAtEase;
  // A match that was too short for its faults gets the rest at its result.
  const double chance = atResult && !HasStruckEnough() ? 0.2 : 0.002;
  if (link.OpenConnections() == 0 || !Strikes(chance, chance)) return;

  if (random.Chance(0.1)) {
    link.Kick();
    return Note("sent away");
  }
  link.Cut();
  link.reachable = random.Chance(0.5);
  Note("connection lost", link.reachable ? TimeSpan() : SecondsUpTo(random.Chance(0.15) ? 90 : 20));
}

}  // namespace tilehaven::sim
