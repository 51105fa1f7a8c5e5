#include "standin/link/listener.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <csignal>
#include <deque>

#include "base/run_state.h"
#include "base/text.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/timer.h"
#include "standin/link/connection.h"

namespace tilehaven::standin {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using Tcp = asio::ip::tcp;
using ErrorCode = boost::system::error_code;
using HttpRequest = http::request<http::string_body>;

// Fires on the server's one thread.
class LoopTimer final : public platform::Timer {
 public:
  explicit LoopTimer(asio::any_io_executor loop) : loop(std::move(loop)) {}

  platform::TimerId Start(TimeSpan delay, std::function<void()> callback) override {
    // Ids start at 1.
    const platform::TimerId id{++lastId};
    // A tick counts as 100 ns here: 40,000,000 ticks become 4,000,000 microseconds.
    auto& timer = waiting.try_emplace(id, loop, std::chrono::microseconds(delay.Ticks() / 10)).first->second;
    // The error code can be ignored: a stopped timer's handler still runs, but finds its id gone
    // and does not call back. The entry is erased before the callback, which may therefore start
    // new timers freely.
    timer.async_wait([this, id, callback = std::move(callback)](ErrorCode) {
      if (Stop(id)) callback();
    });
    return id;
  }
  // Erasing destroys the asio timer, which cancels its wait. False for a timer that has fired or
  // was stopped before.
  bool Stop(platform::TimerId id) override { return waiting.erase(id) > 0; }

 private:
  asio::any_io_executor loop;
  std::map<platform::TimerId, asio::steady_timer> waiting;
  uint64_t lastId = 0;
};

// Like the HTTP session below, it lives for as long as one of its operations is pending.
class SocketSession : public std::enable_shared_from_this<SocketSession> {
 public:
  explicit SocketSession(Tcp::socket socket) : stream(std::move(socket)) {}

  // The session must already be held by a shared_ptr, as shared_from_this() needs one.
  void Accept(const HttpRequest& upgrade, Handle<Server> server, platform::SocketProtocol protocol,
              const std::string& salt) {
    stream.async_accept(upgrade, [this, self = shared_from_this(), server, protocol, salt](ErrorCode error) {
      if (error) return;
      // Made only after the handshake, since the constructor sends at once. Those first messages
      // arrive in Send() while `connection` is still empty, so Send() must not use it.
      connection.emplace(*server, protocol, salt,
                         [this](std::string message, const platform::SocketFrame&) { Send(std::move(message)); });
      Read();
    });
  }

 private:
  void Read() {
    // async_read appends to the buffer, so the last message has to go first.
    buffer.clear();
    stream.async_read(buffer, [this, self = shared_from_this()](ErrorCode error, size_t) {
      // After a goodbye or an error no new read starts, and the session ends with its last pending
      // write.
      if (!error && connection->Receive(boost::beast::buffers_to_string(buffer.data()))) Read();
    });
  }

  void Send(std::string message) {
    // A stream allows one write at a time. The message being written stays at the front until it
    // is done, so a size of 1 means that nothing was under way. A deque's push_back leaves the
    // front string in place, which the running write relies on.
    outbox.push_back(std::move(message));
    if (outbox.size() == 1) Write();
  }

  void Write() {
    stream.async_write(asio::buffer(outbox.front()), [this, self = shared_from_this()](ErrorCode error, size_t) {
      // The message stays queued, so later calls of Send() start no write on the broken stream.
      if (error) return;
      outbox.pop_front();
      if (!outbox.empty()) Write();
    });
  }

  websocket::stream<Tcp::socket> stream;
  boost::beast::flat_buffer buffer;
  std::deque<std::string> outbox;
  std::optional<Connection> connection;
};

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(Tcp::socket socket, Handle<Server> server, std::string salt)
      : socket(std::move(socket)), server(std::move(server)), salt(std::move(salt)) {}

  void Read() {
    // Clears the fields of the request before. The buffer is kept, as it may already hold the
    // start of the next one.
    request = {};
    http::async_read(socket, buffer, request, [self = shared_from_this()](ErrorCode error, size_t) {
      if (!error) self->Serve();
    });
  }

 private:
  void Serve() {
    const std::string target(request.target());
    // "/socket.io/?EIO=4" gives "/socket.io/"; without a '?' the whole target is the path. The
    // version is read from the full target.
    const std::string path = target.substr(0, target.find('?'));
    std::string_view contentType = "text/plain";
    HttpAnswer answer;
    if (websocket::is_upgrade(request) && path == "/socket.io/") {
      if (const auto protocol = Connection::ProtocolOf(target)) {
        // The socket moves on, and with no operation pending this session ends.
        return std::make_shared<SocketSession>(std::move(socket))->Accept(request, server, *protocol, salt);
      }
      // As a socket.io server does, before the upgrade.
      answer = {Connection::UNSUPPORTED.status, Connection::UNSUPPORTED.body};
      contentType = "application/json";
    } else {
      answer = server->ServeHttp(path, request.method() == http::verb::post, request.body());
    }
    response = {static_cast<http::status>(answer.status), request.version()};
    response.set(http::field::content_type, contentType);
    response.keep_alive(request.keep_alive());
    if (request.method() != http::verb::head) response.body() = answer.body;
    // Sets the length from the body, so it comes after the body is in place. The response is a
    // member because it must outlive the write.
    response.prepare_payload();
    http::async_write(socket, response, [self = shared_from_this()](ErrorCode error, size_t) {
      if (!error && self->response.keep_alive()) self->Read();
    });
  }

  Tcp::socket socket;
  Handle<Server> server;
  const std::string salt;
  boost::beast::flat_buffer buffer;
  HttpRequest request;
  http::response<http::string_body> response;
};

class Port {
 public:
  // Throws when the port is taken. For number 0 the system picks one, which Number() reports.
  Port(asio::io_context& io, uint16_t number, Server& server, std::string salt)
      : acceptor(io, {asio::ip::address_v4::loopback(), number}), server(server), salt(std::move(salt)) {
    Accept();
  }

  uint16_t Number() const { return acceptor.local_endpoint().port(); }

 private:
  void Accept() {
    acceptor.async_accept([this](ErrorCode error, Tcp::socket socket) {
      // Small messages leave at once instead of waiting to be joined. A failure here lands in the
      // same `error` and drops the socket.
      if (!error) socket.set_option(Tcp::no_delay(true), error);
      if (!error) std::make_shared<HttpSession>(std::move(socket), server, salt)->Read();
      // Goes on accepting after a failed connection too. The handler holds a bare `this`, so a
      // Port must outlive the running of its loop.
      Accept();
    });
  }

  Tcp::acceptor acceptor;
  Handle<Server> server;
  const std::string salt;
};

// The timers must go before their loop does.
struct Services {
  Services(asio::io_context& io, uint64_t seed) {
    Provide<platform::Clock>(std::make_shared<platform::SystemClock>());
    Provide<platform::Random>(std::make_shared<platform::SeededRandom>(seed));
    Provide<platform::Timer>(std::make_shared<LoopTimer>(io.get_executor()));
  }
  ~Services() { ResetRunState(); }
};

}  // namespace

void Listen(const ServerOptions& options, Ports ports, const std::function<void(Ports)>& onReady) {
  // Declared first so that it is destroyed last: the ports, the server and the timers all go while
  // their loop still exists.
  asio::io_context io;
  const Services services(io, options.seed);
  Server server(options);
  // Mixed into every connection id, so that this run hands out none that an earlier one did, whatever the seed.
  const std::string salt = Replace(platform::SystemRandom().Guid(), "-", "");
  Port httpPort(io, ports.http, server, salt);
  Port socketPort(io, ports.socket, server, salt);
  asio::signal_set signals(io, SIGINT, SIGTERM);
  signals.async_wait([&](ErrorCode, int) { io.stop(); });
  // Both ports are bound by now, so a client may connect as soon as it hears the numbers. An
  // exception from a handler ends run() without stopping `io`, so the loop below enters it again
  // until a signal does.
  onReady({httpPort.Number(), socketPort.Number()});
  while (!io.stopped()) Guard("the stand-in", [&] { io.run(); });
}

}  // namespace tilehaven::standin
