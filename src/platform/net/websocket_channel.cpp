/*
 * Carries text messages over plain or TLS WebSockets, with all network work on one thread. Calls
 * on a channel are posted to that thread, so connection state needs no lock, and the handlers and
 * alarm tasks run there too. A connection resolves, connects, does a TLS handshake if secure and
 * upgrades to WebSocket before it exchanges messages; those sent earlier wait in a queue. Pending
 * operations keep a connection alive while the channel's side points to it weakly, so a channel
 * can go away while its last messages are still leaving.
 */
#include "platform/net/websocket_channel.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <deque>
#include <thread>

#include "base/error.h"

namespace tilehaven::platform {
namespace {

namespace asio = boost::asio;
namespace ssl = asio::ssl;
namespace websocket = boost::beast::websocket;
using Tcp = asio::ip::tcp;
using ErrorCode = boost::system::error_code;

// How long a server gets to take our last messages and return the goodbye.
constexpr std::chrono::seconds GOODBYE_TIME{2};

// Everything that lives on the I/O thread is owned by an operation pending here, and so ends with the loop.
class Loop {
 public:
  explicit Loop(std::filesystem::path trustedRoots) : trustedRoots(std::move(trustedRoots)) {}

  asio::io_context& Io() { return io; }

  // Made on first use, since reading the system's authorities takes a while.
  ssl::context& Tls() {
    // The context is stored only once it is fully set up. If the roots cannot be loaded, the
    // exception leaves `tls` empty and the next secure Open tries again.
    if (tls) return *tls;
    ssl::context context(ssl::context::tls_client);
    SSL_CTX_set_min_proto_version(context.native_handle(), TLS1_2_VERSION);
    context.set_verify_mode(ssl::verify_peer);
    trustedRoots.empty() ? context.set_default_verify_paths() : context.load_verify_file(trustedRoots.string());
    return tls.emplace(std::move(context));
  }

 private:
  std::filesystem::path trustedRoots;
  std::optional<ssl::context> tls;
  // Declared last and so destroyed first: the pending operations it drops own TLS streams that
  // were made from `tls`.
  asio::io_context io;
};

// Hides the transport type, so that Line treats plain and TLS connections alike. Its methods run
// on the I/O thread.
class Connection {
 public:
  virtual ~Connection() = default;
  virtual void Start() = 0;
  virtual void Send(std::string message) = 0;
  virtual void Close() = 0;
};

template <typename Transport>
class WebSocket final : public Connection, public std::enable_shared_from_this<WebSocket<Transport>> {
 public:
  // `tls` is empty for a plain socket and holds the one context for a TLS stream. Nothing may
  // start here, because shared_from_this() works only once a shared_ptr owns the object; hence
  // Start.
  template <typename... Tls>
  WebSocket(NetAddress address, ChannelHandlers handlers, asio::io_context& io, Tls&... tls)
      : address(std::move(address)), handlers(std::move(handlers)), resolver(io), goodbye(io), stream(io, tls...) {
    stream.read_message_max(MAX_MESSAGE_BYTES);
    stream.auto_fragment(false);
    stream.text(true);
  }

  void Start() override {
    resolver.async_resolve(address.host, std::to_string(address.port), Then(&WebSocket::OnResolved));
  }

  void Send(std::string message) override {
    if (phase == Phase::Closing || phase == Phase::Ended) return;
    outbox.push_back(std::move(message));
    // The stream allows one write at a time. With the connection open, a first message makes the
    // size 1 and is written at once; a second makes it 2 and waits for OnWritten. Before that,
    // messages only pile up until OnOpen.
    if (phase == Phase::Open && outbox.size() == 1) WriteNext();
  }

  void Close() override {
    // Cleared first, so that the owner hears nothing more, not even from the End below.
    handlers = {};
    if (phase == Phase::Connecting) End({});
    if (phase != Phase::Open) return;
    phase = Phase::Closing;
    goodbye.expires_after(GOODBYE_TIME);
    goodbye.async_wait(Then(&WebSocket::OnFinished));
    // With messages still queued a write is already under way, and OnWritten sends the rest and
    // then the goodbye. Only an idle connection has to be set going here.
    if (outbox.empty()) WriteNext();
  }

 private:
  enum class Phase { Connecting, Open, Closing, Ended };

  // The completion of an operation: a failure ends the connection, a success goes on with the step.
  template <typename... Results>
  auto Then(void (WebSocket::*step)(Results...)) {
    // The captured pointer keeps the connection alive until the operation completes. Operations
    // that End cancelled still complete, with an error, and must find Phase::Ended so that they do
    // not end it twice.
    return [self = this->shared_from_this(), step](const ErrorCode& error, Results... results) {
      if (self->phase == Phase::Ended) return;
      if (error) return self->End(error);
      (self.get()->*step)(results...);
    };
  }

  Tcp::socket& Socket() { return boost::beast::get_lowest_layer(stream); }

  void OnResolved(const Tcp::resolver::results_type& endpoints) {
    asio::async_connect(Socket(), endpoints, Then(&WebSocket::OnConnected));
  }

  void OnConnected(const Tcp::endpoint&) {
    ErrorCode ignored;
    Socket().set_option(Tcp::no_delay(true), ignored);
    if constexpr (std::is_same_v<Transport, Tcp::socket>) {
      Upgrade();
    } else {
      Transport& tls = stream.next_layer();
      tls.set_verify_callback(ssl::host_name_verification(address.host));
      // Server name indication takes host names only, so the parser serves as a test: a numeric
      // address parses and sends none, a name fails to parse and is sent.
      ErrorCode notNumeric;
      asio::ip::make_address(address.host, notNumeric);
      if (notNumeric) SSL_set_tlsext_host_name(tls.native_handle(), address.host.c_str());
      tls.async_handshake(ssl::stream_base::client, [self = this->shared_from_this()](const ErrorCode& error) {
        if (self->phase == Phase::Ended) return;
        // The value is a packed OpenSSL code only in this category, so the category has to be
        // tested before the reason is extracted.
        if (error.category() == asio::error::get_ssl_category() &&
            ERR_GET_REASON(error.value()) == SSL_R_CERTIFICATE_VERIFY_FAILED) {
          return self->Distrust(error);
        }
        if (error) return self->End(error);
        self->Upgrade();
      });
    }
  }

  void Distrust(const ErrorCode& error) {
    // Copied because End clears the handlers. Dropping onClosed makes this the only report of the
    // failure; without an onUntrusted handler it goes out as an ordinary close.
    const auto onUntrusted = handlers.onUntrusted;
    if (!onUntrusted) return End(error);
    std::string reason = "it is not made out to " + address.host;
    if constexpr (!std::is_same_v<Transport, Tcp::socket>) {
      const long verdict = SSL_get_verify_result(stream.next_layer().native_handle());
      if (verdict != X509_V_OK) reason = X509_verify_cert_error_string(verdict);
    }
    handlers.onClosed = nullptr;
    End({});
    onUntrusted(reason);
  }

  void Upgrade() {
    stream.async_handshake(upgrade, address.Authority(), address.target,
                           [self = this->shared_from_this()](const ErrorCode& error) {
                             if (self->phase == Phase::Ended) return;
                             // The server answered in HTTP but refused the upgrade; its status,
                             // reason and body are then in `upgrade`.
                             if (error == websocket::error::upgrade_declined) return self->Decline();
                             if (error) return self->End(error);
                             self->OnOpen();
                           });
  }

  void Decline() {
    HttpRefusal refusal{static_cast<int>(upgrade.result_int()), std::string(upgrade.reason()), upgrade.body()};
    const auto onDeclined = handlers.onDeclined;
    handlers.onClosed = nullptr;
    End({});
    if (onDeclined) onDeclined(refusal);
  }

  void OnOpen() {
    phase = Phase::Open;
    ReadNext();
    WriteNext();
  }

  void ReadNext() { stream.async_read(inbox, Then(&WebSocket::OnRead)); }

  void OnRead(size_t size) {
    // Copied out before consume() gives up the bytes and the next read reuses the buffer. That
    // read is started before the handler runs, so an exception from the handler does not stop the
    // reading.
    const std::string message = boost::beast::buffers_to_string(inbox.data());
    inbox.consume(size);
    ReadNext();
    if (handlers.onMessage) handlers.onMessage(message);
  }

  void WriteNext() {
    if (!outbox.empty()) {
      stream.async_write(asio::buffer(outbox.front()), Then(&WebSocket::OnWritten));
    } else if (phase == Phase::Closing) {
      stream.async_close(websocket::close_code::normal, Then(&WebSocket::OnFinished));
    }
  }

  void OnWritten(size_t) {
    // Removed only now, since the write used the string's own memory.
    outbox.pop_front();
    WriteNext();
  }

  void OnFinished() { End({}); }

  void End(const ErrorCode& error) {
    // Set before anything is cancelled, so that completions still to come do nothing.
    phase = Phase::Ended;
    resolver.cancel();
    goodbye.cancel();
    ErrorCode ignored;
    Socket().close(ignored);

    // These are the ways in which the other side ends a connection, and they are reported with an
    // empty reason. Anything else, such as a refused connection, gives the error's text.
    const bool hungUp =
        error == websocket::error::closed || error == asio::error::eof || error == ssl::error::stream_truncated;
    // The handlers are emptied before the call, so onClosed runs at most once and whatever they
    // captured is released.
    if (const auto onClosed = std::exchange(handlers, {}).onClosed) onClosed(hungUp ? "" : error.message());
  }

  const NetAddress address;
  ChannelHandlers handlers;
  Phase phase = Phase::Connecting;
  Tcp::resolver resolver;
  asio::steady_timer goodbye;
  websocket::stream<Transport, false> stream;
  // Filled by the handshake, so it has to live as long as that operation.
  websocket::response_type upgrade;
  boost::beast::flat_buffer inbox;
  // A deque, because push_back leaves the front string where it is while it is being written.
  std::deque<std::string> outbox;  // The first one is being written.
};

// A channel's half on the I/O thread.
class Line {
 public:
  void Open(Loop& loop, const NetAddress& address, const ChannelHandlers& handlers) {
    Close();
    std::shared_ptr<Connection> fresh;
    try {
      if (address.secure) {
        fresh = std::make_shared<WebSocket<ssl::stream<Tcp::socket>>>(address, handlers, loop.Io(), loop.Tls());
      } else {
        fresh = std::make_shared<WebSocket<Tcp::socket>>(address, handlers, loop.Io());
      }
    } catch (const boost::system::system_error& failure) {
      return handlers.onClosed(failure.what());
    }
    // Only `fresh` owns the connection until Start hands a share to its first operation.
    connection = fresh;
    fresh->Start();
  }

  void Send(std::string message) {
    if (const auto current = connection.lock()) current->Send(std::move(message));
  }

  void Close() {
    if (const auto current = std::exchange(connection, {}).lock()) current->Close();
  }

  void SetAlarm(Loop& loop, std::chrono::milliseconds delay, std::function<void()> task) {
    if (const auto waiting = alarm.lock()) waiting->cancel();
    const auto timer = std::make_shared<asio::steady_timer>(loop.Io(), delay);
    alarm = timer;
    // The handler owns its timer, so the weak `alarm` expires once the handler has run and been
    // destroyed.
    timer->async_wait([timer, task = std::move(task)](const ErrorCode& cancelled) {
      if (!cancelled) task();
    });
  }

 private:
  std::weak_ptr<Connection> connection;
  std::weak_ptr<asio::steady_timer> alarm;
};

class WebSocketChannel final : public MessageChannel {
 public:
  explicit WebSocketChannel(std::weak_ptr<Loop> loop) : loop(std::move(loop)) {}
  ~WebSocketChannel() override { Close(); }

  void Open(const NetAddress& address, ChannelHandlers handlers) override {
    Post([address, handlers = std::move(handlers)](Loop& loop, Line& line) { line.Open(loop, address, handlers); });
  }

  void Send(std::string message) override {
    Post([message = std::move(message)](Loop&, Line& line) mutable { line.Send(std::move(message)); });
  }

  void Close() override {
    Post([](Loop&, Line& line) { line.Close(); });
  }

  void SetAlarm(std::chrono::milliseconds delay, std::function<void()> task) override {
    Post([delay, task = std::move(task)](Loop& loop, Line& line) { line.SetAlarm(loop, delay, task); });
  }

 private:
  void Post(std::function<void(Loop&, Line&)> task) {
    const auto alive = loop.lock();
    if (!alive) return;
    // The task holds the loop weakly, as a strong pointer stored inside the loop's own queue would
    // keep it alive for ever. The lock succeeds when the task runs, because the factory keeps the
    // loop until its thread has ended. Sharing `line` lets the Close posted by the destructor run
    // after the channel is gone.
    asio::post(alive->Io(), [task = std::move(task), loop = loop, line = line] { task(*loop.lock(), *line); });
  }

  const std::weak_ptr<Loop> loop;
  const std::shared_ptr<Line> line = std::make_shared<Line>();
};

class WebSocketFactory final : public ChannelFactory {
 public:
  explicit WebSocketFactory(std::filesystem::path trustedRoots)
      : loop(std::make_shared<Loop>(std::move(trustedRoots))), thread([this] { Serve(); }) {}

  ~WebSocketFactory() override {
    // Pending operations are abandoned, not finished. The factory must not be destroyed on the I/O
    // thread, which cannot join itself.
    loop->Io().stop();
    thread.join();
  }

  std::unique_ptr<MessageChannel> CreateChannel() override { return std::make_unique<WebSocketChannel>(loop); }

 private:
  void Serve() {
    // Without this guard run() would return, and leave the loop stopped, as soon as no channel had
    // work.
    const auto keepRunning = asio::make_work_guard(loop->Io());
    while (!loop->Io().stopped()) Guard("socket thread", [this] { loop->Io().run(); });
  }

  const std::shared_ptr<Loop> loop;
  // Declared after `loop`, which Serve uses from its first moment.
  std::thread thread;
};

}  // namespace

std::shared_ptr<ChannelFactory> MakeWebSocketFactory(std::filesystem::path trustedRoots) {
  return std::make_shared<WebSocketFactory>(std::move(trustedRoots));
}

}  // namespace tilehaven::platform
