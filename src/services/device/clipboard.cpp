#include "services/device/clipboard.h"

#include "base/run_state_fwd.h"
#include "platform/device.h"
#include "services/device/toast.h"

namespace tilehaven::services {

void Clipboard::CopyToClipboard(const std::string& text) {
  Use<platform::Device>().SetClipboardText(text);
  Toast::ShowToastMessage("Successfully copied to clipboard: " + text);
}

std::string Clipboard::GetTextFromClipboard() { return Use<platform::Device>().ClipboardText(); }

}  // namespace tilehaven::services
