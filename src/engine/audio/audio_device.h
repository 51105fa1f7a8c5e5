// Where sound goes. Sources use the AudioDevice that was provided; with none they run silent.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace tilehaven::engine {

// One clip on its way out. Destroying it stops the sound.
class Voice {
 public:
  struct Tuning {
    float gain = 1;
    float pitch = 1;
    bool loop = false;

    bool operator==(const Tuning&) const = default;
  };

  virtual ~Voice() = default;
  virtual void Tune(const Tuning& tuning) = 0;
  virtual bool IsSounding() const = 0;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Null when the device has no voice to spare.
  virtual std::unique_ptr<Voice> Play(const Shared<AudioClip>& clip, const Voice::Tuning& tuning) = 0;
};

// Mixes into memory, on demand.
class LoopbackDevice : public AudioDevice {
 public:
  static constexpr int SAMPLE_RATE = 44100;

  // The next stretch of sound, as one channel.
  virtual std::vector<float> Render(double seconds) = 0;
};

// Opens the system's speakers and provides them as the AudioDevice. Where there are none it logs a warning and gives
// false, and the game runs silent.
bool ProvideSpeakers();
// Throws when that fails.
std::shared_ptr<LoopbackDevice> OpenLoopbackDevice();

}  // namespace tilehaven::engine
