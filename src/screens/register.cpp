#include "screens/register.h"

#include "screens/events/boss/register.h"
#include "screens/shell/entry/register.h"
#include "screens/shell/exam/promo_exam_screen.h"
#include "screens/shell/lobby/register.h"
#include "screens/shell/menu/register.h"
#include "screens/shell/overlays/register.h"
#include "screens/shell/settings/register.h"

namespace tilehaven::screens {

void RegisterScreens(engine::Registries& registries) {
  RegisterEntryScreens(registries);
  RegisterMainMenu(registries);
  RegisterLobbyScreens(registries);
  PromoExamScreenController::Register(registries);
  RegisterOverlays(registries);
  RegisterSettingScreens(registries);
  RegisterBossScreens(registries);
}

}  // namespace tilehaven::screens
