// Taking, sharing and saving screenshots, and the settings page where the player can allow the saving.
#include "actions/device/register.h"
#include "base/text.h"
#include "core/device/screenshot_controller.h"
#include "core/hub/hub.h"
#include "engine/registries.h"
#include "services/instant_action.h"

namespace tilehaven::actions {
namespace {

using engine::EventParam;
using engine::StringParam;

// Base of the screenshot actions. It gives them the hub's controller and wraps graph events as
// callbacks for it.
class ScreenshotAction : public services::InstantAction {
 protected:
  // There must be a current hub with a screenshot controller, as neither pointer is tested here.
  static core::ScreenshotController& Screenshots() { return *core::Hub::Current()->ScreenshotController(); }

  // The event is copied into the callback, which may run after this call has returned. The action
  // itself is named as the callback's owner.
  Callback<> Raises(const EventParam& event) {
    return {this, [this, event] { Raise(event); }};
  }
};

class TakeScreenshot final : public ScreenshotAction {
  DECLARE_CLASS(TakeScreenshot, ScreenshotAction);
  StringParam screenshotId;
  EventParam onScreenshotTaken;

 private:
  // The event is raised from the controller's callback, not by Run itself.
  void Run() override { Screenshots().TakeAScreenshot(screenshotId.Get(), Raises(onScreenshotTaken)); }
};
DEFINE_CLASS(TakeScreenshot, "Nimbra.Tilehaven.Actions.TakeScreenshot", FIELD(screenshotId), FIELD(onScreenshotTaken));

class ShareScreenshots final : public ScreenshotAction {
  DECLARE_CLASS(ShareScreenshots, ScreenshotAction);
  engine::StringListParam appTargets;
  StringParam shareTarget;
  EventParam onShareSucceess, onShareFailed;

 private:
  void Run() override { Screenshots().ShareScreenshots({this, &Self::OnShared}); }

  // After a failure shareTarget keeps its old value. After a success it is set before the event is
  // raised, and it reads "unknown" if the sharing succeeded without naming an app.
  void OnShared(bool shared, const std::optional<std::string>& app) {
    if (!shared) return Raise(onShareFailed);
    shareTarget.Set(app ? TargetOf(*app) : "unknown");
    Raise(onShareSucceess);
  }

  // Only the app's name is put in lower case, so the targets have to be written that way. The
  // first match in list order wins: with "chat" before "chatroom", the app "Com.ChatRoom" gives
  // "chat", so longer names belong in front.
  std::string TargetOf(std::string_view app) const {
    const std::string name = ToLower(app);
    for (const std::string& target : appTargets.Get()) {
      if (Contains(name, target)) return target;
    }
    return "others";
  }
};
// The registered name has "Action" where that of TakeScreenshot has "Actions". Graphs call actions
// by name, so it cannot be changed here alone.
DEFINE_CLASS(ShareScreenshots, "Nimbra.Tilehaven.Action.ShareScreenshots", FIELD(appTargets), FIELD(shareTarget),
             FIELD(onShareSucceess), FIELD(onShareFailed));

class SaveScreenshots final : public ScreenshotAction {
  DECLARE_CLASS(SaveScreenshots, ScreenshotAction);
  engine::BoolParam isRequestedPermission, canOpenAppSettings;
  EventParam onPermissionRequested, onPermissionDenied, onSuccess, onError;

 private:
  // The controller answers through one of the four callbacks. The graph supplies
  // isRequestedPermission, which is only read here and not updated.
  void Run() override {
    Screenshots().SaveScreenshots(Raises(onPermissionRequested), {this, &Self::OnDenied}, Raises(onSuccess),
                                  Raises(onError), isRequestedPermission.Get());
  }

  void OnDenied() {
    // Stored before the event, so that the graph can decide on it whether to offer the settings
    // page.
    canOpenAppSettings.Set(Screenshots().CanOpenAppSettings());
    Raise(onPermissionDenied);
  }
};
DEFINE_CLASS(SaveScreenshots, "Nimbra.Tilehaven.Action.SaveScreenshots", FIELD(isRequestedPermission),
             FIELD(canOpenAppSettings), FIELD(onPermissionRequested), FIELD(onPermissionDenied), FIELD(onSuccess),
             FIELD(onError));

class DestroyScreenshots final : public ScreenshotAction {
  DECLARE_CLASS(DestroyScreenshots, ScreenshotAction);

 private:
  // No event follows, so the graph has nothing to wait for.
  void Run() override { Screenshots().ClearScreenshots(); }
};
DEFINE_CLASS(DestroyScreenshots, "Nimbra.Tilehaven.Action.DestroyScreenshots");

class OpenAppSettings final : public ScreenshotAction {
  DECLARE_CLASS(OpenAppSettings, ScreenshotAction);
  EventParam onOpenAppSettings, onFailToOpenAppSettings;

 private:
  void Run() override {
    // The check comes first, so on a device that cannot show the page only the failure event is
    // raised.
    if (!Screenshots().CanOpenAppSettings()) return Raise(onFailToOpenAppSettings);
    Screenshots().OpenAppSettings();
    // This says that the page was asked for, not that the player has allowed anything there.
    Raise(onOpenAppSettings);
  }
};
DEFINE_CLASS(OpenAppSettings, "Nimbra.Tilehaven.Action.OpenAppSettings", FIELD(onOpenAppSettings),
             FIELD(onFailToOpenAppSettings));

}  // namespace

// Adds the five actions above; their common base is not among them.
void RegisterScreenshotActions(engine::Registries& registries) {
  registries.actions.Add<TakeScreenshot, ShareScreenshots, SaveScreenshots, DestroyScreenshots, OpenAppSettings>();
}

}  // namespace tilehaven::actions
