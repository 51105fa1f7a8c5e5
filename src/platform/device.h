// What the client asks of the device and its operating system: who and where it is, the clipboard, toasts, links,
// the photo gallery and the share sheet. Main thread only; callbacks come on the main thread, in a later frame.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tilehaven::platform {

struct DeviceInfo {
  // Made once and kept. It is a guest's credential: never log it.
  std::string uniqueId;
  std::string model;
  // Two upper-case letters, or `NO_REGION`.
  std::string region;
  // How the device writes a time of day, in the patterns of `DateTime::ToString`: "HH:mm" or "h:mm tt".
  std::string shortTimePattern = "HH:mm";
  std::string platformName;
  // The store that installed the application; empty if none did.
  std::string installerName;
  std::string productName;
  std::string packageId;
  std::string appVersion;
  bool debugBuild = false;

  static constexpr std::string_view NO_REGION = "IV";
};

enum class Permission { Denied, Granted, ShouldAsk };

// An encoded picture with the name of its file.
struct ImageFile {
  std::string name;
  std::vector<uint8_t> bytes;
};

// The services that need the window. The window layer fills them in, and clears them before the window closes.
struct WindowHooks {
  std::function<void(const std::string& text)> setClipboard;
  std::function<std::string()> getClipboard;
  std::function<void(bool keepAwake)> setKeepAwake;
  std::function<void(const std::string& message)> showToast;
};

class Device {
 public:
  using SaveCallback = std::function<void(bool saved)>;
  using ShareCallback = std::function<void(bool shared, std::optional<std::string> targetApp)>;

  virtual ~Device() = default;

  virtual const DeviceInfo& Info() const = 0;
  virtual bool IsNetworkReachable() const = 0;
  virtual bool HasSystemFeature(std::string_view feature) const = 0;

  // Without a hook the clipboard is the application's own, and a toast is only logged.
  void SetWindowHooks(WindowHooks newHooks);
  const WindowHooks& Hooks() const { return hooks; }
  void SetClipboardText(const std::string& text);
  std::string ClipboardText() const;
  void SetKeepAwake(bool keep);
  bool KeepAwake() const { return keepAwake; }
  virtual void ShowToast(const std::string& message);

  // Opens an http, https or mailto address, the last with only its recipients, subject and body. Any other is
  // refused with a warning, and gives false.
  bool OpenUrl(std::string_view url);
  virtual bool CanOpenAppSettings() const = 0;
  virtual void OpenAppSettings() = 0;

  virtual Permission GalleryPermission() const = 0;
  virtual void RequestGalleryPermission() = 0;
  // Never overwrites: a name that is taken gets a number.
  virtual void SaveToGallery(std::string_view album, ImageFile image, SaveCallback done) = 0;

  virtual void ShareText(std::string_view chooserTitle, std::string_view subject, std::string_view body) = 0;
  // Whether the share sheet can target the app with this package id.
  virtual bool CanShareTo(std::string_view app) const = 0;
  virtual void ShareImages(std::string_view app, std::vector<ImageFile> images, ShareCallback done) = 0;

 private:
  // Hands over an address that `OpenUrl` has accepted.
  virtual bool Launch(const std::string& url) = 0;

  WindowHooks hooks;
  std::string ownClipboard;
  bool keepAwake = false;
};

}  // namespace tilehaven::platform
