#include "ui/dialogs/info_panel_screen.h"

#include "engine/canvas/rectangle.h"
#include "engine/input/input.h"
#include "engine/render/display.h"

namespace tilehaven::ui {

using namespace engine;
using services::Localizable;

namespace {

// How far in from the panel's corner the arrow's tip lies, and how much of the arrow lies on the panel's border.
constexpr float ARROW_INSET = 44;
constexpr float ARROW_OVERLAP = 4;

}  // namespace

DEFINE_CLASS(InfoPanelScreenController, "Nimbra.Tilehaven.UI.InfoPanelScreenController");

void InfoPanelScreenController::Fill() {
  if (const Node title = Child("[Title]")) title.SetText(Localizable::Localize(option.infoTitleKey, {}, "Error"));
  if (const Node message = Child("[Message]")) {
    message.SetText(Localizable::Localize(option.infoMsgKey, option.infoMsgParams, "Info is missing!"));
  }
}

void InfoPanelScreenController::Bind() {
  Node(Owner()).AddEventTrigger(PointerEventType::Click, {this, [this] { Close(); }});
  MoveToPointer();
}

void InfoPanelScreenController::MoveToPointer() {
  const Vec2 pointer = Input::PointerPosition();
  const Node container = Child("[Screen Container]");
  // It extends from the tap towards the middle of the screen.
  const Vec2 corner{pointer.x > Display::Width() / 2.0f, pointer.y > Display::Height() / 2.0f};
  container.RectTransform()->SetPivot(corner);
  const Node arrow = Child("[Arrow]");
  Rectangle* const point = arrow ? Rectangle::Of(*arrow) : nullptr;
  if (!point) {
    container->SetPosition(Vec3(pointer, 0));
    return;
  }
  // With an arrow it stands clear of what was tapped, beyond the arrow that points there from near its corner.
  const Vec2 outwards{corner.x ? 1.0f : -1.0f, corner.y ? 1.0f : -1.0f};
  // The pointer is in pixels, and the canvas may scale what it holds.
  const Vec2 scale(container->WorldScale());
  const float length = point->Height() - ARROW_OVERLAP;
  container->SetPosition(Vec3(pointer + Vec2(outwards.x * ARROW_INSET, -outwards.y * length) * scale, 0));
  point->SetAnchors(Anchors::At(corner));
  // The picture points down from its top edge, which turns on the panel's edge to point up.
  point->SetPivot({0.5f, 1});
  point->SetAnchoredPosition({-outwards.x * ARROW_INSET, -outwards.y * ARROW_OVERLAP});
  arrow->SetLocalEuler({0, 0, corner.y ? 180.0f : 0.0f});
}

}  // namespace tilehaven::ui
