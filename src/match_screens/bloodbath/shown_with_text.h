// Shows an object only when a label has a text, as of the moment that its own object is shown. The win banners serve
// every mode, and only a bloodbath fills their labels.
#pragma once

#include "engine/scene/component.h"

namespace tilehaven::engine {
class Label;
}

namespace tilehaven::match_screens {

class ShownWithText final : public engine::Component {
  DECLARE_CLASS(ShownWithText, engine::Component);

 private:
  void OnEnable() override;

  Handle<engine::Label> label;
  Handle<engine::SceneObject> shown;
};

}  // namespace tilehaven::match_screens
