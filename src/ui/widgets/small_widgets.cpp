/*
 * Small components that act on their own object. The one with several steps is ScaleToParent: on
 * creation it moves the children into a hidden container, and after the first layout it scales the
 * object and shows them.
 */
#include "ui/widgets/small_widgets.h"

#include <algorithm>

namespace tilehaven::ui {

using namespace engine;

DEFINE_CLASS(ScaleToParent, "ScaleToParent", FIELD(MaintainAspectRatio));
DEFINE_CLASS(CopySizeFromObject, "CopySizeFromObject", FIELD(objectToCopy));
DEFINE_CLASS(ContinuousRotation, "ContinuousRotation", FIELD(RotationSpeed));
DEFINE_CLASS(HideAfterAnimation, "HideAfterAnimation", METHOD(Hide));
DEFINE_CLASS(RichText_SortLayer_Script, "RichText_SortLayer_Script", FIELD(sortingLayer));

void ScaleToParent::OnCreate() {
  constexpr char CONTAINER_NAME[] = "ScaleToParent Container";

  // A copy of an object that was scaled before brings its container along.
  container = Owner().FindChild(CONTAINER_NAME);
  if (!container) container = SceneObject::Create(CONTAINER_NAME, Owner());
  // It covers this object exactly, so that anchored children stay where they are.
  const Handle<Rectangle> cover = container->GetOrAdd<Rectangle>();
  cover->SetAnchors(Anchors::Stretch());
  // The children keep their local values when they move, so the container needs the same pivot as
  // this object.
  cover->SetPivot(Area().Pivot());

  for (const Handle<SceneObject>& child : Owner().Children()) {
    if (child != container) child->SetParent(container, Keep::Local);
  }
  container->SetActive(false);
}

Routine ScaleToParent::ScaleAfterLayout() {
  // The sizes are read only at the end of the frame, after layout. A parent of 300 by 200 around
  // an object of 100 by 100 gives (3, 2), or (2, 2) when the aspect ratio is kept.
  co_await EndOfFrame();
  if (const Vec2 size = Area().Size(); size.x > 0 && size.y > 0) {
    Vec2 scale = Owner().Parent()->Get<Rectangle>()->Size() / size;
    if (MaintainAspectRatio) scale = Vec2(std::min(scale.x, scale.y));
    Owner().SetLocalScale({scale, Owner().LocalScale().z});
  }
  // This stands outside the size check, so the children also appear when an empty size left the
  // scale alone.
  container->SetActive(true);
}

void ContinuousRotation::OnFixedStep() {
  // Normalizing in each step keeps rounding errors from building up in the quaternion.
  Owner().SetLocalRotation(glm::normalize(Owner().LocalRotation() * AngleAxis(RotationSpeed, FORWARD)));
}

}  // namespace tilehaven::ui
