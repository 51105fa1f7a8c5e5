// What the mailbox, the quests and the achievements share. Each is a view of the player's record, on an object of its
// own under the hub, that is rebuilt at least once a minute and whose rewards are claimed from the server.
#pragma once

#include <limits>
#include <string>

#include "core/net/replies.h"
#include "engine/scene/component.h"
#include "model/fwd.h"

namespace tilehaven::core {

class PlayerController;

class PlayerListController : public engine::Component {
  DECLARE_CLASS(PlayerListController, engine::Component);

  void Initialize(Handle<PlayerController> playerController);
  bool Initialized() const { return initialized; }

 protected:
  // In seconds of real time.
  static constexpr double LIST_UPDATE_FREQUENCY = 60;

  // Empty without a player controller.
  template <class T>
  static Handle<T> CreateUnderHub(std::string name, Handle<PlayerController> playerController) {
    const Handle<engine::SceneObject> object = CreateObject(std::move(name), playerController);
    if (!object) return nullptr;
    const Handle<T> controller = object->Add<T>();
    controller->Initialize(playerController);
    return controller;
  }

  // The owner's record; empty when there is none or this is not initialised.
  Shared<model::Player> Record() const;
  virtual void OnInitialized() {}
  virtual void Rebuild() = 0;
  void NoteRebuilt();

  // Tells onFailure when it is not initialised.
  bool CanClaim(const ErrorCallback& onFailure) const;
  enum class Handling { AtOnce, NextFrame };
  // `apply` takes a successful reply of the expected class that holds a player; every other outcome is a failure.
  void Claim(Shared<model::RequestMessage> request, const ClassInfo& expected, Handling handling,
             ResponseCallback apply, Callback<> onSuccess, ErrorCallback onFailure);
  // Hands the reply's player to the owner, and rebuilds once more a moment later.
  void ApplyClaim(const Shared<model::ResponseMessage>& reply);

  void OnDestroy() override { initialized = false; }

  Handle<PlayerController> player;

 private:
  static Handle<engine::SceneObject> CreateObject(std::string name, const Handle<PlayerController>& playerController);

  void OnFrame() override;

  bool initialized = false;
  double lastRebuild = std::numeric_limits<float>::lowest();
};

}  // namespace tilehaven::core
