/*
 * Sound is tested at three levels: clips are decoded from a generated tone, sources run against
 * the clock with no device, and a loopback device renders samples that can be measured. The
 * loopback fixture builds on the plain one, so both use the same tone and source. The case of a
 * machine without speakers runs in a child process, because it changes the environment.
 */
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "base/run_state.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/time.h"
#include "fixtures/engine/engine_test.h"

namespace tilehaven::engine {
namespace {

constexpr int RATE = 22050;
constexpr int HERTZ = 440;

// Builds a mono 16-bit PCM WAV file. The RIFF size leaves out its own eight leading bytes, so it
// is 36 bytes of headers plus two bytes a frame.
std::string ToneFile(double seconds) {
  std::string bytes;
  // Writes the lowest bytes first, as WAV requires; a negative sample keeps its two's complement
  // form.
  const auto put = [&](int number, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(number >> (8 * i)));
  };
  const int frames = static_cast<int>(seconds * RATE);
  bytes += "RIFF";
  put(36 + frames * 2, 4);
  bytes += "WAVEfmt ";
  for (const auto& [number, size] : {std::pair(16, 4), {1, 2}, {1, 2}, {RATE, 4}, {RATE * 2, 4}, {2, 2}, {16, 2}}) {
    put(number, size);
  }
  bytes += "data";
  put(frames * 2, 4);
  for (int i = 0; i < frames; ++i) put(static_cast<int>(8000 * std::sin(2 * std::numbers::pi * HERTZ * i / RATE)), 2);
  return bytes;
}

class AudioTest : public test::EngineTest {
 public:
  Shared<AudioClip> tone = AudioClip::FromBytes(platform::SharedBytes(ToneFile(1)));
  Handle<AudioSource> source = SceneObject::Create("Speaker")->Add<AudioSource>();
};

TEST_F(AudioTest, AClipKnowsItsLengthAndRefusesWhatIsNoSound) {
  EXPECT_EQ(tone->Length(), 1);
  // The header still promises a full second, but only (22050 - 44) / 2 = 11003 frames are there,
  // about 0.499 s. The length must come from the data present.
  EXPECT_NEAR(AudioClip::FromBytes(platform::SharedBytes(ToneFile(1).substr(0, RATE)))->Length(), 0.5, 0.01);
  for (const std::string& bytes : {std::string(), std::string(200, 'x'), ToneFile(1).substr(0, 30)}) {
    EXPECT_THROW(AudioClip::FromBytes(platform::SharedBytes(bytes)), FormatError);
  }
}

TEST_F(AudioTest, ASecondNameHasTheSameSound) {
  catalog.AddFile("sounds/bell.wav", ToneFile(0.5));
  const auto chime = catalog.LoadXml<AudioClip>(R"(<AudioClip name="Chime" sameAs="sounds/bell"/>)");
  EXPECT_EQ(chime->Length(), 0.5f);
  EXPECT_EQ(chime->Channels(), 1);
  EXPECT_EQ(chime->Decode().size(), RATE / 2);
  EXPECT_EQ(chime->Decode(), catalog.LoadNow<AudioClip>("sounds/bell")->Decode());
  EXPECT_TRUE(catalog.LoadXml<AudioClip>("<AudioClip/>")->Decode().empty());
}

TEST_F(AudioTest, WithoutADeviceSoundsLastByTheUnscaledClockAndThePitch) {
  Time::SetScale(0);
  source->SetPitch(2);
  source->PlayOneShot(tone);
  // At pitch 2 the one-second tone takes 0.5 s, so it is checked at 0.45 and at 0.55 s. The time
  // scale of 0 must not hold it up.
  RunSeconds(0.45);
  EXPECT_TRUE(source->IsPlaying());
  RunSeconds(0.1);
  EXPECT_FALSE(source->IsPlaying());
  // Silent for a while, it follows the next sound just the same.
  RunSeconds(1);
  source->PlayOneShot(tone);
  RunSeconds(0.45);
  EXPECT_TRUE(source->IsPlaying());
  RunSeconds(0.1);
  EXPECT_FALSE(source->IsPlaying());

  source->SetClip(tone);
  source->SetLoop(true);
  source->Play();
  RunSeconds(3);
  EXPECT_TRUE(source->IsPlaying());
  source->Owner().SetActive(false);
  // An inactive source must not start a one-shot either.
  source->PlayOneShot(tone);
  EXPECT_FALSE(source->IsPlaying());
}

TEST(AudioDeathTest, AMachineWithoutSpeakersRunsSilent) {
  // The library reads its settings once in a process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto runsSilent = [] {
    setenv("ALSOFT_DRIVERS", "none", 1);
    return !ProvideSpeakers() && !TryUse<AudioDevice>() && test::Logged("Running silent");
  };
  // _Exit ends the child without running static destructors; exit code 0 means that all three
  // conditions held.
  EXPECT_EXIT(std::_Exit(runsSilent() ? 0 : 1), testing::ExitedWithCode(0), "");
}

class LoopbackTest : public AudioTest {
 public:
  struct Heard {
    float peak = 0;
    int hertz = 0;
  };

  // The device member is initialised before this body runs, but the source in the base class is
  // older than both.
  LoopbackTest() { Provide<AudioDevice>(device); }

  // Measures a tenth of a second. Each upward zero crossing is one wave, so 44 of them give 440
  // hertz; the result moves in steps of 10, hence the tolerance in the tests.
  Heard Listen() {
    RunFrames();
    device->Render(0.05);  // Changes are faded in.
    const std::vector<float> samples = device->Render(0.1);
    Heard heard;
    for (size_t i = 1; i < samples.size(); ++i) {
      heard.peak = std::max(heard.peak, std::abs(samples[i]));
      if (samples[i - 1] < 0 && samples[i] >= 0) heard.hertz += 10;
    }
    return heard;
  }

  std::shared_ptr<LoopbackDevice> device = OpenLoopbackDevice();
};

TEST_F(LoopbackTest, VolumePitchAndTheMixerReachWhatIsPlaying) {
  AudioMixer mixer;
  mixer.Declare("music");
  source->SetBus("music");
  source->SetClip(tone);
  source->SetLoop(true);
  source->Play();
  const Heard plain = Listen();
  EXPECT_GT(plain.peak, 0.1f);
  EXPECT_NEAR(plain.hertz, HERTZ, 10);

  source->SetVolume(0.5f);
  source->SetPitch(1.5f);
  const Heard tuned = Listen();
  EXPECT_NEAR(tuned.peak / plain.peak, 0.5, 0.02);
  EXPECT_NEAR(tuned.hertz, HERTZ * 1.5, 10);

  EXPECT_TRUE(mixer.SetParameter("music", -20));
  device->Render(2);
  // The mixer's -20 is a factor of 0.1, on top of the volume: 0.5 * 0.1 = 0.05.
  EXPECT_NEAR(Listen().peak / plain.peak, 0.05, 0.005);
  mixer.SetParameter("music", -80);
  // Exactly zero is asked for, so -80 has to mean silence and not just a very small factor.
  EXPECT_EQ(Listen().peak, 0);
  EXPECT_EQ(mixer.GetParameter("music"), -80);
  // Another bus is followed at once, and so is the first one again.
  source->SetBus("");
  EXPECT_NEAR(Listen().peak / plain.peak, 0.5, 0.02);
  source->SetBus("music");
  EXPECT_EQ(Listen().peak, 0);
  EXPECT_FALSE(mixer.SetParameter("other", 0) || mixer.GetParameter("other"));
}

TEST_F(LoopbackTest, OneShotsOverlapAndEndWithTheirSource) {
  source->PlayOneShot(tone);
  const float single = Listen().peak;
  source->Stop();
  source->PlayOneShot(tone);
  // The fixture gives up its own reference here, so playback has to keep the clip alive. Both
  // shots start in the same frame and in phase, so their peaks add up to 1 + 0.5.
  source->PlayOneShot(std::exchange(tone, nullptr), 0.5f);
  EXPECT_NEAR(Listen().peak / single, 1.5, 0.02);
  source->Owner().DestroyNow();
  EXPECT_LT(Listen().peak, 1e-4f);
}

}  // namespace
}  // namespace tilehaven::engine
