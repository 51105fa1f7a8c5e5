/*
 * Plays a request as timers on the virtual clock: Send starts the journey, Arrive asks the handler
 * once the latency has passed, and Deliver hands the answer to the dispatcher. SendAndWait reaches
 * the same verdict by adding up the times, without the clock.
 */
#include "sim/doubles/scripted_http_client.h"

#include "platform/net/net_address.h"

namespace tilehaven::sim {
namespace {

using platform::HttpRequest;
using platform::HttpResponse;

std::optional<TimeSpan> TimeoutOf(const HttpRequest& request) {
  if (request.timeout <= HttpRequest::NO_TIMEOUT) return std::nullopt;
  return TimeSpan::FromMilliseconds(static_cast<double>(request.timeout.count()));
}

}  // namespace

ScriptedHttpClient::ScriptedHttpClient(std::shared_ptr<VirtualClock> clock,
                                       std::shared_ptr<platform::Dispatcher> dispatcher)
    : clock(std::move(clock)), dispatcher(std::move(dispatcher)) {}

std::shared_ptr<platform::HttpTransfer> ScriptedHttpClient::Send(HttpRequest request, platform::HttpCallback onDone) {
  requests.push_back(request);
  auto transfer = std::make_shared<platform::HttpTransfer>(std::move(onDone));
  const auto timeout = TimeoutOf(request);
  // The request still travels on after this time-out. With a latency of 3 s and a limit of 2 s,
  // the caller hears at 2 s and the handler is asked at 3 s; Arrive then drops the reply.
  if (timeout && *timeout <= latency) Deliver(*timeout, transfer, HttpResponse::TimedOut());
  // The latency is captured, so changing the field does not affect requests under way. The weak
  // pointer keeps a waiting timer from prolonging the client's life.
  clock->Start(latency, [weak = weak_from_this(), request = std::move(request), transfer, travelled = latency] {
    const auto self = weak.lock();
    if (self && !transfer->IsCancelled()) self->Arrive(request, transfer, travelled);
  });
  return transfer;
}

HttpResponse ScriptedHttpClient::SendAndWait(HttpRequest request) {
  requests.push_back(request);
  HttpReply reply = Ask(request);
  const auto timeout = TimeoutOf(request);
  if (!reply.response || (timeout && *timeout <= latency + reply.delay)) return HttpResponse::TimedOut();
  return std::move(*reply.response);
}

HttpReply ScriptedHttpClient::Ask(const HttpRequest& request) const {
  if (!platform::NetAddress::ParseHttp(request.url)) return HttpResponse::NetworkError(platform::MALFORMED_ADDRESS);
  // Works on a copy, so the handler may replace itself while it runs.
  const auto server = handler;
  return server ? server(request) : HttpResponse::NetworkError("Couldn't connect to server");
}

void ScriptedHttpClient::Arrive(const HttpRequest& request, const Transfer& transfer, TimeSpan travelled) {
  HttpReply reply = Ask(request);
  const auto timeout = TimeoutOf(request);
  if (timeout && *timeout <= travelled) return;
  // The limit counts from sending. With 1 s travelled, a delay of 5 s and a limit of 4 s, the
  // time-out follows 3 s from now.
  if (timeout && (!reply.response || *timeout <= travelled + reply.delay)) {
    return Deliver(*timeout - travelled, transfer, HttpResponse::TimedOut());
  }
  // Silence without a limit: the transfer never completes.
  if (!reply.response) return;

  constexpr int STEPS = 10;
  // Reports 0.1 to 0.9; completion stands for the rest. A reply without delay reports none.
  for (int step = 1; step < STEPS && reply.delay > TimeSpan(); ++step) {
    const float share = static_cast<float>(step) / STEPS;
    clock->Start(TimeSpan::FromSeconds(reply.delay.TotalSeconds() * step / STEPS),
                 [transfer, share] { transfer->ReportProgress(share); });
  }
  Deliver(reply.delay, transfer, std::move(*reply.response));
}

void ScriptedHttpClient::Deliver(TimeSpan delay, const Transfer& transfer, HttpResponse response) {
  clock->Start(delay, [dispatcher = dispatcher, transfer, response = std::move(response)] {
    dispatcher->Post([transfer, response] { transfer->Complete(response); });
  });
}

}  // namespace tilehaven::sim
