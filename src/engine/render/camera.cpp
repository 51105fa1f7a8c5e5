/*
 * Converts points between world, viewport, screen and clip space, and keeps the per-run list of
 * enabled cameras that Main searches. ExtentAt gives the width and height of the visible slice at
 * a depth, and the projection and both viewport conversions build on it, so they agree with each
 * other. The screen functions only scale by ViewSize and leave the rest to the viewport ones.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "base/run_state.h"
#include "engine/render/display.h"

namespace tilehaven::engine {
namespace {

constexpr float TINY = 1e-6f;

struct LiveCameras {
  std::vector<Handle<Camera>> list;
};

}  // namespace

std::optional<Vec3> Ray::HitPlane(Vec3 point, Vec3 normal) const {
  const float approach = glm::dot(direction, normal);
  // A nearly parallel ray would divide by almost zero. The plane may face either way, as the sign
  // of the normal cancels: from z 0 along +z to a plane at z 5 with normal -z, -5 / -1 gives 5.
  if (std::abs(approach) < TINY) return std::nullopt;
  const float distance = glm::dot(point - origin, normal) / approach;
  return distance >= 0 ? std::optional(origin + direction * distance) : std::nullopt;
}

DEFINE_CLASS(Camera, "Camera", FIELD(main), FIELD(fieldOfView), FIELD(orthographic), FIELD(size), FIELD(near),
             FIELD(far), FIELD(clear), FIELD(background), FIELD(order), FIELD(layers), FIELD(light), FIELD(ambient));

Handle<Camera> Camera::Main() {
  const auto found = std::ranges::find_if(Live(), [](const Handle<Camera>& camera) { return camera->main; });
  return found == Live().end() ? nullptr : *found;
}

const std::vector<Handle<Camera>>& Camera::Live() { return PerRun<LiveCameras>().list; }
void Camera::OnEnable() { PerRun<LiveCameras>().list.emplace_back(this); }
// Erasing keeps the others in order, so Main's choice among them stays the same.
void Camera::OnDisable() { std::erase(PerRun<LiveCameras>().list, Handle<Camera>(this)); }

Vec2 Camera::ViewSize() const { return target ? target->Size() : Display::Size(); }

// A perspective view of 60 degrees at distance 10 is 2 * 10 * tan(30°), about 11.5 units high; an
// orthographic one of size 540 is 1080 high at every distance.
float Camera::HeightAt(float distance) const {
  return 2 * (orthographic ? size : distance * std::tan(glm::radians(fieldOfView) / 2));
}

Vec2 Camera::ExtentAt(float distance) const {
  const Vec2 view = ViewSize();
  return Vec2(view.x / view.y, 1) * HeightAt(distance);
}

Mat4 Camera::WorldToClip() const {
  // The frustum is given by its edges on the near plane, hence the extent there.
  const Vec2 half = ExtentAt(near) / 2.0f;
  const Mat4 projection = orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, near, far)
                                       : glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, near, far);
  return projection * glm::translate(glm::mat4_cast(glm::inverse(Owner().Rotation())), -Owner().Position());
}

Vec3 Camera::WorldToViewport(Vec3 point) const {
  const Vec3 seen = glm::inverse(Owner().Rotation()) * (point - Owner().Position());
  const Vec2 extent = ExtentAt(seen.z);
  // At the camera's own depth a perspective extent is 0, so the centre stands in for a division by
  // zero. Behind the camera the extent is negative and x and y come out mirrored, so check z.
  if (std::abs(extent.y) < TINY) return {0.5f, 0.5f, seen.z};
  return {Vec2(seen) / extent + 0.5f, seen.z};
}

Vec3 Camera::WorldToScreen(Vec3 point) const { return WorldToViewport(point) * Vec3(ViewSize(), 1); }

Vec3 Camera::ViewportToWorld(Vec3 point) const {
  return Owner().Position() + Owner().Rotation() * Vec3((Vec2(point) - 0.5f) * ExtentAt(point.z), point.z);
}

Vec3 Camera::ScreenToWorld(Vec3 point) const { return ViewportToWorld(point / Vec3(ViewSize(), 1)); }

Ray Camera::ScreenToRay(Vec2 point) const {
  // The ray starts on the near plane, not at the camera, which also gives parallel rays for an
  // orthographic view.
  const Vec3 origin = ScreenToWorld({point, near});
  return {origin, Normalized(ScreenToWorld({point, far}) - origin)};
}

bool Camera::Sees(const SceneObject& object) const {
  return layers.empty() || std::ranges::find(layers, object.Layer()) != layers.end();
}

}  // namespace tilehaven::engine
