/*
 * Slides a panel along the horizontal axis between its place at 0 and a hidden place at 600, and
 * plays the sound of a press.
 */
#include "match/hud/choice_panel.h"

#include "base/run_state_fwd.h"
#include "engine/tween/pose_tweens.h"
#include "platform/random.h"
#include "services/sound/audio_system.h"

namespace tilehaven::match {

using namespace engine;

void SlidePanel(SceneObject& panel, bool visible, bool animate) {
  constexpr float HIDDEN_X = 600;
  constexpr float SECONDS = 0.25f;

  // A slide out that is still under way would hide the next prompt when it ends.
  KillTweens(panel);
  const float x = visible ? 0 : HIDDEN_X;
  if (!animate) {
    // Only x is set; the panel keeps its height on the screen.
    panel.SetAnchoredPosition({x, panel.AnchoredPosition().y, 0});
    panel.SetActive(visible);
  } else if (visible) {
    panel.SetActive(true);
    MoveAnchoredTo(panel, Along::X, x, SECONDS).Ease(Ease::OutBack);
  } else {
    // The panel stays active until the slide ends, or it would vanish at once instead of moving
    // out.
    MoveAnchoredTo(panel, Along::X, x, SECONDS).Ease(Ease::InBack).OnComplete(NO_OWNER, [object = Handle(&panel)] {
      object->SetActive(false);
    });
  }
}

void PlayPressSound() {
  services::AudioSystem::PlaySound("ButtonPressed", 1, 0, Use<platform::Random>().Float(0.8f, 1.2f));
}

}  // namespace tilehaven::match
