/*
 * Keeps a list for each kind of request, which a test reads afterwards. Saves and shares also post
 * their outcome to the dispatcher, so a callback never runs inside the call that asked for it.
 */
#include "sim/doubles/recording_device.h"

#include "base/run_state_fwd.h"
#include "platform/dispatcher.h"
#include "platform/version.h"

namespace tilehaven::sim {

RecordingDevice::RecordingDevice(std::string uniqueId)
    : info{.uniqueId = std::move(uniqueId),
           .model = "Virtual Device",
           .region = "MY",
           .platformName = "Android",
           .installerName = "",
           .productName = platform::PRODUCT_NAME,
           .packageId = platform::PACKAGE_ID,
           .appVersion = platform::AppVersion()} {}

void RecordingDevice::ShowToast(const std::string& message) {
  toasts.push_back(message);
  Device::ShowToast(message);
}

// Each save uses up one scripted outcome, with or without a callback. With saveResults holding
// only false, the first save fails and leaves no image, and the second succeeds and is recorded.
void RecordingDevice::SaveToGallery(std::string_view album, platform::ImageFile image, SaveCallback done) {
  const bool saved = saveResults.empty() || saveResults.front();
  if (!saveResults.empty()) saveResults.pop_front();
  if (saved) savedImages.push_back({std::string(album), std::move(image)});
  if (done) Use<platform::Dispatcher>().Post(std::bind_front(std::move(done), saved));
}

void RecordingDevice::ShareText(std::string_view chooserTitle, std::string_view subject, std::string_view body) {
  sharedTexts.push_back({std::string(chooserTitle), std::string(subject), std::string(body)});
}

// Unlike a failed save, a failed share is still recorded.
void RecordingDevice::ShareImages(std::string_view app, std::vector<platform::ImageFile> images, ShareCallback done) {
  sharedImages.push_back({std::string(app), std::move(images)});
  // Copies the name into a string, since the view may be gone when the callback runs.
  const auto target = shareSucceeds ? std::optional<std::string>(app) : std::nullopt;
  if (done) Use<platform::Dispatcher>().Post(std::bind_front(std::move(done), shareSucceeds, target));
}

bool RecordingDevice::Launch(const std::string& url) {
  openedUrls.push_back(url);
  return true;
}

}  // namespace tilehaven::sim
