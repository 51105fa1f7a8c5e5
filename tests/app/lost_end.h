// Loses a match's end and then the link, so that only the state asked for after the reconnection tells of the end.
#pragma once

#include <functional>
#include <utility>

#include "match/driver/game_network.h"
#include "model/messages/match_messages.h"
#include "sim/player/game.h"

namespace tilehaven::sim {

// Plays the match that has begun, or that `begin` begins, until the driver has seen its end after the cut.
inline bool LoseTheEndWithTheLink(Game& game, const std::function<void()>& begin = {}) {
  standin::InProcessServer& link = game.StandIn();
  bool lost = false;
  link.onMessage = [&](const standin::Message& message) {
    lost |= message.toClient && message.Peek<model::response::ResponseMatchEnd>();
    return lost ? standin::Fate::Drop : standin::Fate::Deliver;
  };
  if (begin) begin();
  bool cut = false;
  return game.RunUntil(
      [&] {
        if (lost && !std::exchange(cut, true)) {
          link.onMessage = nullptr;
          link.Cut();
        }
        game.player.Step();
        const auto driver = match::GameNetwork::KnownInstance();
        return cut && driver && driver->matchEnded;
      },
      120);
}

}  // namespace tilehaven::sim
