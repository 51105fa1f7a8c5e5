/*
 * Emitters are built from template text, run for a set time and then judged by the particles they
 * hold or by the pixels they draw. Time adds up within a test: a run goes on from where the last
 * one stopped, so the expected counts depend on the order of the calls.
 */
#include "engine/animation/particle_emitter.h"
#include "engine/render/pixels.h"
#include "fixtures/engine/engine_test.h"
#include "sim/driver/screenshot.h"

namespace tilehaven::engine {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

class ParticleTest : public test::EngineTest {
 public:
  // An eighth of a second is exact in binary, so steps add up to the tested times without
  // rounding.
  ParticleTest() { frameSeconds = 0.125; }

  void Make(const std::string& attributes) {
    emitter = Spawn("<Template><ParticleEmitter " + attributes + "/></Template>")->Get<ParticleEmitter>();
  }
  std::vector<Particle> After(double seconds) {
    RunSeconds(seconds);
    std::vector<Particle> particles;
    emitter->VisitParticles([&](const Particle& particle) { particles.push_back(particle); });
    return particles;
  }

  Handle<ParticleEmitter> emitter;
};

TEST_F(ParticleTest, ABurstFliesFallsAndComesAgainOnActivation) {
  Make(R"(burst="5" delay="0.25" spread="0" direction="0" speed="100 200" gravity="0 -80" grow="0: 1; 1: 0")");
  EXPECT_THAT(After(0.125), IsEmpty());
  const std::vector<Particle> particles = After(0.625);
  ASSERT_THAT(particles, SizeIs(5));
  EXPECT_NE(particles[0].position.x, particles[1].position.x);
  // Half a second has passed since the delay ended: x lies between 100 * 0.5 and 200 * 0.5, and y
  // is -80 * 0.5² / 2 = -10.
  for (const Particle& particle : particles) {
    EXPECT_NEAR(particle.position.x, 75, 25);
    EXPECT_FLOAT_EQ(particle.position.y, -10);
    EXPECT_FLOAT_EQ(particle.size, 16);
  }
  EXPECT_THAT(After(0.5), IsEmpty());
  emitter->Owner().SetActive(false);
  emitter->Owner().SetActive(true);
  EXPECT_THAT(After(0.5), SizeIs(5));
}

TEST_F(ParticleTest, StreamsAndRepeatedBurstsKeepTheirPace) {
  Make(R"(rate="8" burst="10" period="0.75" duration="2")");
  EXPECT_THAT(After(0.5), SizeIs(5 + 10));
  // At 1.5 s the first burst is gone; those at 0.75 and 1.5 s remain, with one second's worth of
  // the stream.
  EXPECT_THAT(After(1), SizeIs(8 + 20));
  EXPECT_THAT(After(1.5), IsEmpty());
  Make(R"(rate="1e9" burst="2000000000" period="1e-9" prewarm="true")");
  // However extreme the rates, the count stops at 4000.
  EXPECT_THAT(After(0.125), SizeIs(4000));
}

TEST_F(ParticleTest, DrawsInItsPlaceOnACanvasAndFacingTheCameraInTheWorld) {
  Display::SetSize(100, 100);
  // The camera looks along the x axis, so a particle that did not turn towards it would be seen
  // edge-on.
  Spawn(R"(<Template>
    <Object position="500 0 0" rotation="0 -90 0"><Camera orthographic="true" size="50"/></Object>
    <Object position="0 30 0"><ParticleEmitter burst="1" speed="0" size="20" fade="1" color="#00ff00"/></Object>
  </Template>)");
  Spawn(R"(<Template><Canvas reference="100 100"/>
    <Object><ParticleEmitter burst="1" speed="0" size="30" fade="1" color="#ff0000"/></Object>
    <Object size="10"><Image color="#0000ff"/></Object>
  </Template>)");
  RunFrames();
  const Bitmap picture = sim::Screenshot();
  EXPECT_THAT(PixelAt(picture, 55, 80), LooksLike(GREEN));
  EXPECT_THAT(PixelAt(picture, 60, 50), LooksLike(RED));
  EXPECT_THAT(PixelAt(picture, 50, 50), LooksLike(BLUE));
  EXPECT_THAT(PixelAt(picture, 70, 50), LooksLike(BLACK));
}

}  // namespace
}  // namespace tilehaven::engine
