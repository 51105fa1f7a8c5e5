// A socket.io server for tests of one client. While it exists it takes the connections of a `VirtualNetwork`, gives
// them the ids "socket-1", "socket-2" and so on, answers pings and records events. It serves the newest connection.
#pragma once

#include "platform/net/socket_frame.h"
#include "sim/doubles/virtual_network.h"

namespace tilehaven::sim {

class ScriptedSocketServer {
 public:
  explicit ScriptedSocketServer(VirtualNetwork& network);
  // Drops the connection, as a killed server would.
  ~ScriptedSocketServer();
  ScriptedSocketServer(const ScriptedSocketServer&) = delete;
  ScriptedSocketServer& operator=(const ScriptedSocketServer&) = delete;

  // How it behaves.
  std::chrono::milliseconds pingInterval{25'000};
  std::chrono::milliseconds pingTimeout{5'000};
  bool refusing = false;
  bool silent = false;  // Takes connections and events, but sends neither a handshake nor a pong.
  std::string refusal;  // When it is set, a handshake is followed by this refusal of the namespace.
  std::function<void(const std::string& name, const std::string& text)> onEvent;

  // What it has seen.
  int connections = 0;  // Refused ones too.
  std::vector<platform::SocketFrame> events;

  bool IsConnected() const { return end && end->IsOpen(); }
  std::string Id() const;

  void Emit(std::string name, std::string text);
  // Ends the connection for good: the client hears "io server disconnect".
  void Kick();
  // Breaks the connection: the client hears "transport close" and reconnects.
  void Drop();

 private:
  void Accept(const std::shared_ptr<ServerEnd>& fresh);
  void Receive(const std::string& message);
  void Send(const platform::SocketFrame& frame);

  std::weak_ptr<VirtualNetwork> network;
  std::shared_ptr<ServerEnd> end;
};

}  // namespace tilehaven::sim
