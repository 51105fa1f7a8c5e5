/*
 * Checks screenshots, sharing and focus changes against a recording device. A test sets what the
 * device will answer, calls a controller and runs frames, then reads what the device and the named
 * callbacks recorded. Outcomes are kept in call order, so one comparison shows both which
 * callbacks ran and how often.
 */
#include <set>

#include "core/device/application_focus.h"
#include "core/device/screenshot_controller.h"
#include "core/device/share.h"
#include "fixtures/core/core_test.h"
#include "fixtures/core/outcomes.h"

namespace tilehaven::core {
namespace {

using testing::ElementsAre;

class DeviceTest : public test::CoreTest {
 protected:
  // Names the four callbacks in the order the controller takes them, so a test can read which one
  // was called.
  void Save(bool retry = false) {
    screenshots->SaveScreenshots(outcomes.Success("asked"), outcomes.Success("denied"), outcomes.Success("saved"),
                                 outcomes.Success("failed"), retry);
  }

  sim::RecordingDevice& device = platform.Device();
  Handle<ScreenshotController> screenshots = hub->ScreenshotController();
  test::Outcomes outcomes;
};

TEST_F(DeviceTest, ASaveRunReportsOnceAndFailsWithAnyOfItsPictures) {
  for (const char* id : {"table", "result", "table"}) screenshots->TakeAScreenshot(id);
  // The pictures are taken as frames run, so they must be ready before the first save.
  RunFrames();
  // One picture fails and the next succeeds, and the run as a whole still reports a single
  // failure.
  device.saveResults = {false, true};
  Save();
  // This call comes while the first save is running, so it is logged and calls none of its
  // callbacks.
  Save();
  EXPECT_TRUE(test::Logged("Already attempting to save screenshot"));
  Settle();
  Save();
  Settle();
  screenshots->ClearScreenshots();
  // With no pictures left the save fails, but without showing a third toast.
  Save();
  // Four calls leave three outcomes, because the overlapping one was dropped.
  EXPECT_THAT(outcomes.Take(), ElementsAre("failed", "saved", "failed"));
  EXPECT_THAT(device.toasts, ElementsAre("Failed to save your screenshot", "Your screenshot has been saved"));
  EXPECT_EQ(device.savedImages.back().album, device.info.productName);
  EXPECT_THAT(device.savedImages.back().image.name, testing::MatchesRegex(device.info.productName + "_[0-9]{13}.jpg"));

  // Saved in one frame, so in one millisecond: each still has a name of its own, and so do those of the next save.
  std::set<std::string> names;
  for (const auto& saved : device.savedImages) names.insert(saved.image.name);
  EXPECT_EQ(names.size(), device.savedImages.size());
  EXPECT_EQ(names.size(), 3u);
}

TEST_F(DeviceTest, AsksForTheGalleryOnlyOnce) {
  screenshots->TakeAScreenshot("table", outcomes.Success("taken"));
  RunFrames();
  device.galleryPermission = platform::Permission::ShouldAsk;
  Save();
  // The retry finds the question already asked, so it reports "denied" and no second request
  // reaches the device.
  Save(true);
  device.galleryPermission = platform::Permission::Denied;
  Save();
  EXPECT_THAT(outcomes.Take(), ElementsAre("taken", "asked", "denied", "denied"));
  EXPECT_EQ(device.permissionRequests, 1);
  EXPECT_TRUE(device.savedImages.empty());
}

TEST_F(DeviceTest, SharesATextAtTheEndOfTheFrame) {
  hub->Sharing()->OnAndroidTextSharingClick("Join me", "Room AB123");
  EXPECT_TRUE(device.sharedTexts.empty());
  RunFrames();
  EXPECT_EQ(device.sharedTexts.at(0).chooserTitle, "Share Via");
  EXPECT_EQ(device.sharedTexts.at(0).body, "Room AB123");
}

TEST_F(DeviceTest, OneRelayPassesFocusAndPauseOn) {
  const auto focus = engine::SceneObject::Create("First")->Add<ApplicationFocus>();
  const auto second = engine::SceneObject::Create("Second")->Add<ApplicationFocus>();
  RunFrames();
  // The second relay removes itself, which empties the handle to it, and the first stays current.
  EXPECT_FALSE(second);
  EXPECT_EQ(ApplicationFocus::Current(), focus);

  focus->OnApplicationLoseFocus.Subscribe(outcomes.Success("lost"));
  focus->OnApplicationPaused.Subscribe(outcomes.Success("paused"));
  focus->OnApplicationGainFocus.Subscribe(outcomes.Success("gained"));
  world.SetFocused(false);
  world.SetPaused(true);
  EXPECT_TRUE(focus->IsPaused());
  // Regaining focus also ends the pause, with no SetPaused(false) in between.
  world.SetFocused(true);
  EXPECT_FALSE(focus->IsPaused());
  EXPECT_THAT(outcomes.Take(), ElementsAre("lost", "paused", "gained"));
}

}  // namespace
}  // namespace tilehaven::core
