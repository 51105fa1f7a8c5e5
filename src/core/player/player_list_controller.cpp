/*
 * Carries the shared life of a list view: it is created under the hub, bound to a player
 * controller, and rebuilt by a timer that is checked on each frame. A claim goes out through the
 * hub, and its reply must pass the checks in Claim before ApplyClaim hands the record to the
 * owner. Initialize has to come first: until then frames do nothing, Record is empty and CanClaim
 * refuses.
 */
#include "core/player/player_list_controller.h"

#include "base/log.h"
#include "core/hub/hub.h"
#include "core/player/player_controller.h"
#include "engine/scene/time.h"
#include "model/messages/message_bases.h"
#include "model/messages/response_status.h"
#include "platform/main_thread.h"

namespace tilehaven::core {
namespace {

using model::response::PlayerResponse;

constexpr float REBUILD_DELAY_AFTER_CLAIM = 0.1f;

bool CheckOwner(const Handle<PlayerController>& playerController) {
  if (!playerController) log::Warning("PlayerController should not be null");
  return bool(playerController);
}

template <class Argument>
Callback<Argument> InNextFrame(Callback<Argument> callback) {
  return platform::OnMainThread<Argument>(NO_OWNER, std::move(callback));
}

}  // namespace

DEFINE_CLASS(PlayerListController, "Nimbra.Tilehaven.Logic.PlayerListController");

Handle<engine::SceneObject> PlayerListController::CreateObject(std::string name,
                                                               const Handle<PlayerController>& playerController) {
  if (!CheckOwner(playerController)) return nullptr;
  return engine::SceneObject::Create(std::move(name), Hub::Current()->Owner());
}

void PlayerListController::Initialize(Handle<PlayerController> playerController) {
  if (!CheckOwner(playerController)) return;
  player = playerController;
  // Set before OnInitialized, so that an override can already read Record().
  initialized = true;
  OnInitialized();
}

// Both tests count: OnDestroy clears the flag but leaves `player` as it was.
Shared<model::Player> PlayerListController::Record() const { return initialized && player ? player->Model() : nullptr; }

void PlayerListController::NoteRebuilt() { lastRebuild = engine::Time::UnscaledNow(); }

// Only NoteRebuilt restarts the wait, so a Rebuild that returns without calling it is tried again
// on the next frame. The lowest float as the starting value makes the first frame after Initialize
// rebuild.
void PlayerListController::OnFrame() {
  if (initialized && engine::Time::UnscaledNow() - lastRebuild > LIST_UPDATE_FREQUENCY) Rebuild();
}

bool PlayerListController::CanClaim(const ErrorCallback& onFailure) const {
  if (!initialized) onFailure(Format("{0} has not been initialized", GetClass().ShortName()));
  return initialized;
}

void PlayerListController::Claim(Shared<model::RequestMessage> request, const ClassInfo& expected, Handling handling,
                                 ResponseCallback apply, Callback<> onSuccess, ErrorCallback onFailure) {
  const auto handle = [type = &expected, apply, onSuccess, onFailure](const Shared<model::ResponseMessage>& reply) {
    if (!reply->IsResponseSuccess()) {
      log::Warning(reply->responseStatus.value());
      return onFailure(reply->responseStatus.value());
    }
    // The class must match exactly; a reply of a derived class is refused too. The comparison also
    // comes before the cast, so the player is only read from a reply of the expected type.
    const bool usable = &reply->GetClass() == type && reply.As<PlayerResponse>()->responsePlayer;
    if (!usable || !Guard("applying a claim", [&] { apply(reply); })) {
      return onFailure(EnumName(model::CommonResponseStatus::ERR_PROCESSING_ERROR));
    }
    onSuccess();
  };
  if (handling == Handling::AtOnce) return Hub::Current()->DoRequestMessage(request, {this, handle}, onFailure);
  // A reply that came in the same frame, as a mail's claim, may have brought a newer record by then.
  const auto later = [handle](const Shared<model::ResponseMessage>& reply) {
    if (const auto hub = Hub::Current()) hub->KeepNewestRecord(*reply);
    handle(reply);
  };
  // Failures are put off as well, so with NextFrame neither outcome reaches the caller inside the
  // request call.
  Hub::Current()->DoRequestMessage(request, InNextFrame(ResponseCallback{this, later}), InNextFrame(onFailure));
}

void PlayerListController::ApplyClaim(const Shared<model::ResponseMessage>& reply) {
  player->UpdateController(reply.As<PlayerResponse>()->responsePlayer);
  CallAfter(REBUILD_DELAY_AFTER_CLAIM, [this] { Rebuild(); });
}

}  // namespace tilehaven::core
