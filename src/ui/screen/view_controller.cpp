/*
 * Gives views their child lookup and slow update, and UI views their canvas components. OnCreate
 * must run before children can be found by name.
 */
#include "ui/screen/view_controller.h"

#include "engine/scene/time.h"

namespace tilehaven::ui {

using namespace engine;

DEFINE_CLASS(ViewController, "UIToolKit.ViewController", FIELD(slowUpdateRate));
DEFINE_CLASS(UIViewController, "UIToolKit.UIViewController");

void ViewController::OnCreate() {
  childrenLookup = ChildrenLookup(Owner());
  initialized = true;
}

void ViewController::OnFrame() {
  if (slowUpdateRate <= 0) return;
  timeFromLastSlowUpdate += Time::UnscaledDelta();
  // A request skips the wait but not the rate check above. At a rate of 0.3, frames of 0.2 seconds
  // run the update on every second frame, as the extra 0.1 is dropped.
  if (timeFromLastSlowUpdate < slowUpdateRate && !requestImmediateSlowUpdate) return;
  timeFromLastSlowUpdate = 0;
  requestImmediateSlowUpdate = false;
  SlowUpdate();
}

void UIViewController::OnCreate() {
  Base::OnCreate();
  canvas = Owner().GetOrAdd<Canvas>();
  graphicRaycaster = Owner().GetOrAdd<Raycaster>();
  canvasGroup = Owner().GetOrAdd<CanvasGroup>();
}

void UIViewController::OnDestroy() {
  // Each handle is checked because its component may already be gone.
  if (graphicRaycaster) graphicRaycaster->Destroy();
  if (canvasGroup) canvasGroup->Destroy();
  if (canvas) canvas->Destroy();
}

}  // namespace tilehaven::ui
