// What lies under a point of the screen.
#pragma once

#include <vector>

#include "engine/scene/scene_object.h"

namespace tilehaven::engine {

// The topmost object that stops the pointer there, or empty.
Handle<SceneObject> HitTest(Vec2 screenPoint);
// All of them, topmost first.
std::vector<Handle<SceneObject>> HitTestAll(Vec2 screenPoint);

}  // namespace tilehaven::engine
