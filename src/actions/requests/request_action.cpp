/*
 * Takes a request from the graph's entry to its outcome. OnEnter() finishes the action before it
 * calls Send(), so the graph goes on while the answer is pending. Replies handed to Judge() end in
 * Succeed() or Fail(), and a missing client ends in Fail() by way of RequireHub().
 */
#include "actions/requests/request_action.h"

#include "core/hub/game_client.h"
#include "core/player/player_controller.h"
#include "model/messages/message_bases.h"
#include "services/analytics/firebase_service.h"

namespace tilehaven::actions {

core::GameClient& RequestAction::Client() { return *core::GameClient::Current(); }

core::PlayerController& RequestAction::Player() { return *Hub().Player(); }

void RequestAction::OnEnter() {
  Finish();
  Send();
}

void RequestAction::Fail(const std::string& why) {
  // Written before the event, because a listener may read it at once.
  reason.Set(why);
  Raise(failure);
}

bool RequestAction::RequireHub() {
  if (core::GameClient::Current()) return true;
  const Error missing(Format("{0}: GameClient not instantied yet!", GetClass().ShortName()));
  services::FirebaseService::LogCrashlyticsException(missing);
  Fail(missing.what());
  return false;
}

void RequestAction::Judge(const model::ResponseMessage& reply, const Callback<>& beforeSuccess) {
  // Only a reply without a status is left to noStatus.
  const bool succeeded = reply.responseStatus ? reply.IsResponseSuccess() : noStatus == NoStatus::Succeeds;
  if (!succeeded) return Fail(reply.responseStatus.value_or(""));
  // Lets a subclass store its results before listeners of the success event read them.
  beforeSuccess();
  Succeed();
}

void RequestAction::ApplyPlayerOf(const model::ResponseMessage& reply) {
  const auto* carrier = dynamic_cast<const model::response::PlayerResponse*>(&reply);
  if (carrier && carrier->responsePlayer) Player().UpdateController(carrier->responsePlayer);
}

}  // namespace tilehaven::actions
