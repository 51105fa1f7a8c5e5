// A short message at the bottom of the screen. Without a window it is only logged.
#pragma once

#include <string>

namespace tilehaven::services {

class Toast {
 public:
  static void ShowToastMessage(const std::string& message);
};

}  // namespace tilehaven::services
