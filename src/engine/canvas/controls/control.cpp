#include "engine/canvas/controls/control.h"

#include "engine/canvas/canvas.h"
#include "engine/render/display.h"

namespace tilehaven::engine {
namespace {

constexpr Color PRESSED_TINT{0.82f, 0.82f, 0.82f, 1};
constexpr Color DISABLED_TINT{0.6f, 0.6f, 0.6f, 1};
constexpr float PRESSED_SCALE = 0.95f;
// In layout units, so that a long list row does not leap.
constexpr float LARGEST_SHRINK = 16;

// A backdrop that closes its dialog is a button too, but must not look like one.
bool IsBackdrop(const Rectangle& area) {
  const Rect shown = area.ScreenRect();
  return shown.width * shown.height > Display::Size().x * Display::Size().y / 2;
}

}  // namespace

DEFINE_CLASS(Control, "Control", FIELD(interactable), FIELD(feedback));

bool Control::AcceptsInput() const { return IsLive() && interactable && CanvasGroup::AllowsInteraction(Owner()); }

// A locked group does not dim it: every screen is locked while it closes.
Control::Look Control::CurrentLook() const {
  if (!feedback || (interactable && !pressed) || IsBackdrop(Area())) return {};
  if (!interactable) return {DISABLED_TINT};
  const float longestSide = std::max({Area().Width(), Area().Height(), 1.0f});
  return {PRESSED_TINT, std::max(PRESSED_SCALE, 1 - LARGEST_SHRINK / longestSide)};
}

void Control::OnPointer(const PointerEvent& event) {
  const bool accepts = AcceptsInput();
  if (event.IsPress()) pressed = accepts && event.type == PointerEventType::Down;
  if (accepts) OnInput(event);
}

}  // namespace tilehaven::engine
