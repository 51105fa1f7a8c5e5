/*
 * Writes the same dash and grey tint at every PING_PERIOD through a repeating call that Fill
 * starts. Bind hides the status icon, and the update only colours it, so it stays hidden.
 */
#include "screens/shell/overlays/ping_overlay.h"

#include "ui/screen/screen_actions.h"

namespace tilehaven::screens {
namespace {

constexpr float PING_PERIOD = 5;

class OpenPingOverlayScreen final : public ui::OpenScreen<PingOverlayController> {
  DECLARE_CLASS(OpenPingOverlayScreen, OpenScreen);
};

DEFINE_CLASS(OpenPingOverlayScreen, "Nimbra.Tilehaven.UI.OpenPingOverlayScreen");

}  // namespace

DEFINE_CLASS(PingOverlayController, "Nimbra.Tilehaven.UI.PingOverlayController");

void PingOverlayController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenPingOverlayScreen>(registries);
}

void PingOverlayController::Fill() {
  CallEvery(0, PING_PERIOD, [this] { UpdatePing(); });
}

void PingOverlayController::Bind() {
  // Keeps the label in its corner when the scene changes, without anyone opening it again.
  Owner().KeepAcrossScenes();
  Child("[Status Icon]").SetActive(false);
}

void PingOverlayController::UpdatePing() {
  Child("[Ping Label]").SetText("-ms");
  Child("[Status Icon]").SetColor({0.5f, 0.5f, 0.5f, 1});
}

}  // namespace tilehaven::screens
