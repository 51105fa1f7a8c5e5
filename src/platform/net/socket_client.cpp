#include "platform/net/socket_client.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "base/error.h"
#include "base/format.h"
#include "base/log.h"
#include "base/run_state.h"
#include "platform/clock.h"
#include "platform/net/message_channel.h"
#include "platform/net/socket_frame.h"
#include "platform/random.h"

namespace tilehaven::platform {
namespace {

using std::chrono::milliseconds;
using Kind = SocketFrame::Kind;

constexpr milliseconds FIRST_RETRY{1000};
constexpr milliseconds LONGEST_RETRY{5000};

// The jitter keeps the players of a restarted server from all coming back in the same instant.
milliseconds RetryDelay(int failedAttempts, Random& jitter) {
  const milliseconds doubled = std::min(FIRST_RETRY * (1 << std::min(failedAttempts, 8)), LONGEST_RETRY);
  return std::min(std::chrono::round<milliseconds>(doubled * (0.5 + jitter.Double())), LONGEST_RETRY);
}

}  // namespace

// The protocol's state machine. Each step changes the state under the lock and leaves notices, which are given to
// the handlers after the lock is released.
class SocketClient::Session : public std::enable_shared_from_this<Session> {
 public:
  Session(const std::string& address, milliseconds connectTimeout, SocketHandlers handlers)
      : address(NetAddress::ParseSocket(address)), connectTimeout(connectTimeout), handlers(std::move(handlers)) {
    if (!this->address) return;
    const std::string& target = this->address->target;
    const size_t mark = target.find('?');
    nsp = target.substr(0, mark);
    if (mark != std::string::npos) query = target.substr(mark + 1);
  }

  void Connect() {
    const std::scoped_lock lock(mutex);
    if (phase == Phase::Idle) Attempt();
  }

  void Disconnect() {
    const std::scoped_lock lock(mutex);
    if (phase == Phase::Open) Send(Disconnection());
    Stop();
  }

  bool Emit(SocketFrame event) {
    std::unique_lock lock(mutex);
    if (phase != Phase::Open) return false;
    event.nsp = nsp;
    std::string message = event.Encode();
    const size_t limit = handshake->maxPayload;
    if (spoken == SocketProtocol::V4 && limit > 0 && message.size() > limit) {
      lock.unlock();
      log::Warning("Socket event {0} of {1} bytes not sent: the server takes at most {2}", event.name, message.size(),
                   limit);
      return false;
    }
    channel->Send(std::move(message));
    return true;
  }

  SocketState State() const {
    const std::scoped_lock lock(mutex);
    if (phase == Phase::Open) return SocketState::Open;
    return phase == Phase::Opening ? SocketState::Opening : SocketState::Closed;
  }

  std::string Id() const {
    const std::scoped_lock lock(mutex);
    return phase == Phase::Open ? handshake->text : std::string();
  }

 private:
  enum class Phase { Idle, Opening, Open, Resting };
  using Notices = std::vector<std::function<void()>>;

  SocketFrame Disconnection() const {
    SocketFrame frame = SocketFrame::Of(Kind::Disconnect);
    frame.nsp = nsp;
    return frame;
  }

  // Makes a step into something that the channel can call. It is skipped once its connection has been given up.
  template <typename Step>
  auto WhileCurrent(Step step) {
    return [weak = weak_from_this(), expected = connection, step](const auto&... arguments) {
      if (const auto self = weak.lock()) self->Run(expected, [&] { std::invoke(step, *self, arguments...); });
    };
  }

  void Run(uint64_t expected, const std::function<void()>& step) {
    std::unique_lock lock(mutex);
    if (connection != expected) return;
    step();
    expected = connection;
    for (const auto& notice : std::exchange(notices, {})) {
      if (connection != expected) return;
      lock.unlock();
      Guard("socket handler", notice);
      lock.lock();
    }
  }

  template <typename Handler, typename... Arguments>
  void Notify(const Handler& handler, Arguments... arguments) {
    if (handler) notices.push_back(std::bind_front(std::cref(handler), std::move(arguments)...));
  }

  // Only one thing is ever awaited: the connection, the next ping, its pong, the server's next word or the next
  // attempt.
  void After(milliseconds delay, void (Session::*step)()) {
    channel->SetAlarm(delay, WhileCurrent([step, expected = ++alarm](Session& self) {
                        if (self.alarm == expected) (self.*step)();
                      }));
  }

  void Send(const SocketFrame& frame) { channel->Send(frame.Encode()); }

  void Attempt() {
    if (address) {
      NetAddress target = *address;
      target.target = SocketTarget(SocketProtocol::V4, query);
      channel->Open(target, {WhileCurrent(&Session::OnMessage), WhileCurrent(&Session::OnClosed),
                             WhileCurrent(&Session::OnDeclined), WhileCurrent(&Session::OnUntrusted)});
      After(connectTimeout, &Session::OnConnectTimeout);
    } else {
      After(milliseconds(0), &Session::OnMalformedAddress);
    }
    phase = Phase::Opening;
  }

  void OnMalformedAddress() { Fail(MALFORMED_ADDRESS); }

  void OnConnectTimeout() {
    Notify(handlers.onConnectTimeout, connectTimeout);
    EndAttempt();
  }

  void OnClosed(const std::string& error) {
    if (phase == Phase::Open) return Lose(error.empty() ? "transport close" : "transport error");
    Fail(error.empty() ? "The server closed the connection" : error);
  }

  // A server error or a throttle may pass; anything else the server would say again.
  void OnDeclined(const HttpRefusal& refusal) {
    std::string detail = Format("HTTP {0} {1}", refusal.status, refusal.reason);
    if (const std::string reason = RefusalReason(refusal.body); !reason.empty()) detail += ": " + reason;
    if (refusal.status >= 500 || refusal.status == 408 || refusal.status == 429) return Fail(std::move(detail));
    const bool protocol = refusal.status < 300 || (refusal.status == 400 && RefusesTheProtocol(refusal.body));
    Refuse({protocol ? SocketRefusal::Kind::Protocol : SocketRefusal::Kind::Upgrade, std::move(detail)});
  }

  // No retry would make the certificate trusted.
  void OnUntrusted(const std::string& reason) { Refuse({SocketRefusal::Kind::Certificate, reason}); }

  void OnMessage(const std::string& message) {
    if (phase == Phase::Open && spoken == SocketProtocol::V4) After(ServerSilence(), &Session::OnServerSilent);
    // The binary parts of an event that is dropped.
    if (attachmentsDue > 0) return void(--attachmentsDue);
    auto frame = SocketFrame::Decode(message);
    if (frame && frame->kind == Kind::Close) return OnClosed({});
    if (frame && frame->kind == Kind::Ping) {
      Send(SocketFrame::Of(Kind::Pong, std::move(frame->text)));
      if (phase == Phase::Open && spoken == SocketProtocol::V4) {
        Notify(handlers.onPing);
        Notify(handlers.onPingLateness, PingLateness());
      }
      return;
    }
    if (phase == Phase::Opening) {
      if (frame) return OnOpeningFrame(std::move(*frame));
      return Refuse({SocketRefusal::Kind::Protocol, "Malformed handshake"});
    }
    if (frame) return OnFrame(std::move(*frame));
    notices.emplace_back([] { log::Warning("Malformed socket message ignored"); });
  }

  static bool IsPacket(Kind kind) {
    return kind == Kind::Connect || kind == Kind::Disconnect || kind == Kind::Event || kind == Kind::Ack ||
           kind == Kind::Error;
  }

  void OnOpeningFrame(SocketFrame frame) {
    if (IsPacket(frame.kind) && frame.nsp != nsp) return;
    if (frame.kind == Kind::Open && !handshake) {
      // Engine.IO 3 names no limit, and a server of socket.io 2 answers in 3 whatever it is asked.
      spoken = frame.maxPayload > 0 ? SocketProtocol::V4 : SocketProtocol::V3;
      handshake = std::move(frame);
      // The server's first ping is due an interval after its handshake.
      lastServerPing = Use<Clock>().SinceStart();
      if (spoken == SocketProtocol::V4) Send(SocketFrame::Connect(nsp));
      // Socket.io 2 connects the root namespace by itself, and hears the query of another one with its connect.
      if (spoken == SocketProtocol::V3 && nsp != SocketFrame::ROOT) Send(SocketFrame::Connect(nsp, query));
    } else if (frame.kind == Kind::Error) {
      Refuse({SocketRefusal::Kind::Namespace, frame.text.empty() ? "no reason given" : frame.text, nsp});
    } else if (frame.kind == Kind::Disconnect) {
      Fail("The server refused the connection");
    } else if (frame.kind == Kind::Connect && handshake) {
      phase = Phase::Open;
      if (spoken == SocketProtocol::V4) {
        After(ServerSilence(), &Session::OnServerSilent);
      } else {
        After(handshake->pingInterval, &Session::Ping);
      }
      if (std::exchange(attempts, 0) > 0) Notify(handlers.onReconnect);
      Notify(handlers.onConnect);
    }
  }

  void OnFrame(SocketFrame frame) {
    if (IsPacket(frame.kind) && frame.nsp != nsp) return;
    if (frame.kind == Kind::Event) {
      if (frame.ackId) Send(SocketFrame::Ack(nsp, *frame.ackId));
      attachmentsDue = frame.attachments;
      if (!frame.oneText) {
        notices.emplace_back([name = std::move(frame.name)] {
          log::Warning("Socket event {0} dropped: it does not carry one text", name);
        });
        return;
      }
      Notify(handlers.onEvent, std::move(frame.name), std::move(frame.text));
    } else if (frame.kind == Kind::Pong && std::exchange(awaitingPong, false)) {
      After(handshake->pingInterval, &Session::Ping);
      Notify(handlers.onPong);
    } else if (frame.kind == Kind::Disconnect) {
      Stop();
      Notify(handlers.onDisconnect, std::string(SERVER_DISCONNECT));
    }
  }

  // Of a ping that has just come. A link that holds what the server sends holds its pings with it; one that runs
  // on time brings each an interval after the last.
  milliseconds PingLateness() {
    const TimeSpan now = Use<Clock>().SinceStart();
    const TimeSpan since = now - std::exchange(lastServerPing, now);
    const auto late = milliseconds(static_cast<int64_t>(since.TotalMilliseconds())) - handshake->pingInterval;
    return std::max(late, milliseconds(0));
  }

  // In Engine.IO 4 the server pings, and one that says nothing for this long has gone.
  milliseconds ServerSilence() const { return handshake->pingInterval + handshake->pingTimeout; }

  void OnServerSilent() { Lose("ping timeout"); }

  void Ping() {
    Send(SocketFrame::Of(Kind::Ping));
    awaitingPong = true;
    After(handshake->pingTimeout, &Session::OnPongMissed);
    Notify(handlers.onPing);
  }

  void OnPongMissed() { Lose("ping timeout"); }

  void Fail(std::string error) {
    Notify(handlers.onConnectError, std::move(error));
    EndAttempt();
  }

  // Also while reconnecting: the server would only say it again.
  void Refuse(SocketRefusal refusal) {
    if (handlers.onRefused) {
      Notify(handlers.onRefused, std::move(refusal));
    } else {
      Notify(handlers.onConnectError, refusal.Describe());
    }
    Stop();
  }

  void EndAttempt() { attempts > 0 ? Rest() : Stop(); }

  void Lose(std::string reason) {
    Notify(handlers.onDisconnect, std::move(reason));
    Rest();
  }

  void Rest() {
    HangUp(Phase::Resting);
    After(RetryDelay(attempts, jitter), &Session::Retry);
  }

  void Retry() {
    Notify(handlers.onReconnectAttempt, ++attempts);
    // A step of its own, so that the handler can call the attempt off.
    notices.emplace_back(WhileCurrent(&Session::Attempt));
  }

  void Stop() {
    HangUp(Phase::Idle);
    attempts = 0;
  }

  void HangUp(Phase next) {
    channel->Close();
    ++connection;
    phase = next;
    handshake.reset();
    awaitingPong = false;
    attachmentsDue = 0;
  }

  std::optional<NetAddress> address;
  std::string nsp{SocketFrame::ROOT};
  std::string query;
  const milliseconds connectTimeout;
  const SocketHandlers handlers;
  const std::unique_ptr<MessageChannel> channel = Use<ChannelFactory>().CreateChannel();

  mutable std::mutex mutex;
  SeededRandom jitter{Use<Random>().Bits()};
  Phase phase = Phase::Idle;
  uint64_t connection = 0;  // Counts the connections given up, so that their late calls are recognised.
  uint64_t alarm = 0;
  int attempts = 0;  // Since the connection was lost.
  std::optional<SocketFrame> handshake;
  SocketProtocol spoken = SocketProtocol::V4;
  bool awaitingPong = false;
  TimeSpan lastServerPing;
  int attachmentsDue = 0;
  Notices notices;
};

std::string SocketRefusal::Describe() const {
  switch (kind) {
    case Kind::Upgrade:
      return "the server declined the upgrade with " + detail;
    case Kind::Protocol:
      return "the server does not speak socket.io as this client does (" + detail + ")";
    case Kind::Namespace:
      return Format("the server refused the namespace {0}: {1}", nsp, detail);
    case Kind::Certificate:
      return "the server's certificate was refused: " + detail;
  }
  return detail;
}

std::string_view SocketStateName(SocketState state) {
  if (state == SocketState::Open) return "OPEN";
  return state == SocketState::Opening ? "OPENING" : "CLOSED";
}

SocketClient::SocketClient(const std::string& address, milliseconds connectTimeout, SocketHandlers handlers)
    : session(std::make_shared<Session>(address, connectTimeout, std::move(handlers))) {}

SocketClient::~SocketClient() { Disconnect(); }

void SocketClient::Connect() { session->Connect(); }

void SocketClient::Disconnect() { session->Disconnect(); }

bool SocketClient::Emit(std::string name, std::string text) {
  return session->Emit(SocketFrame::Event(std::move(name), std::move(text)));
}

SocketState SocketClient::State() const { return session->State(); }

std::string SocketClient::Id() const { return session->Id(); }

}  // namespace tilehaven::platform
