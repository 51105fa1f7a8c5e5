/*
 * Makes the copies for pools of a view's template. Spawn of the base class calls Instantiate when
 * no copy is free, and CreateFromTemplate does the copying.
 */
#include "ui/pools/scene_object_pool.h"

#include "base/log.h"

namespace tilehaven::ui {

using namespace engine;

DEFINE_CLASS(SceneObjectPoolInstance, "SceneObjectPoolInstance", FIELD(Template));

Handle<SceneObject> SceneObjectUIPool::CreateFromTemplate() const {
  if (!Template) {
    log::Info("Create From Template failed: Template not found:");
    return nullptr;
  }
  const Object copy = Template->Copy(ParentNode);
  copy->SetActive(true);
  copy->SetTag(SceneObject::UNTAGGED);
  return copy;
}

Handle<SceneObject> SceneObjectUIPool::Instantiate() {
  const Object copy = CreateFromTemplate();
  // A missing template gives null, which stays out of the pool.
  if (copy) Pool.push_back(copy);
  return copy;
}

}  // namespace tilehaven::ui
