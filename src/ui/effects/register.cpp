/*
 * Adds the effect components of this directory to the component registry that the caller passes
 * in. It takes two calls, of which the second adds only the sound event poster.
 */
#include "ui/effects/register.h"

#include "engine/registries.h"
#include "ui/effects/cycling_text.h"
#include "ui/effects/flying_reward.h"
#include "ui/effects/number_roller.h"
#include "ui/effects/post_sound_event.h"
#include "ui/effects/reward_spinner.h"
#include "ui/effects/ui_particles.h"

namespace tilehaven::ui {

void RegisterEffects(engine::Registries& registries) {
  registries.components.Add<NumberRoller, NumberRoller3D, MultiTextFade, MarqueeText, UIParticles, ParticleBounceFactor,
                            FlyingRewardSystem, FlyingRewardMagnet, RewardSpinner>();
  registries.components.Add<PostSoundEvent>();
}

}  // namespace tilehaven::ui
