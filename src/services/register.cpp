#include "services/register.h"

#include "services/localization/register.h"
#include "services/sound/register.h"

namespace tilehaven::services {

void RegisterServices(engine::Registries& registries) {
  RegisterLocalization(registries);
  RegisterSound(registries);
}

}  // namespace tilehaven::services
