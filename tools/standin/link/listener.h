// The stand-in on real sockets: HTTP and socket.io on the loopback interface, on the calling thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "standin/server.h"

namespace tilehaven::standin {

struct Ports {
  // 0 takes a free one.
  uint16_t http = 8460;
  uint16_t socket = 8461;
};

// Provides the platform's services, and serves until SIGINT or SIGTERM. Throws when a port cannot be had.
void Listen(const ServerOptions& options, Ports ports, const std::function<void(Ports)>& onReady);

}  // namespace tilehaven::standin
