// Any message either is refused or survives being written and read again, and no series of messages upsets a client.

#include <cstdlib>

#include "base/text.h"
#include "platform/net/socket_client.h"
#include "platform/net/socket_frame.h"
#include "sim/doubles/virtual_platform.h"

using namespace tilehaven;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> messages = Split({reinterpret_cast<const char*>(data), size}, '\n');
  for (const std::string& message : messages) {
    const auto frame = platform::SocketFrame::Decode(message);
    if (frame && platform::SocketFrame::Decode(frame->Encode()) != frame) std::abort();
  }

  sim::VirtualPlatform world;
  std::shared_ptr<sim::ServerEnd> server;
  world.Network().onAccept = [&server](const auto& end) { server = end; };
  platform::SocketClient client("server", std::chrono::seconds(5), {});
  client.Connect();
  world.Step();
  for (const std::string& message : messages) {
    server->Send(message);
    // An empty line lets time pass, for pings and reconnects.
    if (message.empty()) world.Step(TimeSpan::FromSeconds(3));
    world.Step();
    if ((client.State() == platform::SocketState::Open) == client.Id().empty()) std::abort();
  }
  return 0;
}
