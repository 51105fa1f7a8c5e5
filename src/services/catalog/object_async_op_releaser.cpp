#include "services/catalog/object_async_op_releaser.h"

namespace tilehaven::services {

DEFINE_CLASS(ObjectAsyncOpReleaser, "Nimbra.Catalog.Components.ObjectAsyncOpReleaser");

Handle<engine::SceneObject> ObjectAsyncOpReleaser::CopyHolding(const engine::AssetLoad<engine::SceneObject>& load) {
  const Handle<engine::SceneObject> copy = load.Result()->Copy();
  copy->Add<ObjectAsyncOpReleaser>()->AddHandle(load);
  return copy;
}

ObjectAsyncOpReleaser::~ObjectAsyncOpReleaser() {
  for (const engine::LoadHandle& handle : handlesToDestroy) handle.Release();
}

}  // namespace tilehaven::services
