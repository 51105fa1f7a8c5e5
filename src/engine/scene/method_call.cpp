/*
 * Looks the method up by name in the components' class tables at the time of the call.
 */
#include "engine/scene/method_call.h"

#include "engine/scene/component.h"

namespace tilehaven::engine {

DEFINE_CLASS(MethodCall, "MethodCall", FIELD(target), FIELD(method), FIELD(argument));

void MethodCall::Invoke(SceneObject& sender) const {
  // With a target the step yields null, so one object is searched; without one it climbs to the
  // parent.
  for (Handle<SceneObject> object = target ? target : &sender; object; object = target ? nullptr : object->Parent()) {
    for (const Handle<Component>& component : object->GetAll<Component>()) {
      if (const Method* found = component->GetClass().FindMethod(method)) return found->call(*component, argument);
    }
  }
  ThrowMissing("method " + method + " for " + sender.Path());
}

}  // namespace tilehaven::engine
