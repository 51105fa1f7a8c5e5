#include "ui/register.h"

#include "ui/dialogs/register.h"
#include "ui/screen/register.h"

namespace tilehaven::ui {

void RegisterUi(engine::Registries& registries) {
  RegisterScreenFramework(registries);
  RegisterDialogs(registries);
}

}  // namespace tilehaven::ui
