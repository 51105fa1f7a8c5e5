// Tells the local player that a discard is due: a glow that sweeps along the hand, and a pulsing label.
#pragma once

#include "engine/scene/scene_singleton.h"
#include "engine/tween/tween.h"

namespace tilehaven::engine {
class Label3D;
class SpriteRenderer;
}  // namespace tilehaven::engine

namespace tilehaven::match {

class DiscardAdvice final : public engine::SceneSingleton<DiscardAdvice> {
  DECLARE_CLASS(DiscardAdvice, engine::SceneSingleton<DiscardAdvice>);

  // Without a tile in the hand only the label shows.
  void SetVisible(bool visible);
  // Ends the sweep.
  void ResetGlowSequence();

 private:
  void OnCreate() override;
  void OnFirstRun() override;

  Handle<engine::SceneObject> GlowTransform;
  Handle<engine::SpriteRenderer> GlowSprite;
  engine::Color GlowColor;
  engine::Vec3 GlowPosition{0};
  engine::Tween GlowSequence;
  Handle<engine::Label3D> Label;
  engine::Vec3 LabelOffset{0};
};

}  // namespace tilehaven::match
