// For screens whose templates may leave buttons out.
#pragma once

#include <string_view>

#include "ui/screen/screen.h"

namespace tilehaven::screens {

// The callback is read at the click, so it is to be a part of the screen's option.
inline void ReportIfPresent(ui::ScreenBase& screen, std::string_view button, const Callback<>& callback) {
  if (const ui::Node node = screen.Child(button)) node.OnClick(&screen, [&callback] { callback(); });
}

}  // namespace tilehaven::screens
