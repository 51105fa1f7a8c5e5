// A short message over everything, which fades by itself and takes no clicks. It is what the window gives the device
// as `WindowHooks::showToast`.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace tilehaven::engine {

class Label;

class Toast final : public Component {
  DECLARE_CLASS(Toast, Component);

  static constexpr std::string_view TEMPLATE_NAME = "Toast";

  // Takes the place of one that is still showing. Content without the template gets a warning in the log instead.
  static void Show(const std::string& message);

 private:
  void Display(const std::string& message);
  void OnFrame() override;

  // It stretches with its parent, the bubble, which is sized to the message.
  Handle<Label> label;
  float maxWidth = 1200;
  float seconds = 2.5f;

  double shownAt = 0;
};

}  // namespace tilehaven::engine
