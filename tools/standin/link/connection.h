// The server's side of one socket.io connection, on anything that carries whole messages. It speaks socket.io 2 on
// Engine.IO 3 or socket.io 4 on Engine.IO 4, as the client asks, and serves the root namespace only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/message_channel.h"
#include "platform/net/socket_frame.h"
#include "standin/link/wire.h"
#include "standin/server.h"

namespace tilehaven::standin {

class Connection final : public Tracked {
 public:
  // What an upgrade of another version than 3 or 4 is answered with.
  static const platform::HttpRefusal UNSUPPORTED;

  // The version that the upgrade's target asks for, when it is one that the stand-in speaks.
  static std::optional<platform::SocketProtocol> ProtocolOf(std::string_view target);

  // Greets the client at once, and in Engine.IO 4 pings it. The salt, hexadecimal digits, is mixed into the id drawn
  // from the seed, so that a run with a salt of its own repeats no id of another. The responses go out packed so.
  // `send` is given each message with the frame that it holds.
  using Sender = std::function<void(std::string message, platform::SocketFrame frame)>;
  Connection(Server& server, platform::SocketProtocol protocol, const std::string& salt, Sender send,
             Packing packing = Packing::Standard);

  // False once the client has said goodbye.
  bool Receive(const std::string& message);

 private:
  void Join(const platform::SocketFrame& connect);
  void Ping();
  void Serve(const std::string& event, const std::string& text);
  void Emit(std::string event, const Shared<const model::ResponseMessage>& response);
  void Send(platform::SocketFrame frame);

  Handle<Server> server;
  const platform::SocketProtocol protocol;
  Sender send;
  const Packing packing;
  // The Engine.IO connection's, which signs the client's requests.
  const std::string id;
  bool joined = false;  // The root namespace.
  Shared<Account> account;
  std::string lastRequestID;
};

}  // namespace tilehaven::standin
