#include "platform/net/http_client.h"

#include "base/run_state.h"
#include "base/text.h"

namespace tilehaven::platform {

HttpRequest HttpRequest::Get(std::string url, Timeout timeout) {
  HttpRequest request;
  request.url = std::move(url);
  request.timeout = timeout;
  return request;
}

HttpRequest HttpRequest::Head(std::string url, Timeout timeout) {
  HttpRequest request = Get(std::move(url), timeout);
  request.method = HttpMethod::Head;
  return request;
}

HttpRequest HttpRequest::Post(std::string url, std::string body, std::string contentType, Timeout timeout) {
  HttpRequest request = Get(std::move(url), timeout);
  request.method = HttpMethod::Post;
  request.body = std::move(body);
  request.contentType = std::move(contentType);
  return request;
}

HttpRequest HttpRequest::Form(std::string url, const HttpFields& fields, Timeout timeout) {
  std::vector<std::string> pairs;
  for (const auto& [name, value] : fields) pairs.push_back(PercentEncode(name) + "=" + PercentEncode(value));
  return Post(std::move(url), Join(pairs, "&"), "application/x-www-form-urlencoded", timeout);
}

HttpResponse HttpResponse::Answer(int status, std::string body) {
  if (status < 400) return {HttpFailure::None, status, {}, std::move(body)};
  return {HttpFailure::Status, status, "HTTP status " + std::to_string(status), std::move(body)};
}

HttpResponse HttpResponse::NetworkError(std::string error) { return {HttpFailure::Network, 0, std::move(error), {}}; }

HttpResponse HttpResponse::TimedOut() { return {HttpFailure::Timeout, 0, "Request timeout", {}}; }

HttpResponse HttpResponse::Untrusted(std::string error) { return {HttpFailure::Certificate, 0, std::move(error), {}}; }

void HttpTransfer::Cancel() {
  if (IsDone()) return;
  cancelled = true;
  response = HttpResponse::NetworkError("Request aborted");
  onDone = nullptr;
}

void HttpTransfer::Complete(HttpResponse result) {
  if (IsDone()) return;
  if (result.Succeeded()) progress = 1;
  response = std::move(result);
  if (const HttpCallback callback = std::exchange(onDone, nullptr)) callback(*response);
}

}  // namespace tilehaven::platform

namespace tilehaven {
INSTANTIATE_USE(platform::HttpClient);
}  // namespace tilehaven
