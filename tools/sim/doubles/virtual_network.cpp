/*
 * Carries messages between a client's channel and the server by timers on the virtual clock. Both
 * sides share one `ServerEnd`, which holds the handlers of both; `Open` makes it, and what either
 * side sends goes through its `Travel`. Handlers are looked up only on arrival, so clearing them
 * drops what is still on its way.
 */
#include "sim/doubles/virtual_network.h"

#include <algorithm>
#include <utility>

namespace tilehaven::sim {

ServerEnd::ServerEnd(std::weak_ptr<VirtualNetwork> network, platform::NetAddress address,
                     platform::ChannelHandlers client)
    : network(std::move(network)), address(std::move(address)), client(std::move(client)) {}

void ServerEnd::Send(std::string message) {
  if (!open) return;
  Travel([message = std::move(message)](ServerEnd& end) {
    // Calls a copy: the handler may close the channel, which clears `client` while it runs.
    if (const auto handler = end.client.onMessage) handler(message);
  });
}

void ServerEnd::Close(std::string error) {
  if (!open) return;
  Travel([error = std::move(error)](ServerEnd& end) {
    if (const auto handler = std::exchange(end.client, {}).onClosed) handler(error);
  });
  Shut();
}

void ServerEnd::Decline(platform::HttpRefusal refusal) {
  if (!open) return;
  Travel([refusal = std::move(refusal)](ServerEnd& end) {
    if (const auto handler = std::exchange(end.client, {}).onDeclined) handler(refusal);
  });
  Shut();
}

void ServerEnd::Travel(std::function<void(ServerEnd&)> arrive) {
  const auto alive = network.lock();
  if (!alive) return;
  const TimeSpan now = alive->clock->SinceStart();
  // No arrival is earlier than the last one, in either direction. With a latency of 100 ms a
  // message sent at 0 arrives at 100; if the latency then drops to 10, one sent at 50 would be due
  // at 60 but waits until 100.
  lastArrival = std::max(lastArrival, now + alive->latency);
  alive->clock->Start(lastArrival - now, [self = shared_from_this(), arrive = std::move(arrive)] { arrive(*self); });
}

void ServerEnd::Shut() {
  open = false;
  onMessage = nullptr;
  onClosed = nullptr;
}

class VirtualNetwork::Channel final : public platform::MessageChannel {
 public:
  explicit Channel(std::weak_ptr<VirtualNetwork> network) : network(std::move(network)) {}
  ~Channel() override {
    Close();
    if (const auto alive = network.lock()) alive->clock->Stop(alarm);
  }

  void Open(const platform::NetAddress& address, platform::ChannelHandlers handlers) override {
    Close();
    const auto alive = network.lock();
    if (!alive) return;
    current = std::make_shared<ServerEnd>(network, address, std::move(handlers));
    std::erase_if(alive->ends, [](const auto& end) { return end.expired(); });
    alive->ends.push_back(current);
    current->Travel([](ServerEnd& end) {
      const auto alive = end.network.lock();
      const auto accept = alive ? alive->onAccept : nullptr;
      // The refusal travels back as well: with a latency of 50 ms the client hears of it 100 ms
      // after `Open`.
      accept ? accept(end.shared_from_this()) : end.Close("Connection refused");
    });
  }

  void Send(std::string message) override {
    if (!current) return;
    current->Travel([message = std::move(message)](ServerEnd& end) {
      if (const auto handler = end.onMessage) handler(message);
    });
  }

  void Close() override {
    if (!current) return;
    // The client hears nothing from here on, while the server learns of it only after what was
    // sent before.
    current->client = {};
    std::exchange(current, nullptr)->Travel([](ServerEnd& end) {
      const auto handler = end.onClosed;
      end.Shut();
      if (handler) handler();
    });
  }

  void SetAlarm(std::chrono::milliseconds delay, std::function<void()> task) override {
    const auto alive = network.lock();
    if (!alive) return;
    // A channel has one alarm, and a new one replaces it. `Close` leaves it running.
    alive->clock->Stop(alarm);
    alarm = alive->clock->Start(TimeSpan::FromMilliseconds(static_cast<double>(delay.count())), std::move(task));
  }

 private:
  std::weak_ptr<VirtualNetwork> network;
  std::shared_ptr<ServerEnd> current;
  platform::TimerId alarm{};
};

VirtualNetwork::~VirtualNetwork() {
  // A handler may own its end, a ring that keeps itself alive until the handlers are cleared.
  for (const auto& weak : ends) {
    if (const auto end = weak.lock()) end->Shut();
  }
}

std::unique_ptr<platform::MessageChannel> VirtualNetwork::CreateChannel() {
  return std::make_unique<Channel>(weak_from_this());
}

}  // namespace tilehaven::sim
