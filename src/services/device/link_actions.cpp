// Nothing tells whether an app took its link, so these actions open the web page as well.
#include "base/format.h"
#include "base/run_state_fwd.h"
#include "base/text.h"
#include "engine/registries.h"
#include "platform/device.h"
#include "platform/settings.h"
#include "services/device/clipboard_test_controller.h"
#include "services/device/register.h"
#include "services/instant_action.h"

namespace tilehaven::services {
namespace {

using engine::StringParam;
using platform::Device;
using platform::Settings;

// A link whose setting is empty is not set up.
void OpenLink(std::string_view format, const std::string& setting, const std::string& id) {
  if (!setting.empty()) Use<Device>().OpenUrl(Format(format, setting, PercentEncode(id)));
}

class OpenAppStore final : public InstantAction {
  DECLARE_CLASS(OpenAppStore, InstantAction);
  StringParam iosAppId, androidAppId;

 private:
  void OnReset() override {
    iosAppId = StringParam(Use<Settings>().appStoreId);
    androidAppId = StringParam(Use<Device>().Info().packageId);
  }
  void Run() override {
    OpenLink("{0}://details?id={1}", Use<Settings>().storeLinkScheme, androidAppId.Get());
    OpenLink("https://{0}/store/apps/details?id={1}", Use<Settings>().storeWebHost, androidAppId.Get());
  }
};
DEFINE_CLASS(OpenAppStore, "OpenAppStore", FIELD(iosAppId), FIELD(androidAppId));

class OpenFacebookApp final : public InstantAction {
  DECLARE_CLASS(OpenFacebookApp, InstantAction);
  StringParam facebookId, fallbackLink;

 private:
  void OnReset() override { facebookId = StringParam(Use<Settings>().socialPageId); }
  void Run() override {
    OpenLink("{0}://page/{1}", Use<Settings>().socialLinkScheme, facebookId.Get());
    if (!fallbackLink.Get().empty()) Use<Device>().OpenUrl(fallbackLink.Get());
  }
};
DEFINE_CLASS(OpenFacebookApp, "OpenFacebookApp", FIELD(facebookId), FIELD(fallbackLink));

}  // namespace

void RegisterDevice(engine::Registries& registries) {
  registries.components.Add<ClipboardTestController>();
  registries.actions.Add<OpenAppStore, OpenFacebookApp>();
}

}  // namespace tilehaven::services
