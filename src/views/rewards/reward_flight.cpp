/*
 * Points the particles at the destination and gives them the reward's icon before spawning, so
 * that both are set when the icons leave.
 */
#include "views/rewards/reward_flight.h"

#include <algorithm>

#include "model/player/game_currency.h"
#include "ui/effects/ui_particles.h"
#include "views/rewards/currency_icon.h"

namespace tilehaven::views {

namespace {

constexpr int64_t MOST_ICONS = 10;
constexpr float SPREAD_SECONDS = 0.25f;

}  // namespace

void FlyReward(ui::UIParticles& particles, const model::GameCurrency& reward, engine::Vec3 from,
               const Handle<engine::SceneObject>& destination) {
  if (!destination) return;
  particles.SetDestinationObject(destination);
  SetCurrencyIcon(particles, reward);
  // Clamped in 64 bits before narrowing: 5,000,000,000 gives 10 icons, and a negative amount gives
  // none.
  const int count = static_cast<int>(std::clamp<int64_t>(reward.currencyAmount, 0, MOST_ICONS));
  particles.SpawnEffectFlyToSelf(from, count, SPREAD_SECONDS);
}

}  // namespace tilehaven::views
