// What the action buttons and the meld choices have in common.
#pragma once

#include "engine/scene/scene_object.h"

namespace tilehaven::match {

// In from the right, or out again. The panel is inactive once it is out.
void SlidePanel(engine::SceneObject& panel, bool visible, bool animate);
void PlayPressSound();

}  // namespace tilehaven::match
