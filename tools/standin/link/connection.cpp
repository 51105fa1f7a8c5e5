#include "standin/link/connection.h"

#include <utility>

#include "platform/net/socket_frame.h"
#include "standin/link/wire.h"

namespace tilehaven::standin {
namespace {

using platform::SocketFrame;
using Kind = SocketFrame::Kind;

constexpr std::chrono::seconds PING_INTERVAL{5};
constexpr std::chrono::seconds PING_TIMEOUT{10};

}  // namespace

Connection::Connection(Server& server, std::function<void(std::string)> send)
    : server(server), send(std::move(send)), id(server.house->NewId()) {
  this->send(SocketFrame::Open(id, PING_INTERVAL, PING_TIMEOUT).Encode());
  this->send(SocketFrame::Of(Kind::Connect).Encode());
}

bool Connection::Receive(const std::string& message) {
  const SocketFrame frame = SocketFrame::Decode(message).value_or(SocketFrame());
  if (frame.kind == Kind::Ping) send(SocketFrame::Of(Kind::Pong, frame.text).Encode());
  if (frame.kind == Kind::Event) Serve(frame.name, frame.text);
  return frame.kind != Kind::Close && frame.kind != Kind::Disconnect;
}

void Connection::Serve(const std::string& event, const std::string& text) {
  const std::optional<Incoming> incoming = DecodeRequest(text);
  if (!incoming) return;
  const model::RequestMessage& request = *incoming->request;
  const bool genuine = incoming->packet->IsSignatureValid(id);

  if (event == "requestLogin") {
    const auto reply = genuine ? server->AnswerLogin(request, true, account) : server->Unauthorized(request);
    if (reply->IsResponseSuccess()) {
      account->push = {this, [this](const model::ResponseMessage& pushed) { Emit("responseMessage", pushed); }};
    }
    Emit("responseLogin", *reply);
  } else if (genuine && event == "requestServerStatus") {
    Emit("responseMessage", *server->AnswerStatus(request));
  } else if (!genuine || !account) {
    Emit("responseMessage", *server->Unauthorized(request));
  } else if (std::exchange(lastRequestID, request.requestID) != request.requestID) {
    if (const auto reply = server->AnswerMessage(account, request)) Emit("responseMessage", *reply);
  }
}

void Connection::Emit(std::string event, const model::ResponseMessage& response) {
  send(SocketFrame::Event(std::move(event), EncodeResponse(response)).Encode());
}

}  // namespace tilehaven::standin
