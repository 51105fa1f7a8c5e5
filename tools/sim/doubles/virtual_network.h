// Message channels that end in a server in the same process. Everything travels on the virtual clock, so handlers on
// both sides run while the clock advances, never inside a call. For one thread only.
#pragma once

#include <vector>

#include "platform/net/message_channel.h"
#include "sim/doubles/virtual_clock.h"

namespace tilehaven::sim {

class VirtualNetwork;

// The server's end of one connection. A server that does nothing with it is a silent one.
class ServerEnd : public std::enable_shared_from_this<ServerEnd> {
 public:
  ServerEnd(std::weak_ptr<VirtualNetwork> network, platform::NetAddress address, platform::ChannelHandlers client);

  // Both are let go of when the connection ends, so they may hold this end.
  std::function<void(const std::string& message)> onMessage;
  // The client has hung up.
  std::function<void()> onClosed;

  // What the client asked for.
  const platform::NetAddress& Address() const { return address; }
  bool IsOpen() const { return open; }
  void Send(std::string message);
  // Hangs up after what was sent; with an error text the client sees a broken connection instead.
  void Close(std::string error = {});
  // Answers the upgrade with an HTTP status instead, and hangs up.
  void Decline(platform::HttpRefusal refusal);

 private:
  friend class VirtualNetwork;

  void Travel(std::function<void(ServerEnd&)> arrive);
  void Shut();

  std::weak_ptr<VirtualNetwork> network;
  platform::NetAddress address;
  platform::ChannelHandlers client;
  TimeSpan lastArrival;
  bool open = true;
};

class VirtualNetwork final : public platform::ChannelFactory, public std::enable_shared_from_this<VirtualNetwork> {
 public:
  explicit VirtualNetwork(std::shared_ptr<VirtualClock> clock) : clock(std::move(clock)) {}
  ~VirtualNetwork() override;

  // The server, whatever the address. Without one, connections are refused.
  std::function<void(const std::shared_ptr<ServerEnd>&)> onAccept;
  // The time that a message takes in either direction. Messages never overtake each other.
  TimeSpan latency;

  std::unique_ptr<platform::MessageChannel> CreateChannel() override;

 private:
  friend class ServerEnd;
  class Channel;

  std::shared_ptr<VirtualClock> clock;
  std::vector<std::weak_ptr<ServerEnd>> ends;
};

}  // namespace tilehaven::sim
