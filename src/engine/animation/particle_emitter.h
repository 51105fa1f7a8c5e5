// Sparks, flames and confetti, on a canvas or in the world. The effect starts whenever the emitter becomes live, and
// moves with its object. A particle's whole flight follows from its number and its age, so nothing is kept or computed
// for a frame that is not drawn. An endless stream keeps to the ambient pace; bursts move at every frame.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/animation/curve.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite.h"

namespace tilehaven::engine {

class Graphic;

// In the emitter's own space.
struct Particle {
  Vec3 position;
  float size;
  float angle;
  Color color;
};

class ParticleEmitter final : public Drawable {
  DECLARE_CLASS(ParticleEmitter, Drawable);

  // From the start, with other random particles.
  void Restart();
  // Those in flight now.
  void VisitParticles(const std::function<void(const Particle&)>& visit) const;

  void Draw(DrawList& list) override;
  // Each particle is a quad along the two axes.
  void DrawParticles(DrawList& list, Color tint, Vec3 right, Vec3 up) const;

  Shared<Sprite> sprite;
  bool additive = false;

  float delay = 0;
  // A stream of so many a second, for `duration` seconds or without end.
  float rate = 0;
  std::optional<float> duration;
  // So many at once, and again after every `period` if that is above 0.
  int burst = 0;
  float period = 0;
  // Starts as if it had run for a while.
  bool prewarm = false;

  // Each particle draws its own from these ranges.
  Vec2 life{1};
  Vec2 speed{100};
  Vec2 size{32};
  Vec2 spin{0};
  // The box that they start in, and the fan that they leave in: degrees in the xy plane, 90 being up.
  Vec3 area{0};
  float direction = 90;
  float spread = 360;
  Vec3 gravity{0};
  // How quickly the starting speed dies away.
  float drag = 0;

  // With a second colour, each takes a mix of the two, at the first one's alpha.
  Color color;
  std::optional<Color> color2;
  // Factors of alpha and size over a life that runs from 0 to 1.
  Curve fade = Curve::Parse("0: 0; 0.1: 1; 0.6: 1; 1: 0");
  Curve grow{1};

 private:
  void OnEnable() override;
  void OnParentChanged() override { FindCanvas(); }

  void FindCanvas();
  float LongestLife() const;
  // When what it shows changes next.
  void NoteDue() const;
  // Nothing once its life is over.
  std::optional<Particle> ParticleAt(uint64_t number, float age) const;

  double startedAt = 0;
  uint64_t seed = 0;
  Handle<Graphic> graphic;
};

}  // namespace tilehaven::engine
