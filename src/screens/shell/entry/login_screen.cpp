/*
 * Connects the sign-in buttons to the callbacks of the option, and two support buttons to the
 * device. The opening action turns its four events into those callbacks, and the controller passes
 * presses on without signing in itself. The support links need nothing from the option: they read
 * the platform settings when pressed and open a web page or a prepared mail.
 */
#include "screens/shell/entry/login_screen.h"

#include "base/format.h"
#include "base/run_state_fwd.h"
#include "base/text.h"
#include "platform/device.h"
#include "platform/settings.h"
#include "screens/shell/optional_button.h"
#include "ui/screen/screen_actions.h"

namespace tilehaven::screens {
namespace {

class OpenLoginScreen final : public ui::OpenScreen<LoginScreenController> {
  DECLARE_CLASS(OpenLoginScreen, OpenScreen);

  EventParam fbLoginSelected, googleLoginSelected, appleLoginSelected, guestLoginSelected;

 private:
  Option BuildOption() override {
    return {.fbLoginSelected = Raises(fbLoginSelected),
            .googleLoginSelected = Raises(googleLoginSelected),
            .appleLoginSelected = Raises(appleLoginSelected),
            .guestLoginSelected = Raises(guestLoginSelected)};
  }
};

DEFINE_CLASS(OpenLoginScreen, "Nimbra.Tilehaven.UI.OpenLoginScreen", FIELD(fbLoginSelected), FIELD(googleLoginSelected),
             FIELD(appleLoginSelected), FIELD(guestLoginSelected));

void OpenMessengerPage() { Use<platform::Device>().OpenUrl(Use<platform::Settings>().messengerPageUrl); }

void WriteToSupport() {
  platform::Device& device = Use<platform::Device>();
  const platform::DeviceInfo& info = device.Info();
  // For a model "X1", product "Tiles" and version "2.0" this reads "Support Requested - (Device
  // Model: X1, Product: Tiles, Version: v2.0)". The "v" belongs to the pattern, so appVersion is
  // passed as it is.
  const std::string subject = Format("Support Requested - (Device Model: {0}, Product: {1}, Version: v{2})", info.model,
                                     info.productName, info.appVersion);
  // The subject holds spaces, colons and brackets, and a device's name could hold "&", which would
  // end the subject early. It is therefore encoded before it joins the link, while the "mailto:"
  // and "?subject=" around it must stay plain.
  device.OpenUrl("mailto:" + Use<platform::Settings>().supportAddress + "?subject=" + PercentEncode(subject));
}

}  // namespace

DEFINE_CLASS(LoginScreenController, "Nimbra.Tilehaven.UI.LoginScreenController");

void LoginScreenController::Register(engine::Registries& registries) { ui::AddScreen<OpenLoginScreen>(registries); }

void LoginScreenController::Bind() {
  ReportIfPresent(*this, "[Fb Login Btn]", option.fbLoginSelected);
  ReportIfPresent(*this, "[Google Login Btn]", option.googleLoginSelected);
  ReportIfPresent(*this, "[Apple Login Btn]", option.appleLoginSelected);
  ReportIfPresent(*this, "[Guest Login Btn]", option.guestLoginSelected);
  // The Apple button is hidden whatever the device, so it takes no presses unless something shows
  // it again.
  if (const ui::Node apple = Child("[Apple Login Btn]")) apple.SetActive(false);

  // Both support buttons are optional: a template without them still binds the rest.
  if (const ui::Node messenger = Child("[FB Messenger Btn]")) messenger.OnClick(this, OpenMessengerPage);
  if (const ui::Node mail = Child("[Gmail Btn]")) mail.OnClick(this, WriteToSupport);
}

}  // namespace tilehaven::screens
