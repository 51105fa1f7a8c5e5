#include "platform/device.h"

#include <algorithm>

#include "base/log.h"
#include "base/text.h"

namespace tilehaven::platform {
namespace {

// Links come from the server, and any other scheme could start a program or open a local file.
bool IsSafeToOpen(std::string_view url) {
  const std::string lower = ToLower(url);
  const bool knownScheme =
      lower.starts_with("http://") || lower.starts_with("https://") || lower.starts_with("mailto:");
  return knownScheme && std::ranges::none_of(url, [](unsigned char c) { return c < ' ' || c == 0x7F; });
}

}  // namespace

void Device::SetWindowHooks(WindowHooks newHooks) {
  hooks = std::move(newHooks);
  SetKeepAwake(keepAwake);
}

void Device::SetClipboardText(const std::string& text) {
  ownClipboard = text;
  if (hooks.setClipboard) hooks.setClipboard(text);
}

std::string Device::ClipboardText() const { return hooks.getClipboard ? hooks.getClipboard() : ownClipboard; }

void Device::SetKeepAwake(bool keep) {
  keepAwake = keep;
  if (hooks.setKeepAwake) hooks.setKeepAwake(keep);
}

void Device::ShowToast(const std::string& message) {
  if (hooks.showToast) {
    hooks.showToast(message);
  } else {
    log::Info(message);
  }
}

bool Device::OpenUrl(std::string_view url) {
  url = Trim(url);
  if (IsSafeToOpen(url)) return Launch(Replace(url, " ", "%20"));
  log::Warning("Device: not opening \"{0}\", which is no web or mail address", url);
  return false;
}

}  // namespace tilehaven::platform
