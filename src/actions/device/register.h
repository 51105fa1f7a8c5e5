// The actions that reach the device, the content and the objects of a scene, one family to a source file.
#pragma once

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::actions {

void RegisterFocusActions(engine::Registries& registries);
void RegisterNotificationActions(engine::Registries& registries);
void RegisterScreenshotActions(engine::Registries& registries);
void RegisterDeviceActions(engine::Registries& registries);
void RegisterContentActions(engine::Registries& registries);

}  // namespace tilehaven::actions
