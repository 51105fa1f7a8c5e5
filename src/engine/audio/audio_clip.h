// A sound. Its length is known at once; the samples are decoded only when a device plays it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "platform/bytes.h"

namespace tilehaven::engine {

class AudioClip final : public Asset {
  DECLARE_CLASS(AudioClip, Asset);

  // From the bytes of a WAV, Ogg or FLAC file of one or two channels. Throws FormatError for anything else.
  static Shared<AudioClip> FromBytes(platform::SharedBytes bytes);

  // In seconds.
  float Length() const { return static_cast<float>(frames) / static_cast<float>(sampleRate); }
  int SampleRate() const { return sampleRate; }
  int Channels() const { return channels; }
  // The channels are interleaved.
  std::vector<int16_t> Decode() const;

  void OnEnable() override;

 private:
  // Content can offer a sound under a second name: <AudioClip name="Chime" sameAs="sounds/bell"/>.
  Shared<AudioClip> sameAs;
  // Shared with a clip of a second name, and with the kept file; a piece of music is megabytes.
  platform::SharedBytes encoded;
  int64_t frames = 0;
  int sampleRate = 1;
  int channels = 1;
};

}  // namespace tilehaven::engine
