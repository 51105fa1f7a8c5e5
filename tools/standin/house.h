// What all parts of one server share: its setup, its chance and its clock.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "base/shared.h"
#include "model/codec/response_message.h"
#include "platform/random.h"
#include "standin/link/kept_json.h"
#include "standin/setup.h"
#include "standin/table/deal.h"

namespace tilehaven::standin {

class House {
 public:
  explicit House(uint64_t seed);

  // Local time, as every decoded date is. Setting the device's clock does not move it.
  DateTime Now() const;
  std::string NewId();
  // Makes a response a successful one of this moment.
  void Stamp(model::ResponseMessage& response);

  Setup setup = Setup::Load();
  platform::SeededRandom random;
  // How far the server's clock is ahead of the device's.
  TimeSpan clockSkew;
  Deal nextDeal;
  KeptJson kept;
  // Run before each configuration goes out, for a set-up whose configuration follows the clock.
  std::vector<std::function<void()>> beforeConfig;
  // Matches settled for a person whom no connection heard, as one sent away from the table, whose menus hear no push:
  // they learn of the new figures only from the next record that a reply brings.
  int unheardSettlements = 0;

 private:
  DateTime start;
  // The clock's reading at the last stamp, and that stamp.
  DateTime lastInstant;
  std::optional<DateTime> lastStamp;
};

}  // namespace tilehaven::standin
