// The tabs of the title gallery and the profile: a child of the tab row whose own first child, named "Toggled", is the
// mark of the open one.
#pragma once

#include "base/handle.h"

namespace tilehaven::engine {
class SceneObject;
}

namespace tilehaven::screens {

bool IsMarkedTab(const engine::SceneObject& object);
// Hides the mark of `current`, if any, shows that of `tab`, and makes `tab` the current one.
void MoveTabMark(Handle<engine::SceneObject>& current, const Handle<engine::SceneObject>& tab);

}  // namespace tilehaven::screens
