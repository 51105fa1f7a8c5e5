// The scene singletons on the older UI components: SceneSingleton's lookups, and the cached ones of UIScreenComponent.
#pragma once

#include "base/log.h"
#include "engine/scene/scene_singleton.h"
#include "ui/scene/ui_screen.h"

namespace tilehaven::ui {

template <class T>
using SceneSingletonUI = engine::SingletonOn<T, UIScreenComponent, log::Level::Error>;
template <class T>
using SceneSingletonUIScreen = engine::SingletonOn<T, UIScreen, log::Level::Error>;

}  // namespace tilehaven::ui
