// Keeps catalogue loads for as long as its object lives, such as the load of the template that it was copied from.
#pragma once

#include <vector>

#include "engine/content/load_handle.h"
#include "engine/scene/component.h"

namespace tilehaven::services {

class ObjectAsyncOpReleaser final : public engine::Component {
  DECLARE_CLASS(ObjectAsyncOpReleaser, engine::Component);

  // Not the destruction hook, which an object that was never active does not get.
  ~ObjectAsyncOpReleaser() override;

  // Copies the loaded template to the scene's root, and hands the load to the copy.
  static Handle<engine::SceneObject> CopyHolding(const engine::AssetLoad<engine::SceneObject>& load);

  void AddHandle(engine::LoadHandle handle) { handlesToDestroy.push_back(std::move(handle)); }

 private:
  std::vector<engine::LoadHandle> handlesToDestroy;
};

}  // namespace tilehaven::services
