// Rewards that spray across the table and home in on a point, and the counter that receives them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/scene_singleton.h"
#include "ui/pools/scene_object_pool.h"

namespace tilehaven::ui {

class FlyingRewardSystem final : public engine::SceneSingleton<FlyingRewardSystem> {
  DECLARE_CLASS(FlyingRewardSystem, engine::SceneSingleton<FlyingRewardSystem>);

  // Flat over the table.
  void SpawnBurst(engine::Vec3 start, engine::Vec3 end, int particleCount, float spraySize);
  Handle<engine::SceneObject> SpawnParticle(engine::Vec3 start, engine::Vec3 end, float spraySize);

  // In an arc, and scaled up to between 35 and 50. Without a pool they come from the system's own.
  void SpawnBurstSpecial(engine::Vec3 start, engine::Vec3 end, int particleCount, float spraySize,
                         const Shared<SceneObjectPool>& pool = nullptr);
  Handle<engine::SceneObject> SpawnParticleSpecial(engine::Vec3 start, engine::Vec3 end, float spraySize,
                                                   const Shared<SceneObjectPool>& pool, float arcHeight);

  Handle<engine::SceneObject> ParticleTemplate;

 private:
  void OnCreate() override;

  SceneObjectPool particlePool;
};

class FlyingRewardMagnet final : public engine::Component {
  DECLARE_CLASS(FlyingRewardMagnet, engine::Component);

  int64_t Value() const { return value; }
  void SetValue(int64_t newValue);

  // A second later the increment is added.
  void SpawnBurst(engine::Vec3 source, int particleCount, float spraySize, int64_t incrementValue);
  // At most four times a second.
  void PlayCoinSound();

  Handle<engine::SceneObject> ObjectToPulse;
  Handle<engine::SceneObject> Label;  // With a label of either kind.
  std::string LabelPrefix;
  std::string LabelPostfix;

 private:
  engine::Routine Receive(engine::Vec3 source, int particleCount, float spraySize, int64_t incrementValue);

  int64_t value = 0;
  std::optional<double> lastCoinCollectTime;
};

}  // namespace tilehaven::ui
