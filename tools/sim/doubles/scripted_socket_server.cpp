/*
 * Follows one connection at a time through callbacks: the network calls Accept, the accepted end
 * calls Receive, and every answer leaves through Send.
 */
#include "sim/doubles/scripted_socket_server.h"

namespace tilehaven::sim {

using platform::SocketFrame;
using Kind = SocketFrame::Kind;

// The network must be owned by a shared pointer. Its callback holds this object's address, so the
// destructor has to clear it.
ScriptedSocketServer::ScriptedSocketServer(VirtualNetwork& network) : network(network.weak_from_this()) {
  network.onAccept = [this](const std::shared_ptr<ServerEnd>& fresh) { Accept(fresh); };
}

ScriptedSocketServer::~ScriptedSocketServer() {
  Drop();
  if (const auto alive = network.lock()) alive->onAccept = nullptr;
}

std::string ScriptedSocketServer::Id() const { return "socket-" + std::to_string(connections); }

void ScriptedSocketServer::Emit(std::string name, std::string text) {
  Send(SocketFrame::Event(std::move(name), std::move(text)));
}

void ScriptedSocketServer::Kick() { Send(SocketFrame::Of(Kind::Disconnect)); }

void ScriptedSocketServer::Drop() {
  if (end) end->Close();
}

void ScriptedSocketServer::Accept(const std::shared_ptr<ServerEnd>& fresh) {
  // Counted before the refusal, so after one refused attempt the next connection is "socket-2". A
  // refusal leaves the current connection alone.
  ++connections;
  if (refusing) return fresh->Close("Connection refused");
  Drop();
  end = fresh;
  end->onMessage = [this](const std::string& message) { Receive(message); };
  if (silent) return;
  // The handshake has to go out before the namespace is accepted or refused.
  Send(SocketFrame::Open(Id(), pingInterval, pingTimeout));
  Send(refusal.empty() ? SocketFrame::Of(Kind::Connect) : SocketFrame::Error("/", refusal));
}

void ScriptedSocketServer::Receive(const std::string& message) {
  // A message that cannot be decoded throws here.
  const SocketFrame frame = SocketFrame::Decode(message).value();
  if (frame.kind == Kind::Ping && !silent) Send(SocketFrame::Of(Kind::Pong));
  if (frame.kind != Kind::Event) return;
  events.push_back(frame);
  if (const auto handler = onEvent) handler(frame.name, frame.text);
}

// Does nothing before the first connection.
void ScriptedSocketServer::Send(const SocketFrame& frame) {
  if (end) end->Send(frame.Encode());
}

}  // namespace tilehaven::sim
