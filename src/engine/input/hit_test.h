// What lies under a point of the screen.
#pragma once

#include <span>
#include <vector>

#include "engine/scene/scene_object.h"

namespace tilehaven::engine {

// The topmost object that stops the pointer there, or empty.
Handle<SceneObject> HitTest(Vec2 screenPoint);
// The same for each point, in one walk of the scene, as for the points that a button offers the pointer.
std::vector<Handle<SceneObject>> HitTestEach(std::span<const Vec2> screenPoints);
// All of them, topmost first.
std::vector<Handle<SceneObject>> HitTestAll(Vec2 screenPoint);

}  // namespace tilehaven::engine
