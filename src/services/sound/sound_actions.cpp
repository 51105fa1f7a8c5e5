/*
 * Three flow-graph actions wrap the static calls of SoundManager, so a graph needs no reference to
 * the manager itself. Each reads its parameters when it runs, makes one call and keeps nothing
 * else for the next run.
 */
#include "services/sound/sound_actions.h"

#include "services/instant_action.h"
#include "services/sound/sound_manager.h"

namespace tilehaven::services {
namespace {

class PostSoundEvent final : public InstantAction {
  DECLARE_CLASS(PostSoundEvent, InstantAction);
  engine::StringParam eventName;

 private:
  // An empty name needs no check here, because PostEvent drops it.
  void Run() override { SoundManager::PostEvent(eventName.Get()); }
};
DEFINE_CLASS(PostSoundEvent, "Nimbra.SoundDesigner.Action.PostSoundEvent", FIELD(eventName));

class SetSoundParam final : public InstantAction {
  DECLARE_CLASS(SetSoundParam, InstantAction);
  engine::StringParam paramName;
  engine::FloatParam value;

 private:
  void Run() override {
    // SetParameter tells its listeners whatever the name is, so an empty one has to stop here.
    if (!paramName.Get().empty()) SoundManager::SetParameter(paramName.Get(), value.Get());
  }
};
DEFINE_CLASS(SetSoundParam, "Nimbra.SoundDesigner.Action.SetSoundParam", FIELD(paramName), FIELD(value));

class GetSoundParam final : public InstantAction {
  DECLARE_CLASS(GetSoundParam, InstantAction);
  engine::StringParam paramName;
  engine::FloatParam value;

 private:
  void Run() override {
    // With an empty name the value stays as it was.
    if (!paramName.Get().empty()) value.Set(SoundManager::GetParameter(paramName.Get()));
  }
};
DEFINE_CLASS(GetSoundParam, "Nimbra.SoundDesigner.Action.GetSoundParam", FIELD(paramName), FIELD(value));

}  // namespace

void RegisterSoundActions(ClassRegistry& actions) { actions.Add<GetSoundParam, PostSoundEvent, SetSoundParam>(); }

}  // namespace tilehaven::services
