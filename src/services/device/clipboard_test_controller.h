// Lets a developer's scene try the clipboard. A button's call names the object, which lies below this one:
// `CopyTextToClipboard(Code Label)`.
#pragma once

#include "engine/scene/component.h"

namespace tilehaven::services {

class ClipboardTestController final : public engine::Component {
  DECLARE_CLASS(ClipboardTestController, engine::Component);

  void CopyTextToClipboard(const std::string& label);
  void PasteFromClipboard(const std::string& inputField);
};

}  // namespace tilehaven::services
