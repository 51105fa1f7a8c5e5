// A device that answers as its public fields say and records what it was asked. Like a real one, it reports saves
// and shares through the dispatcher, in the next frame.
#pragma once

#include <deque>
#include <set>

#include "platform/device.h"

namespace tilehaven::sim {

class RecordingDevice final : public platform::Device {
 public:
  struct SavedImage {
    std::string album;
    platform::ImageFile image;
  };
  struct SharedText {
    std::string chooserTitle;
    std::string subject;
    std::string body;
  };
  struct SharedImages {
    std::string app;
    std::vector<platform::ImageFile> images;
  };

  explicit RecordingDevice(std::string uniqueId);

  // How it answers.
  platform::DeviceInfo info;
  bool networkReachable = true;
  std::set<std::string, std::less<>> systemFeatures;
  std::set<std::string, std::less<>> installedApps;
  bool canOpenAppSettings = true;
  platform::Permission galleryPermission = platform::Permission::Granted;
  // The outcomes of the next saves; once they are used up, saves succeed.
  std::deque<bool> saveResults;
  bool shareSucceeds = true;

  // What it was asked.
  std::vector<std::string> toasts;
  std::vector<std::string> openedUrls;
  int appSettingsOpened = 0;
  int permissionRequests = 0;
  std::vector<SavedImage> savedImages;
  std::vector<SharedText> sharedTexts;
  std::vector<SharedImages> sharedImages;

  const platform::DeviceInfo& Info() const override { return info; }
  bool IsNetworkReachable() const override { return networkReachable; }
  bool HasSystemFeature(std::string_view feature) const override { return systemFeatures.contains(feature); }
  void ShowToast(const std::string& message) override;
  bool CanOpenAppSettings() const override { return canOpenAppSettings; }
  void OpenAppSettings() override { ++appSettingsOpened; }
  platform::Permission GalleryPermission() const override { return galleryPermission; }
  void RequestGalleryPermission() override { ++permissionRequests; }
  void SaveToGallery(std::string_view album, platform::ImageFile image, SaveCallback done) override;
  void ShareText(std::string_view chooserTitle, std::string_view subject, std::string_view body) override;
  bool CanShareTo(std::string_view app) const override { return installedApps.contains(app); }
  void ShareImages(std::string_view app, std::vector<platform::ImageFile> images, ShareCallback done) override;

 private:
  bool Launch(const std::string& url) override;
};

}  // namespace tilehaven::sim
