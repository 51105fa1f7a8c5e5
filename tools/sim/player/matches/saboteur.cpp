#include "sim/player/matches/saboteur.h"

#include <algorithm>

#include "base/fields.h"
#include "base/log.h"
#include "base/run_state_fwd.h"
#include "model/messages/login_messages.h"
#include "model/messages/match_messages.h"
#include "model/messages/table_messages.h"
#include "platform/clock.h"
#include "sim/doubles/virtual_clock.h"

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
constexpr std::string_view SLOW_REPLY = "slow reply";
constexpr Harm HARMS[] = {{Fate::Drop, "drop", 0.22},
                          {Fate::Repeat, "repeat", 0.16},
                          {Fate::Delay, "delay", 0.16},
                          {Fate::Corrupt, "corrupt", 0.11},
                          {Fate::Cut, "cut", 0.13},
                          {Fate::Refuse, "refuse", 0.10},
                          {Fate::Unauthorized, "unauthorized", 0.05},
                          {Fate::Delay, SLOW_REPLY, 0.04},
                          {Fate::Maintenance, "maintenance", 0.03}};
// Of both transports, which then give up on the request.
constexpr double TRANSPORT_TIMEOUT_SECONDS = 10;
// Of the logins cut in a row: more than the watchdog lets go unanswered, at times.
constexpr int MOST_DROPPED_LOGINS = 8;

// Of every saboteur of the process.
FaultKinds struck;

TimeSpan Now() { return Use<platform::Clock>().SinceStart(); }

// The hub logs in again when a request is refused so; its own login and the status before it would only fail.
bool MayBeUnauthorized(const standin::Message& message) {
  using namespace model::request;
  return !message.toClient && !message.overSocket && !message.Peek<RequestLogin>() &&
         !message.Peek<RequestServerStatus>();
}

// Few among the steps, and no later message makes up for them.
bool BeginsOrEndsAMatch(const standin::Message& message) {
  using namespace model;
  return message.Peek<request::RequestJoinTable>() || message.Peek<request::RequestSetTablePlayerReady>() ||
         message.Peek<response::ResponseJoinTable>() || message.Peek<response::ResponseMatchEnd>();
}

}  // namespace

FaultKinds FaultKinds::operator-(const FaultKinds& other) const {
  return {clockShifts - other.clockShifts, longFrames - other.longFrames, droppedLogins - other.droppedLogins,
          unauthorized - other.unauthorized, slowReplies - other.slowReplies};
}

std::string FaultKinds::Describe() const {
  return Format("clock_shifts={0} long_frames={1} dropped_logins={2} unauthorized={3} slow_replies={4}", clockShifts,
                longFrames, droppedLogins, unauthorized, slowReplies);
}

FaultKinds Saboteur::Struck() { return struck; }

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
  Extend(length);
}

void Saboteur::Extend(TimeSpan length) {
  recovered = false;
  lastFaultEnd = std::max(lastFaultEnd, Now() + length);
}

Fate Saboteur::Decide(const standin::Message& message) {
  if (const Fate dropped = DropLogin(message); dropped != Fate::Deliver) return dropped;
  if (!Strikes(BeginsOrEndsAMatch(message) ? 0.25 : HasStruckEnough() ? 0.04 : 0.12, 0.3)) return Fate::Deliver;
  double draw = random.Double();
  const Harm* harm =
      std::find_if(HARMS, std::end(HARMS) - 1, [&](const Harm& any) { return (draw -= any.chance) < 0; });
  // Requests over HTTP are few, and each may find the session lost.
  if (MayBeUnauthorized(message) && random.Chance(0.3)) {
    harm = std::ranges::find(HARMS, Fate::Unauthorized, &Harm::fate);
  }
  // Only a request can be refused, and HTTP has no way to answer twice.
  if ((message.toClient && (harm->fate == Fate::Refuse || (harm->fate == Fate::Repeat && !message.overSocket))) ||
      (harm->fate == Fate::Unauthorized && !MayBeUnauthorized(message))) {
    harm = HARMS;
  }
  const bool slow = harm->name == SLOW_REPLY;
  const bool lasts = harm->fate == Fate::Delay || harm->fate == Fate::Maintenance;
  if (slow) {
    link.faults.duration = TimeSpan::FromSeconds(TRANSPORT_TIMEOUT_SECONDS + 1) + SecondsUpTo(20);
  } else if (lasts) {
    link.faults.duration = SecondsUpTo(random.Chance(0.3) ? 25 : 5);
  }
  corrupted |= harm->fate == Fate::Corrupt;
  struck.slowReplies += slow;
  struck.unauthorized += harm->fate == Fate::Unauthorized;
  Note(Format("{0} {1}", harm->name, message.record ? message.record->GetClass().Name() : "a packet"),
       lasts ? link.faults.duration : TimeSpan());
  return harm->fate;
}

// Right after the socket login and before its answer, several times running, as a server or a proxy may do.
Fate Saboteur::DropLogin(const standin::Message& message) {
  if (!active || message.toClient || !message.overSocket || !message.Peek<model::request::RequestLogin>()) {
    return Fate::Deliver;
  }
  if (loginsToDrop > 0) {
    --loginsToDrop;
    Extend();
    return Fate::Cut;
  }
  if (!Strikes(0.08, 0.08)) return Fate::Deliver;
  loginsToDrop = random.Int(1, MOST_DROPPED_LOGINS);
  ++struck.droppedLogins;
  Note(Format("connection lost after each of {0} logins", loginsToDrop + 1));
  return Fate::Cut;
}

// The wall clock jumps while the server's runs on, or a frame lasts for seconds, as after a stall or a sleep.
void Saboteur::HarmDevice() {
  auto* const clock = dynamic_cast<VirtualClock*>(&Use<platform::Clock>());
  if (!clock) return;
  if (random.Chance(0.5)) {
    const double minutes = random.Chance(0.5) ? 1 + random.Double() * 59 : 60 + random.Double() * 300;
    const bool back = random.Chance(0.5);
    clock->SetUtcNow(clock->UtcNow() + TimeSpan::FromMinutes(back ? -minutes : minutes));
    ++struck.clockShifts;
    return Note(Format("device clock set {0} by {1:F0} min", back ? "back" : "forward", minutes));
  }
  const TimeSpan stall = TimeSpan::FromSeconds(1) + SecondsUpTo(29);
  ++struck.longFrames;
  Note("a long frame", stall);
  clock->Advance(stall);
}

void Saboteur::Glance(bool playerIsAtEase, bool atResult) {
  if (Now() <= lastFaultEnd) return;
  link.reachable = true;
  if ((Now() - lastFaultEnd).TotalSeconds() > BURST_GAP_SECONDS) leftInBurst = 0;
  recovered |= playerIsAtEase;
  // A match that was too short for its faults gets the rest at its result.
  const double chance = atResult && !HasStruckEnough() ? 0.2 : 0.002;
  if (!Strikes(chance, chance)) return;
  if (link.OpenConnections() == 0 || random.Chance(0.3)) return HarmDevice();

  if (random.Chance(0.1)) {
    link.Kick();
    return Note("sent away");
  }
  link.Cut();
  link.reachable = random.Chance(0.5);
  Note("connection lost", link.reachable ? TimeSpan() : SecondsUpTo(random.Chance(0.15) ? 90 : 20));
}

}  // namespace tilehaven::sim
