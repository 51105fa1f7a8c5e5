/*
 * Hands a subject and a body to the device's share sheet, either at once or, through a routine
 * that holds its own copies of both texts, after the frame ends.
 */
#include "core/device/share.h"

#include "base/run_state_fwd.h"
#include "platform/device.h"

namespace tilehaven::core {

DEFINE_CLASS(Share, "Share");

void Share::OnAndroidTextSharingClick(std::string subject, std::string body) {
  StartRoutine(ShareAfterFrame(std::move(subject), std::move(body)));
}

engine::Routine Share::ShareAfterFrame(std::string subject, std::string body) {
  co_await engine::EndOfFrame();
  ShareAndroidText(subject, body);
}

void Share::ShareAndroidText(std::string_view subject, std::string_view body) const {
  Use<platform::Device>().ShareText("Share Via", subject, body);
}

}  // namespace tilehaven::core
