/*
 * Follows an event name from SoundManager::PostEvent to the sound that it starts, replaces or
 * stops. The tests compare either the names that a subscriber hears or the clips that reach the
 * noting device. The fixture has already loaded the default sound system, so the tests of the
 * loader destroy its manager first. Time moves only when a test runs frames or seconds, which is
 * why the gaps between posts decide the results.
 */
#include "engine/scene/time.h"
#include "services/sound/load_sound_system.h"
#include "services/sound/sound_group.h"
#include "services/sound/sound_manifest.h"
#include "services/sound/sound_test.h"
#include "services/sound/sound_triggers.h"
#include "ui/dialogs/prompt_yes_no_screen.h"
#include "ui/effects/post_sound_event.h"

namespace tilehaven::services {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SoundBusTest : public test::SoundTest {
 protected:
  // The time runs after the post, so the seconds are the gap before whatever the test does next.
  void Post(std::string_view event, double seconds = 0.1) {
    SoundManager::PostEvent(event);
    RunSeconds(seconds);
  }
  void ListenToEvents() {
    SoundManager::SoundEventPosted().Subscribe(NO_OWNER, [this](const std::string& name) { heard.push_back(name); });
  }
  size_t GroupCount() const { return world.FindAll<SoundGroup>().size(); }
};

TEST_F(SoundBusTest, TheLoaderPostsItsEventOnceAndLeavesALaterSceneAlone) {
  // With the fixture's manager gone, the loader has something to load. It also means that
  // "Unheard" reaches no subscriber and is not kept for later.
  SoundManager::Current()->Owner().DestroyNow();
  ListenToEvents();
  Post("Unheard");
  for (int scene = 0; scene < 2; ++scene) {
    world.ReplaceScene("Next", {});
    Spawn(R"(<Object name="Loader"><LoadSoundSystem/></Object>)");
    RunSeconds(0.2);
    // The first scene's loader makes the manager and stays. The second finds one at work and
    // removes itself, so the events are heard once and the music plays on.
    EXPECT_EQ(bool(world.FindFirst<LoadSoundSystem>()), scene == 0);
  }
  EXPECT_THAT(heard, ElementsAre("InGameBG", "MusicChanges"));
  EXPECT_THAT(Sounding(), ElementsAre("music_table"));
}

TEST_F(SoundBusTest, ALoaderWithAnUnknownLabelNeverPosts) {
  SoundManager::Current()->Owner().DestroyNow();
  ListenToEvents();
  Spawn(R"(<Object name="Loader"><LoadSoundSystem SoundAssetLabel="nowhere" verbose="true"/></Object>)");
  RunSeconds(0.2);
  EXPECT_THAT(heard, IsEmpty());
  EXPECT_TRUE(test::TakeError("Failed to instantiate sound_system/Sound System due to "));
}

TEST_F(SoundBusTest, ANewManagerReplacesTheOldOnlyWhenAskedTo) {
  const Handle<SoundManager> first = SoundManager::Current();
  const auto rival = Spawn(R"(<Object name="Rival"><SoundManager/></Object>)");
  // A manager that is merely spawned beside the current one removes itself. Replacing it takes
  // CreateFromCatalog, after which the handle to the first is empty.
  RunFrames();
  EXPECT_FALSE(rival->Get<SoundManager>());

  Handle<SoundManager> second;
  SoundManager::CreateFromCatalog("sound_system/Sound System", {NO_OWNER, [&](auto made) { second = made; }});
  RunFrames(2);
  EXPECT_FALSE(first);
  EXPECT_TRUE(second && second == SoundManager::Current());
}

TEST_F(SoundBusTest, PostsGoByChanceAndDelaysByRealTime) {
  ListenToEvents();
  // Game time stands still, so "Late" can arrive by real time alone: not yet at 0.9 seconds, but
  // by 1.1.
  engine::Time::SetScale(0);
  // A chance of 0 never posts, and an empty name is dropped.
  SoundManager::PostEvent("Never", 0);
  SoundManager::PostEvent("");
  SoundManager::PostEventDelay("Late", 1);
  SoundManager::PostEventDelay("Now", 0);
  RunSeconds(0.9);
  EXPECT_THAT(heard, ElementsAre("Now"));
  RunSeconds(0.2);
  EXPECT_THAT(heard, ElementsAre("Now", "Late"));
}

TEST_F(SoundBusTest, EveryDefaultManifestSounds) {
  const std::vector<std::string> addresses = catalog.Locate("sound_manifest");
  ASSERT_THAT(addresses, testing::Not(IsEmpty()));
  for (const std::string& address : addresses) {
    SoundManager::PostEvent(catalog.LoadNow<SoundManifest>(address)->EventName());
    // The condition itself takes the new clips off the list, so the next manifest begins with
    // none. Stopping the groups keeps one manifest's sound from running on into the next.
    EXPECT_TRUE(RunUntil([&] { return !Started().empty(); }, 3)) << address;
    for (const auto& group : world.FindAll<SoundGroup>()) group->Stop();
  }
}

TEST_F(SoundBusTest, AReplayedGroupLastsAsLongAsItsLatestPlay) {
  const float length = LengthOf("win");
  // Posted twice with no frame between, which makes one play: three posts start "win" twice.
  SoundManager::PostEvent("InGameHu");
  Post("InGameHu", length / 2);
  // With a clip of length L, the replay begins at L/2 and this point is 1.25 L. The first play
  // would have ended at L, but the replay lasts until 1.5 L. At 1.75 L, after the next wait, the
  // group is gone.
  Post("InGameHu", length * 0.75);
  EXPECT_THAT(Started(), ElementsAre("win", "win"));
  EXPECT_THAT(Sounding(), ElementsAre("win"));
  EXPECT_EQ(GroupCount(), 1);

  RunSeconds(length / 2);
  EXPECT_EQ(GroupCount(), 0);
  Post("InGameHu");
  EXPECT_THAT(Started(), ElementsAre("win"));
}

TEST_F(SoundBusTest, AThrottleDropsWhatComesTooSoon) {
  const auto manifest = catalog.LoadXml<SoundManifest>(
      R"(<SoundManifest eventName="Slow" throttle="2" soundTemplateRef="sound_system/groups/coin"/>)");
  Post("Slow", 1);  // Before the first second of the run.
  EXPECT_THAT(Started(), IsEmpty());
  // The posts fall at about 0, 1, 2.5 and 3.5 seconds. The one at 1 plays, and the one at 2.5 is
  // dropped as only 1.5 seconds have passed. The one at 3.5 plays, so a dropped post does not
  // start the wait again.
  Post("Slow", 1.5);
  Post("Slow", 1);
  EXPECT_THAT(Started(), ElementsAre("coin"));
  Post("Slow");
  EXPECT_THAT(Started(), ElementsAre("coin"));
}

TEST_F(SoundBusTest, OneMusicPlaysAtATimeFadesInAndFollowsItsVolume) {
  Post("MainMenuBG", 0.5);
  // Half a second into the music the gain is about a half, so the fade takes about one second.
  EXPECT_NEAR(LastTuning().gain, 0.5, 0.1);
  Post("BloodBathPreHu");
  EXPECT_THAT(Sounding(), ElementsAre("music_table"));
  Post("StopBloodBathPreHu");
  // Stopping the second music leaves silence: the one it replaced does not come back.
  EXPECT_THAT(Sounding(), IsEmpty());

  // This is longer than the fade, so the gain of 0 at the end is due to the volume and not to a
  // fade still under way.
  Post("MainMenuBG", 1.5);
  const test::TestGraph graph(R"(<Float name="volume"/><State name="Mute">
    <SetSoundParam paramName="bgm_volume" value="-80"/><GetSoundParam paramName="bgm_volume" value="$volume"/>
    </State>)");
  RunFrames();
  EXPECT_EQ(graph.Get<float>("volume"), -80);
  EXPECT_EQ(LastTuning().gain, 0);
}

TEST_F(SoundBusTest, AnEventRightAfterItsStopIsNotLost) {
  Post("BloodbathTimer");
  // Posted without running any time, so the stop and the new start meet in one frame. The stop
  // must end the old alarm and leave the new one sounding.
  SoundManager::PostEvent("StopBloodbathTimer");
  Post("BloodbathTimer");
  EXPECT_THAT(Started(), ElementsAre("alarm", "alarm"));
  EXPECT_THAT(Sounding(), ElementsAre("alarm"));
}

TEST_F(SoundBusTest, ALoopTakesItsClipsInTurnAfterOneDelay) {
  Spawn(R"(<Object name="Loop"><SoundClipProvider clipsRef="sounds/tick, sounds/coin, sounds/button"/>
    <SoundGroup Looping="true" Delay="1"/><SoundPlayOnEvent eventName="Go"/></Object>)");
  Post("Go", 0.9);
  EXPECT_THAT(Started(), IsEmpty());
  // From 0.9 seconds this covers the last 0.1 of the delay, the three clips and 0.12 to spare. The
  // fourth start, "tick" again, fits in just because the delay is not repeated for each clip or
  // round.
  RunSeconds(LengthOf("tick") + LengthOf("coin") + LengthOf("button") + 0.22);
  EXPECT_THAT(Started(), ElementsAre("tick", "coin", "button", "tick"));
}

TEST_F(SoundBusTest, AGroupFadesInAgainAtEachPlayAfterItsFadeIsOver) {
  const auto group = Spawn(R"(<Object name="Fade"><SoundClipProvider mainClipRef="sounds/tick"/>
    <SoundGroup Looping="true" fadeIn="0: 0; 0.5: 1"/></Object>)")
                         ->Get<SoundGroup>();
  // The curve rises from 0 to 1 in half a second, so a quarter of a second in it stands at 0.5.
  // The second pass would read 1 there if the finished fade were not begun again.
  for (int play = 0; play < 2; ++play) {
    group->Play();
    RunSeconds(0.25);
    EXPECT_NEAR(group->AudioSource()->Volume(), 0.5, 0.05) << play;
    RunSeconds(1);
    EXPECT_FLOAT_EQ(group->AudioSource()->Volume(), 1) << play;
  }
}

TEST_F(SoundBusTest, AGroupWithoutAClipWarnsAndGoes) {
  const auto group = Spawn(R"(<Object name="Mute"><SoundGroup playOnStart="true" DestroyAfter="true"/></Object>)");
  RunSeconds(0.1);
  EXPECT_FALSE(group);
  EXPECT_TRUE(test::Logged(log::Level::Warning, "Clip load operation failed!"));
}

TEST_F(SoundBusTest, ComponentsPostAtTheirMoments) {
  ListenToEvents();
  Spawn(R"(<Object name="Life">
    <PostSoundEvent EventName="destroyed" When="Component_Destroyed"/><PostSoundEvent EventName="started"/>
    <PostSoundEvent EventName="enabled" When="Component_Enabled"/></Object>)")
      ->DestroyAfter(0.1f);
  RunSeconds(0.2);
  // The order is that of the moments and not of the components, which are listed with the
  // destroyed one first. Exchanging the list empties it for the dialog below.
  EXPECT_THAT(std::exchange(heard, {}), ElementsAre("enabled", "started", "destroyed"));

  // Added once the dialog is open, so of the dialog's moments it can post the closing, which comes
  // after the click's own sound.
  const auto closing = Open<ui::PromptYesNoScreenController>()->Owner().Add<ui::PostSoundEvent>();
  closing->EventName = "closed";
  closing->When = ui::PostSoundEvent::Timing::UIScreen_Closed;
  person.Click("[Yes Btn]");
  Settle();
  EXPECT_THAT(heard, ElementsAre("PopupOpen", "ButtonClick", "closed"));
}

}  // namespace
}  // namespace tilehaven::services
