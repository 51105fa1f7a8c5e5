// Harms the link to the stand-in, by chance from a seed. Faults come in bursts, so that they also hit the recovery from
// each other. After a burst it waits until the player is at ease again, so that a later fault cannot come to the
// rescue.
#pragma once

#include <cstdint>
#include <string>

#include "standin/in_process_server.h"

namespace tilehaven::sim {

// The faults of the device and of the login, which the closing lines count each by its name.
struct FaultKinds {
  FaultKinds operator-(const FaultKinds& other) const;
  // As the closing lines give them.
  std::string Describe() const;

  int clockShifts = 0;
  int longFrames = 0;
  int droppedLogins = 0;
  int unauthorized = 0;
  int slowReplies = 0;
};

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
  // Of every saboteur of this process so far.
  static FaultKinds Struck();

 private:
  bool Strikes(double chanceOfBurst, double chanceInBurst);
  void Note(std::string_view what, TimeSpan length = {});
  // Without counting another fault.
  void Extend(TimeSpan length = {});
  TimeSpan SecondsUpTo(double most);
  // Of the device rather than of the link.
  void HarmDevice();
  standin::Fate DropLogin(const standin::Message& message);

  standin::InProcessServer& link;
  platform::SeededRandom random;
  bool active;
  int faults = 0;
  int faultsBeforeMatch = 0;
  int leftInBurst = 0;
  bool recovered = true;
  bool corrupted = false;
  // The socket logins still to be cut in a row.
  int loginsToDrop = 0;
  TimeSpan lastFaultEnd;
};

}  // namespace tilehaven::sim
