#include "services/sound/sound_actions.h"

#include "engine/graph/action.h"
#include "services/sound/sound_manager.h"

namespace tilehaven::services {
namespace {

class PostSoundEvent final : public engine::Action {
  DECLARE_CLASS(PostSoundEvent, engine::Action);
  engine::StringParam eventName;

 private:
  void OnEnter() override {
    Finish();
    SoundManager::PostEvent(eventName.Get());
  }
};
DEFINE_CLASS(PostSoundEvent, "Nimbra.SoundDesigner.Action.PostSoundEvent", FIELD(eventName));

class SetSoundParam final : public engine::Action {
  DECLARE_CLASS(SetSoundParam, engine::Action);
  engine::StringParam paramName;
  engine::FloatParam value;

 private:
  void OnEnter() override {
    Finish();
    if (!paramName.Get().empty()) SoundManager::SetParameter(paramName.Get(), value.Get());
  }
};
DEFINE_CLASS(SetSoundParam, "Nimbra.SoundDesigner.Action.SetSoundParam", FIELD(paramName), FIELD(value));

class GetSoundParam final : public engine::Action {
  DECLARE_CLASS(GetSoundParam, engine::Action);
  engine::StringParam paramName;
  engine::FloatParam value;

 private:
  void OnEnter() override {
    Finish();
    if (!paramName.Get().empty()) value.Set(SoundManager::GetParameter(paramName.Get()));
  }
};
DEFINE_CLASS(GetSoundParam, "Nimbra.SoundDesigner.Action.GetSoundParam", FIELD(paramName), FIELD(value));

}  // namespace

void RegisterSoundActions(ClassRegistry& actions) { actions.Add<GetSoundParam, PostSoundEvent, SetSoundParam>(); }

}  // namespace tilehaven::services
