// An HTTP client whose server is a function, on the virtual clock. Like the real one it answers through the
// dispatcher, keeps each request's time-out and refuses a malformed address.
#pragma once

#include "platform/dispatcher.h"
#include "platform/net/http_client.h"
#include "sim/doubles/virtual_clock.h"

namespace tilehaven::sim {

struct HttpReply {
  // Implicit, so that a handler can simply return a response. Progress grows evenly over the delay.
  HttpReply(platform::HttpResponse response, TimeSpan delay = {}) : response(std::move(response)), delay(delay) {}
  // The server never answers.
  static HttpReply Silence() { return {}; }

  std::optional<platform::HttpResponse> response;
  TimeSpan delay;

 private:
  HttpReply() = default;
};

class ScriptedHttpClient final : public platform::HttpClient, public std::enable_shared_from_this<ScriptedHttpClient> {
 public:
  ScriptedHttpClient(std::shared_ptr<VirtualClock> clock, std::shared_ptr<platform::Dispatcher> dispatcher);

  // The server. It is called when the clock advances, never inside `Send`. Without one, no host can be reached.
  std::function<HttpReply(const platform::HttpRequest&)> handler;
  // The time that a request takes to reach the server.
  TimeSpan latency;
  // Everything that was sent, in order.
  std::vector<platform::HttpRequest> requests;

  using HttpClient::Send;
  std::shared_ptr<platform::HttpTransfer> Send(platform::HttpRequest request, platform::HttpCallback onDone) override;
  // No time passes; a reply that would come too late, or never, is a time-out.
  platform::HttpResponse SendAndWait(platform::HttpRequest request) override;

 private:
  using Transfer = std::shared_ptr<platform::HttpTransfer>;

  HttpReply Ask(const platform::HttpRequest& request) const;
  void Arrive(const platform::HttpRequest& request, const Transfer& transfer, TimeSpan travelled);
  void Deliver(TimeSpan delay, const Transfer& transfer, platform::HttpResponse response);

  std::shared_ptr<VirtualClock> clock;
  std::shared_ptr<platform::Dispatcher> dispatcher;
};

}  // namespace tilehaven::sim
