/*
 * Speaks the server's half of one socket.io connection. Construction greets the client; after that
 * each message goes through Receive(), which answers pings, joins the root namespace and hands
 * events to Serve(). Serve() checks the signature against this connection's id, asks the server
 * for a reply and emits it, and a successful login also routes the account's pushes here. Whatever
 * goes out leaves through Send().
 */
#include "standin/link/connection.h"

#include <utility>

#include "base/run_state_fwd.h"
#include "base/text.h"
#include "platform/timer.h"
#include "standin/house.h"
#include "standin/link/wire.h"

namespace tilehaven::standin {
namespace {

using platform::SocketFrame;
using platform::SocketProtocol;
using Kind = SocketFrame::Kind;

constexpr std::chrono::seconds PING_INTERVAL{5};
constexpr std::chrono::seconds PING_TIMEOUT{10};
// What a socket.io 4 server takes by default.
constexpr size_t MAX_PAYLOAD = 1'000'000;

// Takes a hexadecimal digit of either case and checks nothing: 'B' | 0x20 is 'b', which gives 11.
int HexValue(char digit) { return digit <= '9' ? digit - '0' : (digit | 0x20) - 'a' + 10; }

// Still drawn from the seed, so that a seed deals the walls and moves the bots as it always has, and repeats a run.
std::string NewConnectionId(House& house, const std::string& salt) {
  // Digit by digit exclusive or: 'a' (10) with salt '6' gives 12, so 'c'. Digits past the shorter
  // of the two stay as drawn, so an empty salt changes nothing.
  constexpr std::string_view HEX = "0123456789abcdef";
  std::string id = house.NewId();
  for (size_t i = 0; i < std::min(id.size(), salt.size()); ++i) id[i] = HEX[HexValue(id[i]) ^ (HexValue(salt[i]) & 15)];
  return id;
}

}  // namespace

const platform::HttpRefusal Connection::UNSUPPORTED{400, "Bad Request",
                                                    R"({"code":5,"message":"Unsupported protocol version"})"};

std::optional<SocketProtocol> Connection::ProtocolOf(std::string_view target) {
  const std::optional<int> version = platform::RequestedProtocol(target);
  if (version == 3) return SocketProtocol::V3;
  if (version == 4) return SocketProtocol::V4;
  return std::nullopt;
}

// `send` already runs in here, before the owner has a finished Connection, so it must not reach
// back into this object.
Connection::Connection(Server& server, SocketProtocol protocol, const std::string& salt, Sender send, Packing packing)
    : server(server),
      protocol(protocol),
      send(std::move(send)),
      packing(packing),
      id(NewConnectionId(*server.house, salt)) {
  const bool four = protocol == SocketProtocol::V4;
  Send(SocketFrame::Open(id, PING_INTERVAL, PING_TIMEOUT, four ? MAX_PAYLOAD : 0));
  if (four) {
    Ping();
    return;
  }
  // Socket.io 2 connects every client to the root namespace by itself.
  joined = true;
  Send(SocketFrame::Of(Kind::Connect));
}

// Each ping starts the timer for the next, 5 * 1000 = 5000 ms later, so one is pending at a time.
void Connection::Ping() {
  const auto delay = TimeSpan::FromMilliseconds(static_cast<double>(PING_INTERVAL.count()) * 1000);
  Use<platform::Timer>().Start(delay, Callback<>(this, [this] {
                                 Send(SocketFrame::Of(Kind::Ping));
                                 Ping();
                               }));
}

bool Connection::Receive(const std::string& message) {
  const SocketFrame frame = SocketFrame::Decode(message).value_or(SocketFrame());
  if (frame.kind == Kind::Ping) Send(SocketFrame::Of(Kind::Pong, frame.text));
  if (frame.kind == Kind::Connect) Join(frame);
  if (frame.kind == Kind::Event && frame.nsp == SocketFrame::ROOT && joined && frame.oneText) {
    Serve(frame.name, frame.text);
  }
  // A disconnect from another namespace leaves the connection open.
  return frame.kind != Kind::Close && !(frame.kind == Kind::Disconnect && frame.nsp == SocketFrame::ROOT);
}

void Connection::Join(const SocketFrame& connect) {
  if (connect.nsp != SocketFrame::ROOT) return Send(SocketFrame::Error(connect.nsp, "Invalid namespace"));
  // In V4 a second connect finds `joined` set and gets no answer. The reply below swaps the halves
  // of the id, which must have at least 16 characters.
  if (protocol == SocketProtocol::V3 || std::exchange(joined, true)) return;
  // The namespace's own id, which signs nothing.
  Send(SocketFrame::Connect(connect.nsp, {}, id.substr(16) + id.substr(0, 16)));
}

void Connection::Serve(const std::string& event, const std::string& text) {
  const std::optional<Incoming> incoming = server->requests.Read(text);
  // A text that cannot be read as a request gets no answer at all.
  if (!incoming) return;
  const model::RequestMessage& request = *incoming->request;
  const bool genuine = incoming->packet->IsSignatureValid(id);

  if (event == "requestLogin") {
    const auto reply = genuine ? server->AnswerLogin(request, true, account, packing) : server->Unauthorized(request);
    if (reply->IsResponseSuccess()) {
      // Needs `account` filled in by AnswerLogin(). This replaces the push that the account held
      // before.
      account->push = {this, [this](const auto& pushed) { Emit("responseMessage", pushed); }};
    }
    Emit("responseLogin", reply);
  } else if (genuine && event == "requestServerStatus") {
    Emit("responseMessage", server->AnswerStatus(request));
  } else if (!genuine || !account) {
    Emit("responseMessage", server->Unauthorized(request));
  } else if (std::exchange(lastRequestID, request.requestID) != request.requestID) {
    // Only the last id is remembered: of A, A, B, A the second is skipped and the fourth is
    // served. Logins and status requests do not touch it.
    if (const auto reply = server->AnswerMessage(account, request)) Emit("responseMessage", reply);
  }
}

void Connection::Emit(std::string event, const Shared<const model::ResponseMessage>& response) {
  Send(SocketFrame::Event(std::move(event), server->packer.Pack(response, packing)));
}

void Connection::Send(SocketFrame frame) {
  // Encoded in a statement of its own, because the next one moves the frame away.
  std::string message = frame.Encode(protocol);
  send(std::move(message), std::move(frame));
}

}  // namespace tilehaven::standin
