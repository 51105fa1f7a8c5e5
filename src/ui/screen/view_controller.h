// The bases of every view and screen. A ViewController finds its "[Bracketed]" children by name, copies its in-view
// templates and has a slow periodic update; a UIViewController also owns a canvas, a raycaster and a canvas group.
// An override of one of the component's hooks calls the base's first.
#pragma once

#include <string_view>

#include "engine/canvas/canvas.h"
#include "ui/scene_object_extensions.h"
#include "ui/screen/children_lookup.h"

namespace tilehaven::ui {

class ViewController : public engine::Component {
  DECLARE_CLASS(ViewController, engine::Component);

  // Empty for an unknown name, and until the view is created, which is when its object is first active.
  Node Child(std::string_view name) const { return {childrenLookup.GetChild(name), name}; }

  // The next frame runs SlowUpdate, unless slow updates are off.
  void RequestSlowUpdate() { requestImmediateSlowUpdate = true; }

  // In unscaled seconds; 0 switches slow updates off.
  float slowUpdateRate = 0.3f;

 protected:
  ViewController() = default;

  void OnCreate() override;
  void OnFirstRun() override { started = true; }
  void OnFrame() override;
  virtual void SlowUpdate() {}

  bool Initialized() const { return initialized; }
  bool Started() const { return started; }

  Node GetTemplate(std::string_view name) const { return {childrenLookup.GetTemplate(name), name}; }
  // Without a parent the copy goes under the view's own object. Its children are not added to this view's.
  Node CreateFromTemplate(std::string_view name, Handle<engine::SceneObject> parent = nullptr) const {
    return {childrenLookup.CreateFromTemplate(name, parent), name};
  }
  Node CreateFromTemplate(std::string_view name, std::string_view parentName) const {
    return CreateFromTemplate(name, Child(parentName));
  }

 private:
  ChildrenLookup childrenLookup;
  bool initialized = false;
  bool started = false;
  bool requestImmediateSlowUpdate = false;
  float timeFromLastSlowUpdate = 0;
};

class UIViewController : public ViewController {
  DECLARE_CLASS(UIViewController, ViewController);

  int SortOrder() const { return canvas->SortOrder(); }
  void SetSortOrder(int order) { canvas->SetSortOrder(order); }

  // Taken from the object, or added to it, when the view is created.
  Handle<engine::Canvas> canvas;
  Handle<engine::Raycaster> graphicRaycaster;
  Handle<engine::CanvasGroup> canvasGroup;

 protected:
  UIViewController() = default;

  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace tilehaven::ui
