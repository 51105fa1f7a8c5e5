// The system clipboard. A copy is confirmed with a toast.
#pragma once

#include <string>

namespace tilehaven::services {

class Clipboard {
 public:
  static void CopyToClipboard(const std::string& text);
  static std::string GetTextFromClipboard();
};

}  // namespace tilehaven::services
