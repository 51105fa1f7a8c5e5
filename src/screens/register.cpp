#include "screens/register.h"

#include "screens/shell/entry/register.h"
#include "screens/shell/menu/register.h"
#include "screens/shell/settings/register.h"

namespace tilehaven::screens {

void RegisterScreens(engine::Registries& registries) {
  RegisterEntryScreens(registries);
  RegisterMainMenu(registries);
  RegisterSettingScreens(registries);
}

}  // namespace tilehaven::screens
