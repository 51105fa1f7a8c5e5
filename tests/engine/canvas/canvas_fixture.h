// A world with one root canvas, for tests of what lies on it.
#pragma once

#include "engine/canvas/canvas.h"
#include "engine/render/display.h"
#include "fixtures/engine/engine_test.h"

namespace tilehaven::engine {

// GoogleTest finds this by argument-dependent lookup and prints readable rectangles when a match
// fails.
inline void PrintTo(const Rect& rect, std::ostream* out) {
  *out << rect.x << ' ' << rect.y << ' ' << rect.width << ' ' << rect.height;
}

// The limit holds for the four differences taken together, not for each one.
MATCHER_P4(IsRect, x, y, width, height, "") {
  return glm::distance(Vec4(arg.x, arg.y, arg.width, arg.height), Vec4(x, y, width, height)) < 0.1f;
}

class CanvasFixture : public test::EngineTest {
 protected:
  // Runs frames before returning, so that places are settled. A second call adds another "Root";
  // destroy the first if names must stay unique.
  Handle<SceneObject> Show(const std::string& children) {
    const Handle<SceneObject> root = Spawn(R"(<Object name="Root"><Canvas/>)" + children + "</Object>");
    RunFrames();
    return root;
  }

  // Finds inactive objects too.
  Handle<SceneObject> Object(std::string_view name) const { return world.Find(name, Inactive::Include); }
  template <class T>
  Handle<T> The(std::string_view name) const {
    return Object(name)->Get<T>();
  }
  Rect Place(std::string_view name) const { return The<Rectangle>(name)->ScreenRect(); }
};

}  // namespace tilehaven::engine
