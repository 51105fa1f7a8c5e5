/*
 * Starts a GET as soon as a Lookup is built and gives the awaiting routine its response, or a
 * network error when there was no address to send to.
 */
#include "actions/server/lookup.h"

#include "base/run_state_fwd.h"

namespace tilehaven::actions {

std::string JoinUrl(std::string_view address, std::string_view tail) {
  // "host/" with "/json/" gives "host/json/", while "host/" with "?a=1" keeps its slash.
  if (address.ends_with('/') && tail.starts_with('/')) address.remove_suffix(1);
  return std::string(address).append(tail);
}

Lookup::Lookup(std::string_view address, std::string_view tail, platform::HttpRequest::Timeout timeout) {
  if (address.empty()) return;
  transfer = Use<platform::HttpClient>().Send(platform::HttpRequest::Get(JoinUrl(address, tail), timeout));
}

platform::HttpResponse Lookup::await_resume() const {
  return transfer ? transfer->Response() : platform::HttpResponse::NetworkError("No address is set");
}

}  // namespace tilehaven::actions
