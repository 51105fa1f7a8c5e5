#include "services/device/clipboard_test_controller.h"

#include "engine/text/input_field.h"
#include "engine/text/text_label.h"
#include "services/device/clipboard.h"

namespace tilehaven::services {

DEFINE_CLASS(ClipboardTestController, "ClipboardTestController", METHOD(CopyTextToClipboard),
             METHOD(PasteFromClipboard));

void ClipboardTestController::CopyTextToClipboard(const std::string& label) {
  Clipboard::CopyToClipboard(Owner().FindDescendant(label)->Get<engine::TextLabel>()->Text());
}

void ClipboardTestController::PasteFromClipboard(const std::string& inputField) {
  Owner().FindDescendant(inputField)->Get<engine::InputField>()->SetText(Clipboard::GetTextFromClipboard());
}

}  // namespace tilehaven::services
