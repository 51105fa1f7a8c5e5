/*
 * Declares RegisterAnalytics, which adds this folder's component and actions to the registries.
 */
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::services {

void RegisterAnalytics(engine::Registries& registries);

}  // namespace tilehaven::services
