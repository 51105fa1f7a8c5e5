#include "platform/net/curl_http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <future>
#include <list>
#include <mutex>
#include <thread>

#include "base/error.h"
#include "platform/dispatcher.h"
#include "platform/net/net_address.h"

namespace tilehaven::platform {
namespace {

bool IsLoopback(const std::string& host) { return host == "localhost" || host == "::1" || host.starts_with("127."); }

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// One request with its libcurl handle, which points back at it.
class Exchange {
 public:
  using Deliver = std::function<void(HttpResponse)>;

  Exchange(HttpRequest request, std::shared_ptr<HttpTransfer> transfer, Deliver deliver)
      : request(std::move(request)), transfer(std::move(transfer)), deliver(std::move(deliver)) {}
  ~Exchange() {
    if (group != nullptr) curl_multi_remove_handle(group, handle);
    curl_easy_cleanup(handle);
    curl_slist_free_all(headers);
  }
  Exchange(const Exchange&) = delete;
  Exchange& operator=(const Exchange&) = delete;

  bool Uses(const CURL* other) const { return handle == other; }
  bool IsOver() const { return !deliver || transfer->IsCancelled(); }

  void Start(CURLM* multi, const std::filesystem::path& trustedRoots) {
    const auto address = NetAddress::ParseHttp(request.url);
    if (!address) return Answer(HttpResponse::NetworkError(MALFORMED_ADDRESS));
    if (HasLineBreak(request.contentType) || std::ranges::any_of(request.headers, [](const auto& header) {
          return HasLineBreak(header.first) || HasLineBreak(header.second);
        })) {
      return Answer(HttpResponse::NetworkError("Malformed header"));
    }

    SetRoute(*address, trustedRoots);
    SetContent();
    SetReceivers();
    if (setUp != CURLE_OK) return Finish(setUp);
    if (curl_multi_add_handle(multi, handle) != CURLM_OK) return Finish(CURLE_FAILED_INIT);
    group = multi;
  }

  void Finish(CURLcode result) {
    if (result == CURLE_OPERATION_TIMEDOUT) return Answer(HttpResponse::TimedOut());
    // The buffer says which certificate, and why it is refused.
    if (result == CURLE_PEER_FAILED_VERIFICATION) {
      return Answer(HttpResponse::Untrusted(*explained ? explained : curl_easy_strerror(result)));
    }
    if (tooLarge) return Answer(HttpResponse::NetworkError("Response too large"));
    if (result != CURLE_OK) return Answer(HttpResponse::NetworkError(curl_easy_strerror(result)));
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    Answer(HttpResponse::Answer(static_cast<int>(status), std::move(body)));
  }

 private:
  template <typename Value>
  void Set(CURLoption option, Value value) {
    if (setUp == CURLE_OK) setUp = curl_easy_setopt(handle, option, value);
  }

  void AddHeader(const std::string& line) {
    if (curl_slist* longer = curl_slist_append(headers, line.c_str())) {
      headers = longer;
    } else {
      setUp = CURLE_OUT_OF_MEMORY;
    }
  }

  void SetRoute(const NetAddress& address, const std::filesystem::path& trustedRoots) {
    Set(CURLOPT_URL, ((address.secure ? "https://" : "http://") + address.Authority() + address.target).c_str());
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    // A secure request stays secure: a 307 or 308 would carry its body, a credential perhaps, in the clear.
    Set(CURLOPT_REDIR_PROTOCOLS_STR, address.secure ? "https" : "http,https");
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    Set(CURLOPT_MAXREDIRS, static_cast<long>(std::max(request.redirectLimit, 0)));
    Set(CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(request.timeout, HttpRequest::NO_TIMEOUT).count()));
    Set(CURLOPT_NOSIGNAL, 1L);
    // Without it, ending a request waits for its name lookup and holds up all the others.
    Set(CURLOPT_QUICK_EXIT, 1L);
    // A proxy named by the environment cannot reach a server on this machine.
    if (IsLoopback(address.host)) Set(CURLOPT_PROXY, "");
    if (!trustedRoots.empty()) Set(CURLOPT_CAINFO, trustedRoots.c_str());
  }

  void SetContent() {
    if (request.method == HttpMethod::Head) Set(CURLOPT_NOBODY, 1L);
    if (request.method == HttpMethod::Post) {
      Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      Set(CURLOPT_POSTFIELDS, request.body.data());
    }

    // A name without a value keeps libcurl from adding that header by itself. It would still sign the name,
    // though, and spoil the signature.
    if (!request.signing) {
      AddHeader("Accept:");
      AddHeader("Expect:");
    }
    if (request.method == HttpMethod::Post) AddHeader("Content-Type: " + request.contentType);
    for (const auto& [name, value] : request.headers) AddHeader(name + ": " + value);
    Set(CURLOPT_HTTPHEADER, headers);

    if (const auto& signing = request.signing) {
      Set(CURLOPT_AWS_SIGV4, ("aws:amz:" + signing->region + ":" + signing->service).c_str());
      Set(CURLOPT_USERNAME, signing->accessKeyId.c_str());
      Set(CURLOPT_PASSWORD, signing->secretAccessKey.c_str());
    }
  }

  void SetReceivers() {
    Set(CURLOPT_ERRORBUFFER, explained);
    Set(CURLOPT_WRITEDATA, this);
    Set(
        CURLOPT_WRITEFUNCTION, +[](char* data, size_t, size_t size, void* self) -> size_t {
          return static_cast<Exchange*>(self)->Receive({data, size}) ? size : 0;
        });
  }

  bool Receive(std::string_view data) {
    curl_off_t announced = -1;
    curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    const size_t total = announced > 0 ? static_cast<size_t>(announced) : 0;
    tooLarge = std::max(total, body.size() + data.size()) > MAX_MESSAGE_BYTES;
    if (tooLarge) return false;

    body += data;
    if (total > 0) transfer->ReportProgress(std::min(static_cast<float>(body.size()) / static_cast<float>(total), 1.f));
    return true;
  }

  void Answer(HttpResponse response) { std::exchange(deliver, nullptr)(std::move(response)); }

  HttpRequest request;
  std::shared_ptr<HttpTransfer> transfer;
  Deliver deliver;

  CURL* handle = curl_easy_init();
  CURLM* group = nullptr;
  curl_slist* headers = nullptr;
  CURLcode setUp = CURLE_OK;

  std::string body;
  bool tooLarge = false;
  char explained[CURL_ERROR_SIZE] = "";
};

class CurlHttpClient final : public HttpClient {
 public:
  CurlHttpClient(std::shared_ptr<Dispatcher> dispatcher, std::filesystem::path trustedRoots)
      : dispatcher(std::move(dispatcher)), trustedRoots(std::move(trustedRoots)) {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) multi = curl_multi_init();
    if (multi == nullptr) throw Error("The HTTP library cannot start");
    worker = std::thread([this] { Work(); });
  }

  ~CurlHttpClient() override {
    stopping = true;
    curl_multi_wakeup(multi);
    worker.join();
    running.clear();
    queued.clear();
    curl_multi_cleanup(multi);
    curl_global_cleanup();
  }

  std::shared_ptr<HttpTransfer> Send(HttpRequest request, HttpCallback onDone) override {
    auto transfer = std::make_shared<HttpTransfer>(std::move(onDone));
    Queue(std::move(request), transfer, [dispatcher = dispatcher, transfer](HttpResponse response) {
      dispatcher->Post(
          [transfer, response = std::move(response)]() mutable { transfer->Complete(std::move(response)); });
    });
    return transfer;
  }

  HttpResponse SendAndWait(HttpRequest request) override {
    auto promise = std::make_shared<std::promise<HttpResponse>>();
    auto answer = promise->get_future();
    Queue(std::move(request), std::make_shared<HttpTransfer>(nullptr),
          [promise](HttpResponse response) { promise->set_value(std::move(response)); });
    return answer.get();
  }

 private:
  void Queue(HttpRequest request, std::shared_ptr<HttpTransfer> transfer, Exchange::Deliver deliver) {
    const std::scoped_lock lock(mutex);
    queued.emplace_back(std::move(request), std::move(transfer), std::move(deliver));
    curl_multi_wakeup(multi);
  }

  void Work() {
    // A cancellation does not wake the thread, so it looks for them while anything runs.
    constexpr int BUSY_WAIT_MS = 100;
    constexpr int IDLE_WAIT_MS = 60'000;
    while (!stopping) {
      StartQueued();
      Advance();
      running.remove_if([](const Exchange& exchange) { return exchange.IsOver(); });
      curl_multi_poll(multi, nullptr, 0, running.empty() ? IDLE_WAIT_MS : BUSY_WAIT_MS, nullptr);
    }
  }

  void StartQueued() {
    std::list<Exchange> fresh;
    {
      const std::scoped_lock lock(mutex);
      fresh.swap(queued);
    }
    for (Exchange& exchange : fresh) {
      if (!exchange.IsOver()) exchange.Start(multi, trustedRoots);
    }
    running.splice(running.end(), fresh);
  }

  void Advance() {
    int remaining = 0;
    curl_multi_perform(multi, &remaining);
    while (const CURLMsg* message = curl_multi_info_read(multi, &remaining)) {
      for (Exchange& exchange : running) {
        if (message->msg == CURLMSG_DONE && exchange.Uses(message->easy_handle)) exchange.Finish(message->data.result);
      }
    }
  }

  const std::shared_ptr<Dispatcher> dispatcher;
  const std::filesystem::path trustedRoots;
  CURLM* multi = nullptr;

  std::mutex mutex;
  std::list<Exchange> queued;
  std::list<Exchange> running;  // The worker's own.
  std::atomic<bool> stopping = false;
  std::thread worker;
};

}  // namespace

std::shared_ptr<HttpClient> MakeCurlHttpClient(std::shared_ptr<Dispatcher> dispatcher,
                                               std::filesystem::path trustedRoots) {
  return std::make_shared<CurlHttpClient>(std::move(dispatcher), std::move(trustedRoots));
}

}  // namespace tilehaven::platform
