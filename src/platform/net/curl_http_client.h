// The real HTTP client: libcurl on a thread of its own, answering through the dispatcher.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/net/http_client.h"

namespace tilehaven::platform {

class Dispatcher;

// Certificates and host names are always checked: against the system's authorities, or those in `trustedRoots`.
// Requests still in flight when the client goes are dropped without an answer.
std::shared_ptr<HttpClient> MakeCurlHttpClient(std::shared_ptr<Dispatcher> dispatcher,
                                               std::filesystem::path trustedRoots = {});

}  // namespace tilehaven::platform
