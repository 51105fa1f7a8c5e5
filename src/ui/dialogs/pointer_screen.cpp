/*
 * Places a pointer at a scene object plus an offset and follows that object every frame. Filling
 * also settles how it is drawn: one step above the target's canvas or, if a mask or clipping
 * scroll view is close above the target, as a child of that ancestor, so that it is cut off
 * together with the target.
 */
#include "ui/dialogs/pointer_screen.h"

#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/mask.h"
#include "ui/screen/screen_actions.h"

namespace tilehaven::ui {
namespace {

class OpenPointerScreen final : public OpenScreen<PointerScreenController> {
  DECLARE_CLASS(OpenPointerScreen, OpenScreen);

  SceneObjectParam referenceObject;
  engine::Param<engine::Vec3> offset;

 private:
  Option BuildOption() override { return {.referenceObject = referenceObject.Get(), .offset = offset.Get()}; }
};

DEFINE_CLASS(OpenPointerScreen, "Nimbra.Tilehaven.UI.OpenPointerScreen", FIELD(referenceObject), FIELD(offset));

}  // namespace

DEFINE_CLASS(PointerScreenController, "Nimbra.Tilehaven.UI.PointerScreenController");

void PointerScreenController::Register(engine::Registries& registries) { AddScreen<OpenPointerScreen>(registries); }

void PointerScreenController::Fill() {
  if (const auto& target = option.referenceObject) {
    // Comes first, because JoinMaskOf may give this order up again. A target canvas at 5 puts the
    // screen at 6.
    if (const auto targetCanvas = target->FindInParents<engine::Canvas>()) SetSortOrder(targetCanvas->SortOrder() + 1);
    JoinMaskOf(*target);
  }
  UpdatePosition();
}

void PointerScreenController::OnFrame() {
  Base::OnFrame();
  UpdatePosition();
}

void PointerScreenController::JoinMaskOf(const engine::SceneObject& target) {
  // Tries the target's parent and the two levels above it. A mask further up is not considered.
  constexpr int LEVELS = 3;
  Handle<engine::SceneObject> ancestor = target.Parent();
  for (int level = 0; ancestor && level < LEVELS; ++level, ancestor = ancestor->Parent()) {
    const auto scrollView = ancestor->Get<engine::ScrollView>();
    // A scroll view counts only if it clips. The nearest match wins, as the loop returns there.
    if (!ancestor->Get<engine::Mask>() && !(scrollView && scrollView->Clips())) continue;
    Owner().SetParent(ancestor);
    // With an order of its own it would escape the mask; as the last child it is on top all the same.
    return canvas->InheritSortOrder();
  }
}

void PointerScreenController::UpdatePosition() {
  // Without a target the offset alone is the position.
  const engine::Vec3 target = option.referenceObject ? option.referenceObject->Position() : engine::Vec3(0);
  Child("[Screen Container]")->SetPosition(target + option.offset);
}

}  // namespace tilehaven::ui
