/*
 * Plays clips through OpenAL, to the speakers or into memory. Play starts an OutputVoice, which
 * owns one OpenAL source and gets the clip's buffer from the Output, decoded on first use. The
 * device and its voices share the Output, so it lasts as long as either. OpenAL calls act on the
 * current context, so MakeCurrent comes before work on a source or a buffer.
 */
#include "engine/audio/audio_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <unordered_map>

#include "base/log.h"
#include "base/run_state.h"

namespace tilehaven::engine {
namespace {

// An open device and the clips uploaded to it. Voices share it, so that it closes after the last of them.
class Output {
 public:
  // Takes over the device. Throws when it is null or unusable.
  Output(ALCdevice* opened, std::vector<ALCint> attributes) : device(opened, alcCloseDevice) {
    // No sound has a place in the room, so headphone filters would only colour it.
    attributes.insert(attributes.end(), {ALC_HRTF_SOFT, ALC_FALSE, 0});
    // The 0 just added ends the list. A null device gives a null context, so both failures meet in
    // one throw; `device` then still closes what was opened, though ~Output does not run.
    context = device ? alcCreateContext(device.get(), attributes.data()) : nullptr;
    if (!context) throw Error("no sound device could be opened");
  }
  ~Output() {
    // The buffers go first, while their context is current, then the context, and after this body
    // `device` closes. No source uses the buffers any more, since every voice holds the Output.
    MakeCurrent();
    for (const auto& [id, buffer] : buffers) alDeleteBuffers(1, &buffer.name);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
  }
  Output(const Output&) = delete;

  ALCdevice* Device() const { return device.get(); }
  void MakeCurrent() const {
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
  }

  // The caller must have made the context current. Buffers of clips that are gone are dropped only
  // here, when a clip without a buffer comes along.
  ALuint BufferOf(const Shared<AudioClip>& clip) {
    if (const auto found = buffers.find(clip->InstanceId()); found != buffers.end()) return found->second.name;
    DropUnusedBuffers();
    const std::vector<int16_t> samples = clip->Decode();
    ALuint name = 0;
    alGenBuffers(1, &name);
    alBufferData(name, clip->Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip->SampleRate());
    buffers[clip->InstanceId()] = {clip.Get(), name};
    return name;
  }

 private:
  struct Buffer {
    Handle<AudioClip> clip;
    ALuint name;
  };

  void DropUnusedBuffers() {
    std::erase_if(buffers, [](const auto& entry) {
      const Buffer& buffer = entry.second;
      if (!buffer.clip) alDeleteBuffers(1, &buffer.name);
      return !buffer.clip;
    });
  }

  std::unique_ptr<ALCdevice, decltype(&alcCloseDevice)> device;
  ALCcontext* context;
  std::unordered_map<int64_t, Buffer> buffers;
};

class OutputVoice final : public Voice {
 public:
  static std::unique_ptr<Voice> Start(const std::shared_ptr<Output>& output, const Shared<AudioClip>& clip,
                                      const Tuning& tuning) {
    output->MakeCurrent();
    const ALuint buffer = output->BufferOf(clip);
    ALuint source = 0;
    alGenSources(1, &source);
    // A failed alGenSources leaves the 0, which is no source, and the caller gets null.
    if (!alIsSource(source)) return nullptr;

    auto voice = std::make_unique<OutputVoice>(output, clip, source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // OpenAL caps a source's gain at 1 unless told otherwise, while a mixer level of 20 dB alone
    // is a factor of 10.
    alSourcef(source, AL_MAX_GAIN, HIGHEST_GAIN);
    voice->Tune(tuning);
    alSourcePlay(source);
    return voice;
  }

  OutputVoice(std::shared_ptr<Output> output, Shared<AudioClip> clip, ALuint source)
      : output(std::move(output)), clip(std::move(clip)), source(source) {}
  ~OutputVoice() override {
    output->MakeCurrent();
    alDeleteSources(1, &source);
  }

  void Tune(const Tuning& tuning) override {
    // `current` begins with gain 1, pitch 1 and no loop, which are also a new source's values in
    // OpenAL, so even the first call may skip an equal tuning.
    if (std::exchange(current, tuning) == tuning) return;
    output->MakeCurrent();
    alSourcef(source, AL_GAIN, tuning.gain);
    alSourcef(source, AL_PITCH, tuning.pitch);
    alSourcei(source, AL_LOOPING, tuning.loop ? AL_TRUE : AL_FALSE);
  }

  bool IsSounding() const override {
    output->MakeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }

 private:
  static constexpr float HIGHEST_GAIN = 10;

  std::shared_ptr<Output> output;
  Shared<AudioClip> clip;  // Keeps its buffer from being dropped.
  ALuint source;
  Tuning current;
};

template <class Interface>
class OutputDevice : public Interface {
 public:
  OutputDevice(ALCdevice* opened, std::vector<ALCint> attributes)
      : output(std::make_shared<Output>(opened, std::move(attributes))) {}

  std::unique_ptr<Voice> Play(const Shared<AudioClip>& clip, const Voice::Tuning& tuning) override {
    return OutputVoice::Start(output, clip, tuning);
  }

 protected:
  std::shared_ptr<Output> output;
};

class Loopback final : public OutputDevice<LoopbackDevice> {
 public:
  // Render counts on this format: one float a frame at SAMPLE_RATE, so that 0.5 seconds fill 22050
  // floats.
  Loopback()
      : OutputDevice(alcLoopbackOpenDeviceSOFT(nullptr), {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                                          ALC_FLOAT_SOFT, ALC_FREQUENCY, SAMPLE_RATE}) {}

  std::vector<float> Render(double seconds) override {
    std::vector<float> samples(static_cast<size_t>(seconds * SAMPLE_RATE));
    alcRenderSamplesSOFT(output->Device(), samples.data(), static_cast<ALCsizei>(samples.size()));
    return samples;
  }
};

}  // namespace

bool ProvideSpeakers() {
  try {
    // When no device opens, the null makes Output throw, which leads to the catch below.
    Provide<AudioDevice>(std::make_shared<OutputDevice<AudioDevice>>(alcOpenDevice(nullptr), std::vector<ALCint>()));
    return true;
  } catch (const Error& error) {
    log::Warning("Running silent: {0}", error.what());
    return false;
  }
}

std::shared_ptr<LoopbackDevice> OpenLoopbackDevice() { return std::make_shared<Loopback>(); }

}  // namespace tilehaven::engine

namespace tilehaven {
INSTANTIATE_USE(engine::AudioDevice);
}  // namespace tilehaven
