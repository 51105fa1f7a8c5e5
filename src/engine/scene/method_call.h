// A binding in content from a control or a clip event to a method that a component's table names.
#pragma once

#include <string>

#include "engine/scene/scene_object.h"

namespace tilehaven::engine {

struct MethodCall {
  DECLARE_STRUCT(MethodCall);

  // Calls the method on the first component of the target that has it; with no target, on the nearest such component
  // of the sender or its ancestors. Throws when there is none.
  void Invoke(SceneObject& sender) const;

  Handle<SceneObject> target;
  std::string method;
  std::string argument;
};

}  // namespace tilehaven::engine
