/*
 * Checks which camera counts as the main one as objects come, go and are deactivated, and then
 * takes one point through the conversions there and back, for a perspective and an orthographic
 * view.
 */
#include "engine/render/camera.h"

#include "engine/render/display.h"
#include "fixtures/engine/engine_test.h"

namespace tilehaven::engine {
namespace {

using CameraTest = test::EngineTest;

MATCHER_P(IsAbout, expected, "") { return glm::distance(arg, expected) < 0.05f; }

TEST_F(CameraTest, TheMainOneIsTheActiveOne) {
  SceneObject::Create("Preview")->Add<Camera>()->main = false;
  EXPECT_FALSE(Camera::Main());

  const Handle<Camera> wide = SceneObject::Create("Wide")->Add<Camera>();
  const Handle<Camera> narrow = SceneObject::Create("Narrow")->Add<Camera>();
  EXPECT_EQ(Camera::Main(), wide);
  wide->Owner().SetActive(false);
  EXPECT_EQ(Camera::Main(), narrow);
  narrow->Owner().DestroyNow();
  EXPECT_FALSE(Camera::Main());
}

TEST_F(CameraTest, ConvertsBetweenWorldViewportAndScreen) {
  Display::SetSize(800, 400);
  const Handle<Camera> camera = SceneObject::Create("Camera")->Add<Camera>();
  camera->Owner().SetPosition({0, 100, 0});
  camera->Owner().SetEuler({90, 0, 0});
  camera->fieldOfView = 90;
  camera->size = 200;

  // The camera looks down from a height of 100. At 90 degrees half the view is 100 units high, or
  // 200 pixels, so (100, 50) lands at 400 + 200, 200 + 100. Orthographic, size 200 makes one pixel
  // a unit: 500, 250.
  for (const auto& [orthographic, screen] : {std::pair{false, Vec3(600, 300, 100)}, {true, Vec3(500, 250, 100)}}) {
    camera->orthographic = orthographic;
    const Vec3 point(100, 0, 50);
    EXPECT_THAT(camera->WorldToScreen(point), IsAbout(screen));
    EXPECT_THAT(camera->ScreenToWorld(screen), IsAbout(point));
    const Vec4 clip = camera->WorldToClip() * Vec4(point, 1);
    EXPECT_THAT((Vec2(clip) / clip.w + 1.0f) * Vec2(400, 200), IsAbout(Vec2(screen)));

    const Ray ray = camera->ScreenToRay(screen);
    EXPECT_THAT(ray.HitPlane(Vec3(0), UP), testing::Optional(IsAbout(point)));
    // This plane lies above the camera, behind the start of the ray.
    EXPECT_FALSE(ray.HitPlane({0, 500, 0}, UP));
  }
}

}  // namespace
}  // namespace tilehaven::engine
