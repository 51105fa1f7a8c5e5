/*
 * Registers the footer and background screens and builds the slide that moves a bar in from its
 * edge of the screen and out again. Both directions go through one template that differs only in
 * the kind of move and its easing.
 */
#include "screens/shell/menu/main_screen_frame.h"

#include "ui/screen/screen_actions.h"
#include "ui/screen/transitions.h"

namespace tilehaven::screens {
namespace {

using ui::ScreenTransitionGroup;

constexpr float SLIDE_SECONDS = 0.3f;
constexpr float SLIDE_DISTANCE = 80;

template <class Move>
Handle<ScreenTransitionGroup> Slide(ScreenEdge edge, ui::ScreenBase& screen, engine::Ease ease) {
  // A screen without the container gets no transition group at all.
  const ui::Node container = screen.Child("[Screen Container]");
  if (!container) return nullptr;
  const auto group = ScreenTransitionGroup::Create(screen.Owner(), SLIDE_SECONDS);
  const Handle<Move> move = group->Add<Move>(container);
  // The offset points towards the edge: 80 up for the top, 80 down for the bottom. It is the same
  // for both directions, since the type of move decides whether the container starts or ends
  // there.
  move->delta.y = edge == ScreenEdge::Top ? SLIDE_DISTANCE : -SLIDE_DISTANCE;
  move->ease = ease;
  return group;
}

}  // namespace

// The header calls this pair too, with ScreenEdge::Top.
Handle<ScreenTransitionGroup> SlideInFrom(ScreenEdge edge, ui::ScreenBase& screen) {
  return Slide<ui::MoveInTransition>(edge, screen, engine::Ease::InCubic);
}

Handle<ScreenTransitionGroup> SlideOutTo(ScreenEdge edge, ui::ScreenBase& screen) {
  return Slide<ui::MoveOutTransition>(edge, screen, engine::Ease::OutCubic);
}

DEFINE_CLASS(MainScreenFooterController, "Nimbra.Tilehaven.UI.MainScreenFooterController");
DEFINE_CLASS(BackgroundScreenController, "Nimbra.Tilehaven.UI.BackgroundScreenController");

void MainScreenFooterController::Register(engine::Registries& registries) {
  ui::AddScreen<MainScreenFooterController>(registries);
}

Handle<ScreenTransitionGroup> MainScreenFooterController::GenerateOpenningTransition() {
  return SlideInFrom(ScreenEdge::Bottom, *this);
}

Handle<ScreenTransitionGroup> MainScreenFooterController::GenerateClosingTransition() {
  return SlideOutTo(ScreenEdge::Bottom, *this);
}

void BackgroundScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<BackgroundScreenController>(registries);
}

}  // namespace tilehaven::screens
