// The top of a tree of UI. A root canvas, one with no canvas above it, fills the screen: it sets its object's pose and
// size, so that a layout made for 1920x1080 fits whole and the longer side gets the extra room. World units on an
// overlay canvas are screen pixels. A nested canvas changes nothing until it is given a sort order of its own.
#pragma once

#include <optional>

#include "base/enum_names.h"
#include "engine/canvas/rectangle.h"

namespace tilehaven::engine {

class Camera;

// An overlay lies over everything that cameras draw. The other kind stands in the scene, in front of a camera.
enum class CanvasMode { Overlay, Camera };
ENUM_NAMES(CanvasMode, Overlay, Camera);

class Canvas final : public CanvasElement {
  DECLARE_CLASS(Canvas, CanvasElement);

  // The root canvas that the object is on, or empty.
  static Handle<Canvas> RootOf(const SceneObject& object);
  bool IsRoot() const;

  // Higher is on top, and of equals the newer. A nested canvas without its own answers the one it inherits.
  int SortOrder() const;
  // A nested canvas then leaves the order and the clipping of its parents.
  void SetSortOrder(int value);
  void InheritSortOrder();
  bool HasOwnOrder() const { return order.has_value(); }

  // Draws it through that camera; with none, through the main one.
  void SetCamera(Handle<Camera> value);
  // Empty for an overlay.
  Handle<Camera> ViewCamera() const;

  // Of a root canvas: pixels to a layout unit, and the screen in layout units.
  float ScaleFactor() const;
  Vec2 LayoutSize() const;
  Vec2 WorldToScreen(Vec3 point) const;
  // Where a screen point meets the plane of an object on this canvas. Nothing when that is seen edge on.
  std::optional<Vec2> ScreenToLocal(const SceneObject& object, Vec2 point) const;

  // Brings a root canvas's pose up to date with the screen and the camera.
  void FitScreen();

 private:
  struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  // An overlay's fit, from what it was worked out of. Most frames find all of it as it was.
  struct OverlayFit {
    Vec2 display;
    Vec2 reference;
    Vec2 pivot;
    Vec2 layoutSize;
    Pose pose;
    // The latest pose in the world that was found near the fitted one.
    std::optional<Vec3> nearPosition;
    std::optional<Vec3> nearScale;
  };

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override;

  Vec2 ViewSize() const;
  Pose FittedPose() const;
  void FitOverlayPose(Rectangle& area);
  void FitScale(Vec3 scale);
  // Whether a pose in the world is near the fitted one, asked again only when either has changed.
  static bool IsNearOnce(Vec3 value, Vec3 fitted, std::optional<Vec3>& near);
  void UpdateListing();

  std::optional<int> order;
  CanvasMode mode = CanvasMode::Overlay;
  Handle<Camera> camera;
  float distance = 100;
  Vec2 reference{1920, 1080};

  // Given back when it stops being a root: a view is often made first and put in its place afterwards.
  std::optional<Pose> ownPose;
  Vec2 fittedSize{0};
  std::optional<OverlayFit> overlayFit;
};

// While it is disabled, the pointer passes through everything on its object's canvas. A canvas needs none to be hit.
class Raycaster final : public Component {
  DECLARE_CLASS(Raycaster, Component);
};

// Fades and locks everything on and below its object.
class CanvasGroup final : public Component {
  DECLARE_CLASS(CanvasGroup, Component);

  // What all the groups on and above the object come to.
  static float AlphaOf(const SceneObject& object);
  static bool AllowsInteraction(const SceneObject& object);

  float Alpha() const { return Clamp01(alpha); }
  void SetAlpha(float value) { alpha = Clamp01(value); }
  bool IsInteractable() const { return interactable; }
  void SetInteractable(bool value) { interactable = value; }
  // When false the pointer passes through.
  bool IsHitTarget() const { return hit; }
  void SetHitTarget(bool value) { hit = value; }

 private:
  float alpha = 1;
  bool interactable = true;
  bool hit = true;
};

}  // namespace tilehaven::engine
