// Offers a text to the device's share sheet.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace tilehaven::core {

class Share final : public engine::Component {
  DECLARE_CLASS(Share, Component);

  // At the end of this frame.
  void OnAndroidTextSharingClick(std::string subject, std::string body);
  void ShareAndroidText(std::string_view subject, std::string_view body) const;

 private:
  engine::Routine ShareAfterFrame(std::string subject, std::string body);
};

}  // namespace tilehaven::core
