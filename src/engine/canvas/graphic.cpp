/*
 * Works out the renderer alpha from a stored fade whenever it is asked for, so a fade needs no
 * update per frame.
 */
#include "engine/canvas/graphic.h"

#include "engine/canvas/layout/layout.h"
#include "engine/scene/time.h"

namespace tilehaven::engine {
namespace {

double Now(bool unscaled) { return unscaled ? Time::UnscaledNow() : Time::Now(); }

}  // namespace

DEFINE_CLASS(Graphic, "Graphic", FIELD(color), FIELD(hit));

float Graphic::RendererAlpha() const {
  if (!(fade.seconds > 0)) return fade.to;
  return Lerp(fade.from, fade.to, Clamp01(static_cast<float>(Now(fade.unscaled) - fade.start) / fade.seconds));
}

void Graphic::CrossFadeAlpha(float target, float seconds, bool ignoreTimeScale) {
  // Starts from the present alpha: a fade from 0 to 1 over 2 seconds, replaced after 0.5, goes on
  // from 0.25.
  fade = {RendererAlpha(), Clamp01(target), seconds, Now(ignoreTimeScale), ignoreTimeScale};
}

void Graphic::NotePreferredSizeChanged() {
  if (Get<SizeToContent>()) MarkLayoutDirty(Owner());
}

}  // namespace tilehaven::engine
