#include "standin/house.h"

#include "base/run_state_fwd.h"
#include "base/text.h"
#include "base/type_info.h"
#include "platform/clock.h"
#include "standin/refusal.h"

namespace tilehaven::standin {

// The seed is inverted because a client in the same process often has the same one, and would draw the same ids.
House::House(uint64_t seed)
    : random(~seed), start(Use<platform::Clock>().UtcNow() - Use<platform::Clock>().SinceStart()) {}

DateTime House::Now() const { return (start + Use<platform::Clock>().SinceStart() + clockSkew).ToLocalTime(); }

std::string House::NewId() { return Replace(random.Guid(), "-", ""); }

void House::Stamp(model::ResponseMessage& response) {
  response._class = response.GetClass().Name();
  response.responseID = NewId();
  response.responseStatus = EnumName(Status::SUCCESS);
  // Answers given one after the other in one instant of the virtual clock are stamped in that order, as a real server's
  // clock would tell them apart: a client keeps the newest record by these stamps. A clock set back starts afresh.
  DateTime now = Now();
  const bool sameInstant = lastStamp && now >= lastInstant && now <= *lastStamp;
  lastInstant = now;
  if (sameInstant) now = *lastStamp + TimeSpan::FromMilliseconds(1);
  lastStamp = now;
  response.responseServerTime = now;
}

}  // namespace tilehaven::standin
