#include "screens/register.h"

#include "screens/shell/entry/register.h"
#include "screens/shell/exam/promo_exam_screen.h"
#include "screens/shell/lobby/register.h"
#include "screens/shell/menu/register.h"
#include "screens/shell/overlays/register.h"
#include "screens/shell/settings/register.h"
#include "screens/shop/register.h"

namespace tilehaven::screens {

void RegisterScreens(engine::Registries& registries) {
  RegisterEntryScreens(registries);
  RegisterMainMenu(registries);
  RegisterLobbyScreens(registries);
  PromoExamScreenController::Register(registries);
  RegisterOverlays(registries);
  RegisterSettingScreens(registries);
  RegisterShopScreens(registries);
}

}  // namespace tilehaven::screens
