// The stand-in behind a virtual platform's HTTP client and message channels, whatever the address, with a link that
// can be made to fail: by a hook at a chosen message, or by chance from the seed.
//
//   sim::VirtualPlatform world;
//   standin::InProcessServer link(world);
//   link.server.Setup().newPlayer->playerChips = 0;
//   link.onMessage = [](const standin::Message& message) {
//     const auto step = message.Peek<model::response::ResponseMatchAction>();
//     return step && step->responseSequence == 5 ? standin::Fate::Cut : standin::Fate::Deliver;
//   };
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/net/socket_frame.h"
#include "standin/server.h"

namespace tilehaven::platform {
struct HttpRequest;
}

namespace tilehaven::sim {
struct HttpReply;
class ScriptedHttpClient;
class ServerEnd;
class VirtualNetwork;
class VirtualPlatform;
}  // namespace tilehaven::sim

namespace tilehaven::standin {

// A request or a response on its way.
class Message {
 public:
  // The record as the server read or wrote it: only read it. Empty for a message of another class.
  template <class T>
  Shared<const T> Peek() const {
    return record.As<const T>();
  }
  // A record that `onMessage` may change, and then answer `Alter`: a request as the server reads it, a response as the
  // client reads it, read once it is first asked for. Empty for a message of another class.
  template <class T>
  Shared<T> As() const {
    return Peek<T>() ? Own().As<T>() : nullptr;
  }

  Shared<const model::Model> record;
  bool toClient = false;
  bool overSocket = false;

 private:
  friend class InProcessServer;

  Shared<model::Model> Own() const;

  mutable Shared<model::Model> own;
  // Of a response that has no record of its own yet.
  std::shared_ptr<const std::string> json;
};

enum class Fate {
  Deliver,
  Drop,
  Repeat,
  Delay,  // What follows it on a socket waits too.
  Corrupt,
  Alter,         // A response arrives as `onMessage` has changed its record.
  Cut,           // The connection breaks, and the message is lost with it.
  Refuse,        // A request fails with "ERR_LOCK_FAILED"; a response just arrives.
  Maintenance,   // It begins now, and lasts for `Faults::duration`.
  Unauthorized,  // An HTTP request is answered "ERR_UNAUTHORIZED" unread, as for a session that the server has lost.
};

// The chance of each fate, for each message.
struct Faults {
  double drop = 0;
  double repeat = 0;
  double delay = 0;
  double corrupt = 0;
  double cut = 0;
  double refuse = 0;
  double maintenance = 0;
  // Of a delay and of a maintenance.
  TimeSpan duration = TimeSpan::FromSeconds(4);
};

class InProcessServer final : public Tracked {
 public:
  explicit InProcessServer(sim::VirtualPlatform& world, const ServerOptions& options = {});
  ~InProcessServer();

  // Breaks every socket connection, as a lost network does.
  void Cut();
  // Sends every socket client away, which it takes as final.
  void Kick();
  int OpenConnections() const;
  // The fates other than `Deliver` so far, and `Clock::SinceStart()` at the last of them.
  int FaultCount() const { return faultCount; }
  TimeSpan LastFault() const { return lastFault; }

  Server server;
  // Hears every message before it travels. Where it answers `Deliver`, `faults` decides.
  std::function<Fate(const Message&)> onMessage;
  Faults faults;
  // While it is clear, HTTP requests and new connections are refused.
  bool reachable = true;

 private:
  struct Line;

  sim::HttpReply ServeHttp(const platform::HttpRequest& request);
  void Accept(const std::shared_ptr<sim::ServerEnd>& end);
  // A message that the server sends comes with its frame, which need not be read again.
  void Carry(const std::shared_ptr<Line>& line, std::string message, bool toClient,
             std::optional<platform::SocketFrame> frame = std::nullopt);
  void Arrive(Line& line, const std::string& message, bool toClient, Fate fate);
  Fate Decide(std::string& packet, bool toClient, bool overSocket);
  Fate DrawFate();
  // Runs the server's part of a request that has met this fate.
  void Serve(Fate fate, const std::function<void()>& serve);
  void Corrupt(std::string& packet);
  Shared<model::ResponseMessage> Unauthorized(std::string_view packet);

  std::weak_ptr<sim::ScriptedHttpClient> http;
  std::weak_ptr<sim::VirtualNetwork> network;
  platform::SeededRandom random;
  std::vector<std::weak_ptr<sim::ServerEnd>> ends;
  int faultCount = 0;
  TimeSpan lastFault;
};

}  // namespace tilehaven::standin
