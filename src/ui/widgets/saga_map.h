// A prototype of a scrolling map of gates, with sample texts.
#pragma once

#include "ui/scene/ui_screen_component.h"

namespace tilehaven::ui {

// Sizes its scroll view's content to hold the whole map, which stays where it is.
class SagaMap final : public UIScreenComponent {
  DECLARE_CLASS(SagaMap, UIScreenComponent);

 private:
  void OnFirstRun() override;
};

class SagaMapGate final : public UIScreenComponent {
  DECLARE_CLASS(SagaMapGate, UIScreenComponent);

  void SetSelected(bool selected);
  // At most one gate is selected, and a second click leaves none.
  void Clicked();
  void EnterButton();

  bool Selected = false;

 private:
  void OnFirstRun() override;

  static inline Handle<SagaMapGate> PreviousSelectedGate;
};

}  // namespace tilehaven::ui
