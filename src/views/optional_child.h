// The views here serve many templates, and each template has only some of the children that its view can fill.
#pragma once

#include <string_view>

#include "ui/scene_object_extensions.h"

namespace tilehaven::views {

inline void WriteIfPresent(const ui::Node& label, std::string_view text) {
  if (label) label.SetText(text);
}

inline void ShowIfPresent(const ui::Node& object, bool shown) {
  if (object) object.SetActive(shown);
}

}  // namespace tilehaven::views
