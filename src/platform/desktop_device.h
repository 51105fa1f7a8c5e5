// The device services of a desktop computer. The gallery is a folder and needs no permission. There is no share
// sheet and no settings page: a text is shared as a new mail, and pictures are never reported as shared.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>

#include "platform/device.h"

namespace tilehaven::platform {

class Dispatcher;
class Random;
struct Settings;

class DesktopDevice final : public Device {
 public:
  // The data folder must exist. Throws `Error` when the device id can be neither read nor kept there.
  DesktopDevice(const Settings& settings, Random& random, std::shared_ptr<Dispatcher> dispatcher);

  const DeviceInfo& Info() const override { return info; }
  bool IsNetworkReachable() const override;
  bool HasSystemFeature(std::string_view) const override { return false; }
  bool CanOpenAppSettings() const override { return false; }
  void OpenAppSettings() override {}
  Permission GalleryPermission() const override { return Permission::Granted; }
  void RequestGalleryPermission() override {}
  void SaveToGallery(std::string_view album, ImageFile image, SaveCallback done) override;
  void ShareText(std::string_view chooserTitle, std::string_view subject, std::string_view body) override;
  bool CanShareTo(std::string_view) const override { return false; }
  void ShareImages(std::string_view app, std::vector<ImageFile> images, ShareCallback done) override;

 private:
  bool Launch(const std::string& url) override;

  DeviceInfo info;
  std::filesystem::path galleryDir;
  bool serverIsRemote;
  std::shared_ptr<Dispatcher> dispatcher;
  std::vector<pid_t> openers;
};

}  // namespace tilehaven::platform
