#include "platform/net/message_channel.h"

#include "base/run_state.h"

namespace tilehaven {
INSTANTIATE_USE(platform::ChannelFactory);
}  // namespace tilehaven
