#include "platform/device.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/log.h"
#include "base/run_state.h"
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

constexpr std::string_view MAILTO = "mailto:";

// A mail program takes more from an address than a message: an attachment, for one, or a file of settings. Only
// the recipients, the subject and the body pass, and the names are read as the mail program would, decoded.
std::string KeepMessageFields(std::string_view url) {
  url.remove_prefix(MAILTO.size());
  url = url.substr(0, url.find('#'));
  const size_t mark = url.find('?');
  std::string kept = std::string(MAILTO) + std::string(url.substr(0, mark));
  if (mark == std::string_view::npos) return kept;

  std::vector<std::string> dropped;
  char separator = '?';
  for (const std::string& field : Split(url.substr(mark + 1), '&', EmptyPieces::Drop)) {
    const std::string name = ToLower(PercentDecode(field.substr(0, field.find('='))));
    if (name == "subject" || name == "body" || name == "cc" || name == "bcc") {
      kept += std::exchange(separator, '&') + field;
    } else {
      dropped.push_back(name);
    }
  }
  if (!dropped.empty()) log::Warning("Device: a mail address loses its {0}", Join(dropped, ", "));
  return kept;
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
  if (IsSafeToOpen(url)) {
    const std::string opened = ToLower(url).starts_with(MAILTO) ? KeepMessageFields(url) : std::string(url);
    return Launch(Replace(opened, " ", "%20"));
  }
  log::Warning("Device: not opening \"{0}\", which is no web or mail address", url);
  return false;
}

}  // namespace tilehaven::platform

namespace tilehaven {
INSTANTIATE_USE(platform::Device);
}  // namespace tilehaven
