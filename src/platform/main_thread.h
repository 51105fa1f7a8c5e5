// Callbacks that run on the main thread, in the next frame, whichever thread asks for them.
#pragma once

#include "base/callback.h"
#include "base/run_state_fwd.h"
#include "platform/dispatcher.h"

namespace tilehaven::platform {

template <class... Arguments>
void Post(Callback<Arguments...> callback, std::type_identity_t<Arguments>... arguments) {
  Use<Dispatcher>().Post([callback = std::move(callback), arguments...] { callback(arguments...); });
}

// What to hand to a service that answers on a thread of its own: `OnMainThread<std::string>(this, &Shop::OnPrice)`.
template <class... Arguments, class Owner, class Function>
Callback<Arguments...> OnMainThread(Owner owner, Function function) {
  const Callback<Arguments...> target(owner, std::move(function));
  return {NO_OWNER, [target](const Arguments&... arguments) { Post(target, arguments...); }};
}

}  // namespace tilehaven::platform
