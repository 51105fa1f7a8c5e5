// The slot machine. A spin is paid in tokens, or in gems when there are too few, and stops on a slot by the slots'
// weights; once the bar of lucky points is full it stops on a special prize that the player has not won yet. The
// winners are kept while the server runs.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "model/messages/shop_messages.h"
#include "standin/house.h"

namespace tilehaven::standin {

class SmallMary {
 public:
  explicit SmallMary(Shared<House> house) : house(std::move(house)) {}

  // Throws `Refusal` before it changes anything.
  void Spin(const Shared<model::Player>& player, const model::request::RequestSpinSmallMary& request,
            model::response::ResponseSpinSmallMary& reply);
  // The latest first.
  void FillWinners(const model::request::RequestSmallMaryWinners& request,
                   model::response::ResponseSmallMaryWinners& reply) const;

  // For the next spin's reply only.
  std::optional<int32_t> reportNextSlotAs;

 private:
  Shared<House> house;
  std::deque<Shared<model::SmallMaryWinner>> winners;
};

}  // namespace tilehaven::standin
