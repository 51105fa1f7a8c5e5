// A bare client for the stand-in's tests: it signs and sends requests, and collects what comes back.
#pragma once

#include <deque>
#include <optional>

#include "model/player/player.h"
#include "platform/net/socket_client.h"
#include "sim/doubles/virtual_platform.h"
#include "standin/in_process_server.h"

namespace tilehaven::test {

using Response = Shared<model::ResponseMessage>;

model::request::RequestLogin GuestLogin(const std::string& token);
Response Unpack(const std::string& packet);

// A server on a virtual platform, which several guests may share.
struct Venue {
  explicit Venue(const standin::ServerOptions& options) : world(options.seed), link(world, options) {}

  sim::VirtualPlatform world;
  standin::InProcessServer link;
};

class Guest {
 public:
  explicit Guest(standin::ServerOptions options = {});
  // Another guest of the same server, with a login of its own.
  Guest(const Guest& host, const std::string& token);

  platform::HttpResponse Post(const std::string& path, const std::string& body);
  Shared<model::response::ResponseLogin> LogIn();
  std::string Pack(const model::RequestMessage& request) const;
  Response Ask(const model::RequestMessage& request) { return Unpack(Post("/requestMessage", Pack(request)).body); }
  std::string StatusOf(const model::RequestMessage& request) { return Ask(request)->responseStatus.value(); }

  void Connect();
  Shared<model::response::ResponseLogin> LogInOverSocket();
  // What it brings about is in the inbox afterwards.
  void Emit(const model::RequestMessage& request, const std::string& event = "requestMessage");
  // Empty when the inbox is.
  Response Take();
  void Wait(double seconds) { world.Step(TimeSpan::FromSeconds(seconds)); }

  // Of whoever logged in last.
  model::Player& Player() const { return *link.server.Player(); }

  std::shared_ptr<Venue> venue;
  sim::VirtualPlatform& world;
  standin::InProcessServer& link;
  model::request::RequestLogin login = GuestLogin("the guest's token");
  std::string playerID;
  std::deque<std::string> inbox;
  std::optional<platform::SocketClient> socket;
};

}  // namespace tilehaven::test
