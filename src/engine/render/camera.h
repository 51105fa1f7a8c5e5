// A view of the scene along its object's z axis, drawn to the display or into a texture.
//
// Screen points are pixels and viewport points run from 0 to 1, both from the bottom left. Their z is the distance in
// front of the camera.
#pragma once

#include <optional>

#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace tilehaven::engine {

struct Ray {
  Vec3 origin{0};
  Vec3 direction = FORWARD;

  // Where it meets the plane through a point; nothing when that is parallel or behind.
  std::optional<Vec3> HitPlane(Vec3 point, Vec3 normal) const;
};

class Camera final : public Component {
  DECLARE_CLASS(Camera, Component);

  // The first live camera that has `main` set, or empty.
  static Handle<Camera> Main();
  // In the order in which they became live.
  static const std::vector<Handle<Camera>>& Live();

  // Of its target, or else of the display.
  Vec2 ViewSize() const;
  // The height of what it sees at a distance, in world units.
  float HeightAt(float distance) const;
  Mat4 WorldToClip() const;

  Vec3 WorldToViewport(Vec3 point) const;
  Vec3 WorldToScreen(Vec3 point) const;
  Vec3 ViewportToWorld(Vec3 point) const;
  Vec3 ScreenToWorld(Vec3 point) const;
  Ray ScreenToRay(Vec2 point) const;

  bool Sees(const SceneObject& object) const;

  bool main = true;
  // Vertical, in degrees.
  float fieldOfView = 60;
  bool orthographic = false;
  // Half the height of an orthographic view.
  float size = 540;
  float near = 10;
  float far = 5000;
  // Without `clear` it draws over the cameras of lower order.
  bool clear = true;
  Color background = Color::Black();
  int order = 0;
  // The layers that it draws; all when empty.
  std::vector<int> layers;
  // The way to the light in the world, and the brightness of what faces away from it.
  Vec3 light{-0.3f, 0.8f, -0.55f};
  float ambient = 0.55f;
  // When set, it is drawn into every frame, ahead of the display.
  Shared<RenderTexture> target;

 private:
  void OnEnable() override;
  void OnDisable() override;

  Vec2 ExtentAt(float distance) const;
};

}  // namespace tilehaven::engine
