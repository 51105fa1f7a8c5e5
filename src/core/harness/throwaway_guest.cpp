/*
 * Builds a guest login from one random number, drawn anew at each call, so two calls practically
 * never share a guest.
 */
#include "core/harness/throwaway_guest.h"

#include "base/run_state_fwd.h"
#include "model/codec/codec_util.h"
#include "model/messages/login_messages.h"
#include "platform/device.h"
#include "platform/random.h"

namespace tilehaven::core {

Shared<model::request::RequestLogin> CreateThrowawayGuestLogin() {
  const std::string id = std::to_string(Use<platform::Random>().Int64(0, 100'000'000'000));
  const platform::DeviceInfo& device = Use<platform::Device>().Info();
  // The id doubles as the device id, and its SHA-1 is the access token.
  return MakeShared<model::request::RequestLogin>("GUEST", id, model::CodecUtil::Sha1(id), device.platformName, id,
                                                  device.installerName, std::nullopt);
}

}  // namespace tilehaven::core
