// The table's overlay animations, by the names of their objects: call-outs, banners and effects. Each is hidden except
// while it plays.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "engine/scene/scene_singleton.h"

namespace tilehaven::engine {
class Animator;
}

namespace tilehaven::match {

struct MatchAnimation {
  Handle<engine::SceneObject> SceneObject;
  Handle<engine::Animator> Animator;
  // Of the animator's first clip.
  std::string AnimationName;
  float Duration = 0;
};

class MatchAnimations final : public engine::SceneSingleton<MatchAnimations> {
  DECLARE_CLASS(MatchAnimations, engine::SceneSingleton<MatchAnimations>);

  // In place of a client seat.
  static constexpr int CENTRE = -1;

  void AddAnimation(Handle<engine::SceneObject> sceneObject);
  // Also destroys the object.
  void RemoveAnimation(Handle<engine::SceneObject> sceneObject);
  // Takes the place of the one with the same name, or else goes under the parent.
  void ReplaceAnimation(Handle<engine::SceneObject> sceneObject, Handle<engine::SceneObject> parent = nullptr);
  // Hides them all; they stay registered.
  void ClearAnimations();

  bool HasAnim(std::string_view name) const { return bool(GetAnimation(name)); }
  // Or empty.
  Shared<MatchAnimation> GetAnimation(std::string_view name) const;

  // Shows it standing still, that many seconds into its clip.
  void SetAnimationFrame(std::string_view name, float frameTime);
  // Above a point of the table, or at the seat when that is zero. An unknown name plays nothing.
  engine::Routine PlayAnimation(std::string name, int clientseat, engine::Vec3 eventlocation,
                                bool hideAnimationOnFinish, float delayBeforeHiding);
  engine::Routine PlayAnimation(std::string name, float delayBeforeHiding = 0);
  // Afterwards a click on it hides it.
  engine::Routine PlayAnimationForPreview(std::string name, bool hideAnimationOnFinish);
  bool IsPlayingPreviewAnimation() const { return isPlayingPreviewAnimation; }

 private:
  void OnCreate() override;

  std::vector<Handle<engine::SceneObject>> AnimationObjects;
  OrderedMap<std::string, Shared<MatchAnimation>> Animations;
  bool isPlayingPreviewAnimation = false;
};

}  // namespace tilehaven::match
