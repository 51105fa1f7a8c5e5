// Harms the link to the stand-in, by chance from a seed. Faults come in bursts, so that they also hit the recovery from
// each other. After a burst it waits until the player is at ease again, so that a later fault cannot come to the
// rescue.
#pragma once

#include <cstdint>

#include "standin/in_process_server.h"

namespace tilehaven::sim {

class Saboteur {
 public:
  // One that is not `active` does no harm at all.
  Saboteur(standin::InProcessServer& link, uint64_t seed, bool active);

  standin::Fate Decide(const standin::Message& message);
  // A few times a second: the faults that need no message.
  void Glance(bool playerIsAtEase, bool atResult);
  void BeginMatch() { faultsBeforeMatch = faults; }

  int Faults() const { return faults; }
  // In this match.
  bool HasStruckEnough() const;
  // On the clock's `SinceStart`. A delay, an outage and a maintenance end in the future.
  TimeSpan LastFaultEnd() const { return lastFaultEnd; }
  bool HasCorrupted() const { return corrupted; }

 private:
  bool Strikes(double chanceOfBurst, double chanceInBurst);
  void Note(std::string_view what, TimeSpan length = {});
  TimeSpan SecondsUpTo(double most);

  standin::InProcessServer& link;
  platform::SeededRandom random;
  bool active;
  int faults = 0;
  int faultsBeforeMatch = 0;
  int leftInBurst = 0;
  bool recovered = true;
  bool corrupted = false;
  TimeSpan lastFaultEnd;
};

}  // namespace tilehaven::sim
