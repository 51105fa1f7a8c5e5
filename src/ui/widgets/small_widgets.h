// Components that each do one small thing to their object.
#pragma once

#include "engine/canvas/rectangle.h"

namespace tilehaven::ui {

// Scales its object, once, to fill the parent. The children move into a container, which is hidden until then.
class ScaleToParent final : public engine::CanvasElement {
  DECLARE_CLASS(ScaleToParent, engine::CanvasElement);

  bool MaintainAspectRatio = true;

 private:
  void OnCreate() override;
  void OnFirstRun() override { StartRoutine(ScaleAfterLayout()); }
  engine::Routine ScaleAfterLayout();

  Handle<engine::SceneObject> container;
};

// Takes another rectangle's size, once.
class CopySizeFromObject final : public engine::CanvasElement {
  DECLARE_CLASS(CopySizeFromObject, engine::CanvasElement);

  Handle<engine::Rectangle> objectToCopy;

 private:
  void OnFirstRun() override { Area().SetSize(objectToCopy->Size()); }
};

class ContinuousRotation final : public engine::Component {
  DECLARE_CLASS(ContinuousRotation, engine::Component);

  float RotationSpeed = 0;  // Degrees about its own z axis in each fixed step.

 private:
  void OnFixedStep() override;
};

// For the event at the end of a clip.
class HideAfterAnimation final : public engine::Component {
  DECLARE_CLASS(HideAfterAnimation, engine::Component);

  void Hide() { Owner().SetActive(false); }
};

// Only holds the number.
class RichText_SortLayer_Script final : public engine::Component {
  DECLARE_CLASS(RichText_SortLayer_Script, engine::Component);

  int sortingLayer = 0;
};

}  // namespace tilehaven::ui
