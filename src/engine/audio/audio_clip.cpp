/*
 * Reads sound files held in memory through libsndfile, which gets at the bytes by callbacks.
 * FromBytes opens a file only to check its header, then keeps the encoded bytes; Decode opens them
 * again at each call and turns the samples into 16-bit integers. A clip with `sameAs` takes over
 * the other clip's bytes and format when it is enabled.
 */
#include "engine/audio/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>

#include "base/format.h"

namespace tilehaven::engine {
namespace {

// About twenty minutes of stereo. A header may claim any length.
constexpr int64_t MOST_FRAMES = 50'000'000;

// A sound file in memory, open for reading.
class SoundFile {
 public:
  explicit SoundFile(std::string_view bytes) : bytes(bytes) {
    SF_VIRTUAL_IO io{.get_filelen = [](void* self) { return Of(self).Size(); },
                     .seek = [](sf_count_t offset, int whence, void* self) { return Of(self).Seek(offset, whence); },
                     .read = [](void* into, sf_count_t count, void* self) { return Of(self).Read(into, count); },
                     .write = nullptr,
                     .tell = [](void* self) { return Of(self).position; }};
    // The library calls back with `this`, so the object must stay where it is and is not copied.
    // When this throws, the destructor does not run, and there is no file to close.
    file = sf_open_virtual(&io, SFM_READ, &info, this);
    if (!file) throw FormatError(Format("not a sound: {0}", sf_strerror(nullptr)));
  }
  ~SoundFile() { sf_close(file); }
  SoundFile(const SoundFile&) = delete;

  const SF_INFO& Info() const { return info; }

  // As floats, since the library neither scales nor clips a file of floats that is read as integers.
  std::vector<float> ReadSamples() {
    std::vector<float> samples(info.frames * info.channels);
    // Cuts the buffer to the frames that were really decoded, in case the file ends early; a
    // negative result counts as none.
    samples.resize(std::max<sf_count_t>(sf_readf_float(file, samples.data(), info.frames), 0) * info.channels);
    return samples;
  }

 private:
  static SoundFile& Of(void* self) { return *static_cast<SoundFile*>(self); }

  sf_count_t Size() const { return std::ssize(bytes); }

  sf_count_t Seek(sf_count_t offset, int whence) {
    const sf_count_t origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? position : Size();
    // Clamped to the file, since the copy in Read throws for a position past the end.
    return position = origin + std::clamp(offset, -origin, Size() - origin);
  }

  sf_count_t Read(void* into, sf_count_t count) {
    const auto copied = static_cast<sf_count_t>(bytes.copy(static_cast<char*>(into), count, position));
    position += copied;
    return copied;
  }

  std::string_view bytes;
  sf_count_t position = 0;
  SF_INFO info{};
  SNDFILE* file = nullptr;
};

}  // namespace

DEFINE_CLASS(AudioClip, "AudioClip", FIELD(sameAs));

void AudioClip::OnEnable() {
  if (!sameAs) return;
  encoded = sameAs->encoded;
  frames = sameAs->frames;
  sampleRate = sameAs->sampleRate;
  channels = sameAs->channels;
}

Shared<AudioClip> AudioClip::FromBytes(platform::SharedBytes bytes) {
  // Info is copied out before the temporary SoundFile goes.
  const SF_INFO info = SoundFile(bytes.View()).Info();
  if (info.channels < 1 || info.channels > 2 || info.samplerate < 1 || info.frames < 0 || info.frames > MOST_FRAMES) {
    throw FormatError("a sound must have one or two channels and last no more than some minutes");
  }
  const Shared<AudioClip> clip = MakeShared<AudioClip>();
  clip->encoded = std::move(bytes);
  clip->frames = info.frames;
  clip->sampleRate = info.samplerate;
  clip->channels = info.channels;
  return clip;
}

std::vector<int16_t> AudioClip::Decode() const {
  // A clip without frames may have no bytes either, and those would not open.
  if (frames == 0) return {};
  const std::vector<float> samples = SoundFile(encoded.View()).ReadSamples();
  std::vector<int16_t> whole(samples.size());
  std::ranges::transform(samples, whole.begin(), [](float sample) {
    // Limits the sample to [-1, 1] and scales it: 1.5 gives 32767, and -0.5 gives -16383.
    return static_cast<int16_t>((Clamp01(sample) - Clamp01(-sample)) * INT16_MAX);
  });
  return whole;
}

}  // namespace tilehaven::engine
