#include "services/device/toast.h"

#include "base/run_state_fwd.h"
#include "platform/device.h"

namespace tilehaven::services {

void Toast::ShowToastMessage(const std::string& message) { Use<platform::Device>().ShowToast(message); }

}  // namespace tilehaven::services
