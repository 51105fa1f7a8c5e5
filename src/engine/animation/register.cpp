/*
 * Adds the animation components and the clip asset to the registries that it is given, by kind.
 */
#include "engine/animation/register.h"

#include "engine/animation/animator.h"
#include "engine/animation/particle_emitter.h"
#include "engine/registries.h"

namespace tilehaven::engine {

void RegisterAnimation(Registries& registries) {
  registries.components.Add<Animator, ParticleEmitter>();
  registries.assets.Add<AnimationClip>();
}

}  // namespace tilehaven::engine
