/*
 * Fades a ribbon out while another enabled ribbon belongs to a screen with a higher sort order,
 * and back in afterwards. Each ribbon enters a shared list while enabled, and compares itself with
 * that list every frame.
 */
#include "ui/widgets/dialog_ribbon.h"

#include <algorithm>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/scene/time.h"
#include "ui/screen/ui_screen_controller.h"

namespace tilehaven::ui {
namespace {

// As quick as a dialog's opening.
constexpr float FADE_SECONDS = 0.2f;

// Holds plain pointers and owns none; they stay valid because OnDisable takes each one out.
std::vector<const DialogRibbon*>& Live() {
  static std::vector<const DialogRibbon*> live;
  return live;
}

}  // namespace

DEFINE_CLASS(DialogRibbon, "DialogRibbon");

void DialogRibbon::OnEnable() { Live().push_back(this); }

void DialogRibbon::OnDisable() { std::erase(Live(), this); }

// The class of a template that several classes open is added once it has been copied.
const Handle<UIScreenController>& DialogRibbon::Screen() const {
  // Stops at the nearest screen above and keeps it. While none is found, each call searches again.
  for (Handle<engine::SceneObject> above = Owner(); above && !screen; above = above->Parent()) {
    screen = above->Get<UIScreenController>();
  }
  return screen;
}

bool DialogRibbon::Covers(int order) const {
  const Handle<UIScreenController>& own = Screen();
  return own && own->Showing() && !own->Closing() && own->SortOrder() > order;
}

bool DialogRibbon::IsCovered() const {
  if (!Screen()) return false;
  const int order = screen->SortOrder();
  // The list includes this ribbon too, but an order is never greater than itself.
  return std::ranges::any_of(Live(), [&](const DialogRibbon* other) { return other->Covers(order); });
}

void DialogRibbon::OnFrame() {
  const Handle<engine::CanvasGroup> group = Get<engine::CanvasGroup>();
  if (!group) return;
  const float target = IsCovered() ? 0.0f : 1.0f;
  // A full fade takes 0.2 seconds, so a frame of 0.05 moves alpha by 0.25. The min and max stop it
  // at the target.
  const float step = engine::Time::UnscaledDelta() / FADE_SECONDS;
  group->SetAlpha(group->Alpha() < target ? std::min(target, group->Alpha() + step)
                                          : std::max(target, group->Alpha() - step));
}

}  // namespace tilehaven::ui
