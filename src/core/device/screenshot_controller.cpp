/*
 * Captures the screen into pictures held by id, then encodes them as JPEG for the gallery or
 * passes them on to be shared. A save first settles the permission, then sends off each picture
 * and counts the reports down. The last report decides between one success and one failure for the
 * whole batch, told to the player by a toast and to the caller by a callback.
 */
#include "core/device/screenshot_controller.h"

#include "base/log.h"
#include "base/run_state_fwd.h"
#include "engine/render/capture.h"
#include "platform/device.h"
#include "services/device/picture_names.h"
#include "services/device/toast.h"
#include "services/localization/localizable.h"
#include "services/social/facebook_utilities.h"

namespace tilehaven::core {
namespace {

void ShowToast(std::string_view key, std::string_view fallback) {
  services::Toast::ShowToastMessage(services::Localizable::Localize(key, {}, fallback));
}

}  // namespace

DEFINE_CLASS(ScreenshotController, "ScreenshotController");

void ScreenshotController::TakeAScreenshot(std::string id, Callback<> onComplete) {
  StartRoutine(Capture(std::move(id), std::move(onComplete)));
}

// Both parameters are taken by value because the routine outlives the call that started it.
engine::Routine ScreenshotController::Capture(std::string id, Callback<> onComplete) {
  co_await engine::EndOfFrame();
  screenshots[id] = engine::CaptureScreen();
  onComplete();
}

void ScreenshotController::SaveScreenshots(const Callback<>& onPermissionRequested,
                                           const Callback<>& onPermissionDenied, Callback<> onSuccess,
                                           Callback<> onError, bool retry) {
  platform::Device& device = Use<platform::Device>();
  if (!HasWritePermission()) {
    // On a retry, a permission that is still lacking counts as denied, so the caller is not sent
    // round the request again.
    if (retry || device.GalleryPermission() == platform::Permission::Denied) return onPermissionDenied();
    device.RequestGalleryPermission();
    return onPermissionRequested();
  }
  if (screenshotSaveCount != 0) return log::Warning("Already attempting to save screenshot");
  if (screenshots.empty()) return onError();

  const std::string& product = device.Info().productName;
  std::vector<platform::ImageFile> files;
  // Encoding here makes the files independent of the stored pictures, which may be cleared while
  // the save is running.
  for (const auto& [id, picture] : screenshots) {
    files.push_back({services::PictureFileName(product, "jpg"), picture->Pixels().EncodeJpeg()});
  }
  // Set before the first file is sent, so that a report arriving during the loop finds the full
  // count. With three files it runs 3, 2, 1, 0, and the outcome is told at 0.
  screenshotSaveCount = static_cast<int>(files.size());
  anySaveFailed = false;
  const Callback<bool> onReport(this, [=, this](bool saved) { OnSaveReported(saved, onSuccess, onError); });
  for (platform::ImageFile& file : files) device.SaveToGallery(product, std::move(file), onReport);
}

void ScreenshotController::OnSaveReported(bool saved, const Callback<>& onSuccess, const Callback<>& onError) {
  // One failure marks the batch, but the remaining reports are still awaited.
  if (!saved) anySaveFailed = true;
  if (--screenshotSaveCount > 0) return;
  if (anySaveFailed) {
    ShowToast("common.screenshot.failed.message", "Failed to save your screenshot");
    onError();
  } else {
    ShowToast("common.screenshot.success.message", "Your screenshot has been saved");
    onSuccess();
  }
}

void ScreenshotController::ShareScreenshots(Callback<bool, std::optional<std::string>> callback) const {
  services::FacebookSDK::Utilities::ShareScreenshot(std::move(callback), screenshots.Values());
}

bool ScreenshotController::HasWritePermission() const {
  return Use<platform::Device>().GalleryPermission() == platform::Permission::Granted;
}

bool ScreenshotController::CanOpenAppSettings() const { return Use<platform::Device>().CanOpenAppSettings(); }

void ScreenshotController::OpenAppSettings() const {
  if (CanOpenAppSettings()) Use<platform::Device>().OpenAppSettings();
}

}  // namespace tilehaven::core
