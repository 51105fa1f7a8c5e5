// Sprays icons across a canvas from a point to a target, which bounces and updates its counter when the first one
// arrives. Each registers as a magnet under its object's name.
#pragma once

#include <string>
#include <string_view>

#include "ui/pools/scene_object_pool.h"

namespace tilehaven::engine {
class Label;
class Sprite;
}  // namespace tilehaven::engine

namespace tilehaven::ui {

class UIParticles final : public engine::Component {
  DECLARE_CLASS(UIParticles, engine::Component);

  using Object = Handle<engine::SceneObject>;

  static void RegisterMagnet(std::string_view name, Handle<UIParticles> magnet);
  // Builds one on a new object, beside the destination.
  static Handle<UIParticles> RegisterMagnet(std::string_view name, Object particleTemplate, Object destination,
                                            Handle<engine::Label> label);
  static Handle<UIParticles> GetMagnet(std::string_view name);
  // Destroys their objects.
  static void ResetAllMagnets();

  // With the magnet of that name, which is returned. SpawnFull builds it when there is none.
  static Handle<UIParticles> Spawn(std::string_view name, int particleCount, std::string newText, engine::Vec3 start,
                                   engine::Vec3 end, float durationOfSpawning, float delayBeforeStart,
                                   float delayBeforeText);
  static Handle<UIParticles> SpawnFull(std::string_view name, Object particleTemplate, Object destination,
                                       Handle<engine::Label> label, int particleCount, std::string newText,
                                       engine::Vec3 start, engine::Vec3 end, float durationOfSpawning,
                                       float delayBeforeStart, float delayBeforeText);

  void SetDestinationObject(Object destination) { DestinationObject = destination; }
  void SetParticleImage(const Shared<engine::Sprite>& sprite);
  void SetParticleImage(std::string library, std::string name);

  // Between points of the world. Each particle leaves at a random moment of the duration.
  void SpawnEffect(engine::Vec3 start, engine::Vec3 end, int particleCount, float durationOfSpawning,
                   float delayBeforeStart = 0);
  // To where the destination is now.
  void SpawnEffectFlyToSelf(engine::Vec3 start, int particleCount, float duration, float delayBeforeStart = 0);

  std::string Label_GetText() const;
  void Label_SetTextImmediately(std::string_view text);
  void Label_SetTextChange(std::string text, float delayAfterParticleArrival);

  Object ParticleTemplate;
  bool IsMultiSpriteSupport = false;  // Every particle loads the current library sprite as it leaves.
  Object DestinationObject;
  Object ParentTransform;  // By default the parent of the first destination, or else its own object.
  Handle<engine::Label> Label;

 private:
  void OnCreate() override;
  void OnDestroy() override;

  std::vector<Object> TemplateAndCopies();
  engine::Routine Fly(engine::Vec3 start, engine::Vec3 end, float delay);
  void OnLanded(Object particle);
  engine::Routine Arrive();

  SceneObjectPool particlePool;
  std::string libraryName;
  std::string spriteName;
  std::string Label_DesiredText;
  float Label_DelayAfterParticleArrival = 0;
  bool arrived = false;
};

// On a target of UIParticles: how strongly it bounces.
class ParticleBounceFactor final : public engine::Component {
  DECLARE_CLASS(ParticleBounceFactor, engine::Component);

  static constexpr float DEFAULT = 1.1f;

  float bounceFactor = DEFAULT;
};

}  // namespace tilehaven::ui
