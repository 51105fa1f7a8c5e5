// The ways in which one element of a screen comes and goes, as members of a ScreenTransitionGroup.
#pragma once

#include "ui/screen/transition_group.h"

namespace tilehaven::ui {

// The fades need a canvas group on their object.
class FadeInTransition final : public BaseScreenTransition {
  DECLARE_CLASS(FadeInTransition, BaseScreenTransition);

 private:
  engine::Tween Setup() override;
};

class FadeOutTransition final : public BaseScreenTransition {
  DECLARE_CLASS(FadeOutTransition, BaseScreenTransition);

 private:
  engine::Tween Setup() override;
};

class ZoomInTransition final : public BaseScreenTransition {
  DECLARE_CLASS(ZoomInTransition, BaseScreenTransition);

 private:
  engine::Tween Setup() override;
};

class ZoomOutTransition final : public BaseScreenTransition {
  DECLARE_CLASS(ZoomOutTransition, BaseScreenTransition);

 private:
  engine::Tween Setup() override;
};

// From `delta` away to the element's place: where it is, or where it was before it last moved out.
class MoveInTransition final : public BaseScreenTransition {
  DECLARE_CLASS(MoveInTransition, BaseScreenTransition);

  engine::Vec3 delta{0};
  engine::Ease ease = engine::Ease::InBack;

 private:
  engine::Tween Setup() override;
};

class MoveOutTransition final : public BaseScreenTransition {
  DECLARE_CLASS(MoveOutTransition, BaseScreenTransition);

  engine::Vec3 delta{0};
  engine::Ease ease = engine::Ease::OutBack;

 private:
  engine::Tween Setup() override;
};

// Moves the object's children by the screen's width or height, each `delay` after the one before.
class StaggeredMoveTransition : public BaseScreenTransition {
  DECLARE_CLASS(StaggeredMoveTransition, BaseScreenTransition);

  float delay = 0.1f;
  bool fromTop = false;
  bool fromBottom = false;
  bool fromLeft = false;
  bool fromRight = false;

 private:
  engine::Tween Setup() final;
  virtual engine::Tween Move(engine::SceneObject& child, engine::Vec3 offset, float seconds) = 0;
};

class StaggeredMoveInTransition final : public StaggeredMoveTransition {
  DECLARE_CLASS(StaggeredMoveInTransition, StaggeredMoveTransition);

 private:
  engine::Tween Move(engine::SceneObject& child, engine::Vec3 offset, float seconds) override;
};

class StaggeredMoveOutTransition final : public StaggeredMoveTransition {
  DECLARE_CLASS(StaggeredMoveOutTransition, StaggeredMoveTransition);

 private:
  engine::Tween Move(engine::SceneObject& child, engine::Vec3 offset, float seconds) override;
};

}  // namespace tilehaven::ui
