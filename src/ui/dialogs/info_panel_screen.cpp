#include "ui/dialogs/info_panel_screen.h"

#include "engine/input/input.h"
#include "engine/render/display.h"

namespace tilehaven::ui {

using namespace engine;
using services::Localizable;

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
  container.RectTransform()->SetPivot({pointer.x > Display::Width() / 2.0f, pointer.y > Display::Height() / 2.0f});
  container->SetPosition(Vec3(pointer, 0));
}

}  // namespace tilehaven::ui
