// The ribbon that bears a dialog's title. It fades while a dialog that has a ribbon of its own stands over its dialog,
// so that the title above does not read as a second line of the one in front.
#pragma once

#include "base/handle.h"
#include "engine/scene/component.h"

namespace tilehaven::ui {

class UIScreenController;

class DialogRibbon final : public engine::Component {
  DECLARE_CLASS(DialogRibbon, engine::Component);

  // Whether a showing dialog above its own bears a ribbon.
  bool IsCovered() const;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  // A ribbon that is showing and not closing, over the screen of `order`.
  bool Covers(int order) const;
  const Handle<UIScreenController>& Screen() const;

  mutable Handle<UIScreenController> screen;
};

}  // namespace tilehaven::ui
