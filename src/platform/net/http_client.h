// HTTP requests, found as `Use<platform::HttpClient>()`. Several may be in flight. An answer always arrives in a later
// frame, on the main thread: a routine polls the `HttpTransfer`, anything else passes a callback.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/callback.h"

namespace tilehaven::platform {

enum class HttpMethod { Get, Head, Post };

// Names and values, in order.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

// Signs a request for a cloud service (Signature Version 4). The secret itself is never sent.
struct HttpSigning {
  std::string region;
  std::string service;
  std::string accessKeyId;
  std::string secretAccessKey;
};

struct HttpRequest {
  using Timeout = std::chrono::milliseconds;
  static constexpr Timeout NO_TIMEOUT{0};

  static HttpRequest Get(std::string url, Timeout timeout = NO_TIMEOUT);
  static HttpRequest Head(std::string url, Timeout timeout = NO_TIMEOUT);
  static HttpRequest Post(std::string url, std::string body, std::string contentType, Timeout timeout = NO_TIMEOUT);
  // A POST of URL-encoded text fields.
  static HttpRequest Form(std::string url, const HttpFields& fields, Timeout timeout = NO_TIMEOUT);

  HttpMethod method = HttpMethod::Get;
  std::string url;  // http or https; plain without a scheme.
  std::string body;
  std::string contentType;
  HttpFields headers;
  Timeout timeout = NO_TIMEOUT;  // For the whole exchange.
  int redirectLimit = 32;
  std::optional<HttpSigning> signing;
};

// `Certificate`: the server's certificate is not trusted, or not made out to its host. No retry changes that.
enum class HttpFailure { None, Timeout, Network, Certificate, Status };

struct HttpResponse {
  // A server's answer; a status of 400 or more makes it an HTTP error.
  static HttpResponse Answer(int status, std::string body = {});
  static HttpResponse NetworkError(std::string error);
  // A network error with the text "Request timeout".
  static HttpResponse TimedOut();
  // A network error too.
  static HttpResponse Untrusted(std::string error);

  bool Succeeded() const { return failure == HttpFailure::None; }
  bool IsNetworkError() const {
    return failure == HttpFailure::Timeout || failure == HttpFailure::Network || failure == HttpFailure::Certificate;
  }
  bool IsHttpError() const { return failure == HttpFailure::Status; }

  HttpFailure failure = HttpFailure::None;
  int status = 0;     // 0 after a network error.
  std::string error;  // Empty exactly when the request succeeded.
  std::string body;   // Also kept after an HTTP error.
};

using HttpCallback = Callback<HttpResponse>;

// One request under way. Letting go of it does not cancel the request.
class HttpTransfer {
 public:
  explicit HttpTransfer(HttpCallback onDone) : onDone(std::move(onDone)) {}

  bool IsDone() const { return response.has_value(); }
  // Throws until the transfer is done.
  const HttpResponse& Response() const { return response.value(); }
  // The received share of the body, 0 to 1. It stays 0 until the end when the server announces no size.
  float Progress() const { return progress; }
  // Ends an unfinished transfer at once with the network error "Request aborted". Its callback is not called.
  void Cancel();

  // For the clients. The first two may be called on any thread.
  bool IsCancelled() const { return cancelled; }
  void ReportProgress(float share) { progress = share; }
  void Complete(HttpResponse result);

 private:
  HttpCallback onDone;
  std::optional<HttpResponse> response;
  std::atomic<float> progress = 0;
  std::atomic<bool> cancelled = false;
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;

  // Every failure, a malformed address too, arrives as a response.
  virtual std::shared_ptr<HttpTransfer> Send(HttpRequest request, HttpCallback onDone) = 0;
  std::shared_ptr<HttpTransfer> Send(HttpRequest request) { return Send(std::move(request), {}); }

  // Freezes the game until the answer is there, so the request should have a time-out.
  virtual HttpResponse SendAndWait(HttpRequest request) = 0;
};

}  // namespace tilehaven::platform
