// Keeps pictures of the screen under ids, to be saved to the device's gallery or shared.
#pragma once

#include <optional>
#include <string>

#include "base/ordered_map.h"
#include "base/shared.h"
#include "engine/scene/component.h"

namespace tilehaven::engine {
class Sprite;
}

namespace tilehaven::core {

class ScreenshotController final : public engine::Component {
  DECLARE_CLASS(ScreenshotController, Component);

  // At the end of this frame. It replaces an earlier one of that id.
  void TakeAScreenshot(std::string id, Callback<> onComplete = {});
  // One callback is called, unless a save is going on already. After onPermissionRequested the caller tries again with
  // `retry`. It is an error when there is nothing to save, or any one picture fails.
  void SaveScreenshots(const Callback<>& onPermissionRequested, const Callback<>& onPermissionDenied,
                       Callback<> onSuccess, Callback<> onError, bool retry);
  // Tells whether they were shared, and to which app.
  void ShareScreenshots(Callback<bool, std::optional<std::string>> callback) const;
  void ClearScreenshots() { screenshots.clear(); }

  bool HasWritePermission() const;
  bool CanOpenAppSettings() const;
  void OpenAppSettings() const;

 private:
  engine::Routine Capture(std::string id, Callback<> onComplete);
  void OnSaveReported(bool saved, const Callback<>& onSuccess, const Callback<>& onError);

  OrderedMap<std::string, Shared<engine::Sprite>> screenshots;
  int screenshotSaveCount = 0;  // The reports that are still to come.
  bool anySaveFailed = false;
};

}  // namespace tilehaven::core
