/*
 * Shows one toast at a time: Show copies the template from the catalog, Display fills and sizes
 * the copy, and OnFrame fades it in and out and finally destroys it.
 */
#include "engine/text/toast.h"

#include <algorithm>

#include "base/log.h"
#include "base/run_state_fwd.h"
#include "engine/canvas/canvas.h"
#include "engine/content/catalog.h"
#include "engine/scene/frame_due.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"

namespace tilehaven::engine {
namespace {

constexpr float FADE_SECONDS = 0.2f;

}  // namespace

DEFINE_CLASS(Toast, "Toast", FIELD(label), FIELD(maxWidth), FIELD(seconds));

void Toast::Show(const std::string& message) {
  // This comes first, so an old toast goes even when no template is found.
  if (const Handle<Toast> old = World::Current().FindFirst<Toast>()) old->Owner().DestroyNow();
  const Handle<SceneObject> stored = PerRun<Catalog>().FindNow<SceneObject>(TEMPLATE_NAME);
  if (!stored) return log::Warning("There is no template for the toast: {0}", message);
  stored->Copy()->Get<Toast>()->Display(message);
}

void Toast::Display(const std::string& message) {
  Owner().KeepAcrossScenes();
  shownAt = Time::UnscaledNow();
  Get<CanvasGroup>()->SetAlpha(0);

  label->SetText(message);
  Rectangle& bubble = *label->Owner().Parent()->Get<Rectangle>();
  const Vec2 margin = label->Area().Margin().Total();
  // Width comes before height: the label stretches with the bubble, and wrapped text needs its
  // width to tell its height.
  bubble.SetSize(HORIZONTAL, std::min(label->PreferredLength(HORIZONTAL) + margin.x, maxWidth));
  bubble.SetSize(VERTICAL, label->PreferredLength(VERTICAL) + margin.y);
}

void Toast::OnFrame() {
  const auto age = static_cast<float>(Time::UnscaledNow() - shownAt);
  // With 2.5 seconds in all, ages 0.1 and 2.4 both give 0.5.
  Get<CanvasGroup>()->SetAlpha(std::min(age, seconds - age) / FADE_SECONDS);
  if (age >= seconds) return Owner().Destroy();
  // Fading in or out, and else steady until the fade out.
  if (age < FADE_SECONDS || age > seconds - FADE_SECONDS) return FrameDue::Now();
  FrameDue::At(shownAt + seconds - FADE_SECONDS);
}

}  // namespace tilehaven::engine
