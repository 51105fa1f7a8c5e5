// The fixture of sound tests: the default sound system, loaded, on a device that notes what it is given.
#pragma once

#include "base/run_state.h"
#include "engine/audio/audio_device.h"
#include "fixtures/ui/ui_test.h"

namespace tilehaven::test {

// Plays nothing and writes down each sound in the order of its start. A record is shared between
// the list and the voice, so it can still be read after the voice is gone.
class NotingDevice final : public engine::AudioDevice {
 public:
  struct Sound {
    std::string clip;
    engine::Voice::Tuning tuning;
    bool stopped = false;
  };

  std::unique_ptr<engine::Voice> Play(const Shared<engine::AudioClip>& clip,
                                      const engine::Voice::Tuning& tuning) override {
    return std::make_unique<NotingVoice>(sounds.emplace_back(MakeShared<Sound>(clip->Name(), tuning)));
  }

  std::vector<Shared<Sound>> sounds;

 private:
  struct NotingVoice final : engine::Voice {
    explicit NotingVoice(Shared<Sound> sound) : sound(std::move(sound)) {}
    // A voice has no call to stop it; its owner ends the sound by destroying it, and that sets the
    // mark.
    ~NotingVoice() override { sound->stopped = true; }
    void Tune(const Tuning& tuning) override { sound->tuning = tuning; }
    // Sounding goes by the stopped mark and not by this answer.
    bool IsSounding() const override { return false; }

    Shared<Sound> sound;
  };
};

class SoundTest : public UiTest {
 public:
  SoundTest() {
    // The device has to be in place before the sound system is spawned, so that no sound goes to
    // another one.
    Provide<engine::AudioDevice>(device);
    Spawn(R"(<Object name="Scene"><Include template="sound_system/loader" event=""/></Object>)");
    RunFrames(3);
  }

  // The clips that were started since the last call.
  std::vector<std::string> Started() {
    std::vector<std::string> clips;
    for (; reported < device->sounds.size(); ++reported) clips.push_back(device->sounds[reported]->clip);
    return clips;
  }
  std::vector<std::string> Sounding() const {
    std::vector<std::string> clips;
    for (const auto& sound : device->sounds) {
      if (!sound->stopped) clips.push_back(sound->clip);
    }
    return clips;
  }
  // Voices write each new tuning into the record, so this is the present state and not that of the
  // start. With no sound yet, size() - 1 wraps round to a huge index and at() throws.
  engine::Voice::Tuning LastTuning() const { return device->sounds.at(device->sounds.size() - 1)->tuning; }
  float LengthOf(const std::string& clip) { return catalog.LoadNow<engine::AudioClip>("sounds/" + clip)->Length(); }

 private:
  std::shared_ptr<NotingDevice> device = std::make_shared<NotingDevice>();
  size_t reported = 0;
};

}  // namespace tilehaven::test
