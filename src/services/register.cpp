#include "services/register.h"

#include "services/localization/register.h"

namespace tilehaven::services {

void RegisterServices(engine::Registries& registries) { RegisterLocalization(registries); }

}  // namespace tilehaven::services
