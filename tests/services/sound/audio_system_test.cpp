/*
 * Checks sounds, voices and music that are played by name through the static calls of AudioSystem,
 * by reading what the noting device was given. The fixture enters a scene with the default audio
 * system, and some tests enter it again to see what outlasts a scene. Started gives the clips
 * since its last call, so each expectation covers just the plays after the one before. A played
 * name and its clip can differ: "Clack" starts tile_clack.
 */
#include "services/sound/audio_system.h"

#include "engine/scene/time.h"
#include "services/sound/sound_manager.h"
#include "services/sound/sound_test.h"

namespace tilehaven::services {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class AudioSystemTest : public test::SoundTest {
 protected:
  AudioSystemTest() { EnterTable(); }

  void EnterTable() {
    // The scene is replaced first, so that the copy lands in the new one. The two frames let it
    // start before a test plays anything.
    world.ReplaceScene("Table", {});
    catalog.LoadNow<engine::SceneObject>("table_sounds/audio_system")->Copy();
    RunFrames(2);
  }
};

TEST_F(AudioSystemTest, TheDefaultContentHasTheNamesThatTheTablePlays) {
  for (const char* name : {"Clack",        "Down",          "MultiDown",     "TileFly",
                           "MixTiles",     "SpinDirection", "DiscardPrompt", "ButtonPressed",
                           "CoinsCollect", "CoinsQuick",    "ResultPunch",   "Chinese Power Up 4",
                           "GameStart",    "BuHua",         "JokerDiscard",  "Flyback",
                           "GameDraw",     "Bite",          "HuaKong",       "Chi",
                           "Pong",         "Kong",          "SelfKong",      "StealKong",
                           "SelfWin",      "BaoHu",         "Won",           "YouWon",
                           "Hu",           "HuLe",          "DOT9",          "Energetic Asian Opener"}) {
    const auto clip = AudioSystem::Instance()->FindAudioClip(name);
    // The name must lead to a clip, and the clip must hold audio: an entry with an empty file
    // fails too.
    EXPECT_TRUE(clip && !clip->Decode().empty()) << name;
  }
}

TEST_F(AudioSystemTest, AnUnknownNameIsSilentAndOnlyAnEmptyGroupComplains) {
  AudioSystem::PlayMusic("Energetic Asian Opener");
  AudioSystem::PlayMusic("Unknown");
  AudioSystem::PlaySound("Unknown");
  AudioSystem::Instance()->AddAudioGroup("Empty", {});
  AudioSystem::PlaySound("Empty");
  EXPECT_THAT(Started(), ElementsAre("match_start"));
  // No frame has run since the opener began, so it was the request for unknown music that ended
  // it. An unknown sound starts nothing and logs no error.
  EXPECT_THAT(Sounding(), IsEmpty());
  EXPECT_TRUE(test::TakeError("AUDIO CANNOT FIND: Empty"));
}

TEST_F(AudioSystemTest, EachKindIsMutedByItsOwnVolumeInLaterScenesToo) {
  const auto playAll = [this] {
    AudioSystem::PlaySound("Clack");
    AudioSystem::PlayVoice("Pong");
    AudioSystem::PlayMusic("Down");
    return Started();
  };
  // At -80 a kind is not started at all, while -79.9 further down is enough to be heard. Each kind
  // has a parameter of its own: with the sounds muted, the voice and the music still start.
  SoundManager::SetParameter("sfx_volume", -80);
  EXPECT_THAT(playAll(), ElementsAre("Pong", "tile_down"));
  SoundManager::SetParameter("sfx_volume", -79.9f);
  SoundManager::SetParameter("vo_volume", -80);
  SoundManager::SetParameter("bgm_volume", -80);
  // The new scene's system must take up the volumes set before it existed.
  EnterTable();
  EXPECT_THAT(playAll(), ElementsAre("tile_clack"));
}

TEST_F(AudioSystemTest, DelaysRunInGameTime) {
  // At half speed a delay of 1 second of game time takes 2 real seconds: nothing at 1.9, the clip
  // by 2.1.
  engine::Time::SetScale(0.5f);
  AudioSystem::PlaySound("Clack", 0.5f, 1);
  RunSeconds(1.9);
  EXPECT_THAT(Started(), IsEmpty());
  RunSeconds(0.2);
  EXPECT_THAT(Started(), ElementsAre("tile_clack"));
  EXPECT_EQ(LastTuning().gain, 0.5f);
}

TEST_F(AudioSystemTest, APitchHoldsForItsOwnSourceAndInANewScene) {
  // The second pass repeats the checks in a new scene. The voice after the pitched sound must be
  // back at 1, so the pitch may not leak from one source to another.
  for (int scene = 0; scene < 2; ++scene) {
    AudioSystem::PlaySound("Clack", 1, 0, 1.2f);
    EXPECT_EQ(LastTuning().pitch, 1.2f);
    AudioSystem::PlayVoice("Pong");
    EXPECT_EQ(LastTuning().pitch, 1);
    EnterTable();
  }
}

TEST_F(AudioSystemTest, AVoiceLineSuppressesLaterOnes) {
  // The last argument holds back later lines for 2 seconds. Pong at 1 second is dropped, while
  // Kong gets through with true as its fifth argument. Chi at 2.5 seconds is past the wait and
  // sounds.
  AudioSystem::PlayVoice("Bite", 1, 0, 1, false, 2);
  RunSeconds(1);
  AudioSystem::PlayVoice("Pong");
  AudioSystem::PlayVoice("Kong", 1, 0, 1, true);
  RunSeconds(1.5);
  AudioSystem::PlayVoice("Chi");
  // Dropped right behind Chi in spite of its true; the same line does sound 0.6 seconds later.
  AudioSystem::PlayVoice("BuHua", 1, 0, 1, true, 1);
  EXPECT_THAT(Started(), ElementsAre("Bite", "Kong", "Chi"));
  RunSeconds(0.6);
  AudioSystem::PlayVoice("BuHua", 1, 0, 1, false, 1);
  EXPECT_THAT(Started(), ElementsAre("BuHua"));
}

// A phone that corrects its time must not silence the table's calls for the hour that it went back.
TEST_F(AudioSystemTest, TheSuppressionRunsOutWhateverTheDevicesTime) {
  AudioSystem::PlayVoice("Bite", 1, 0, 1, false, 2);
  // By the device's clock the wait would now end more than an hour ahead. The outcome must stay
  // that of an unchanged clock: Pong at 1 second is dropped, Chi at 2.5 seconds sounds.
  platform.Clock().SetUtcNow(platform.Clock().UtcNow() - TimeSpan::FromHours(1));
  RunSeconds(1);
  AudioSystem::PlayVoice("Pong");
  RunSeconds(1.5);
  AudioSystem::PlayVoice("Chi");
  EXPECT_THAT(Started(), ElementsAre("Bite", "Chi"));
}

}  // namespace
}  // namespace tilehaven::services
