// A claimed reward flies as its icons from where it was claimed to where it is counted: one icon for each unit, ten at
// most, leaving over a quarter of a second.
#pragma once

#include "base/handle.h"
#include "engine/math.h"
#include "model/fwd.h"

namespace tilehaven::engine {
class SceneObject;
}

namespace tilehaven::ui {
class UIParticles;
}

namespace tilehaven::views {

// Without a destination nothing flies.
void FlyReward(ui::UIParticles& particles, const model::GameCurrency& reward, engine::Vec3 from,
               const Handle<engine::SceneObject>& destination);

}  // namespace tilehaven::views
