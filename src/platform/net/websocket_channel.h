// The real message channels: WebSockets, all served by one I/O thread that the factory owns.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/net/message_channel.h"

namespace tilehaven::platform {

// Certificates and host names are always checked: against the system's authorities, or those in `trustedRoots`.
// A channel that outlives the factory does nothing.
std::shared_ptr<ChannelFactory> MakeWebSocketFactory(std::filesystem::path trustedRoots = {});

}  // namespace tilehaven::platform
