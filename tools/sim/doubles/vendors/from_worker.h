// Calls back as a vendor's library does, on a thread of its own. It waits for that thread, so that runs repeat.
#pragma once

#include <thread>

#include "base/callback.h"

namespace tilehaven::sim {

template <class... Arguments>
void FromWorker(const Callback<Arguments...>& callback, const std::type_identity_t<Arguments>&... arguments) {
  std::thread([&] { callback(arguments...); }).join();
}

}  // namespace tilehaven::sim
