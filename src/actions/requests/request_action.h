// The shape of an action that asks the server for something: it finishes at once, and later raises one of two events.
// A failure first writes its reason, which is a status name or an error text.
//
//   void Send() override { Player().RequestSetAvatar(avatar.Get(), Expect<ResponseSetAvatar>(), Failure()); }
//   DEFINE_CLASS(RequestSetAvatar, "...", FIELD(avatar), OUTCOMES("onSuccess", "onError"), REASON("errorReason"));
#pragma once

#include <string>

#include "core/hub/hub.h"
#include "core/net/replies.h"
#include "engine/graph/action.h"
#include "model/codec/response_message.h"

// Each family has its own names for the same three parameters.
#define OUTCOMES(successName, failureName) FIELD_AS(success, successName), FIELD_AS(failure, failureName)
#define REASON(name) FIELD_AS(reason, name)

namespace tilehaven::core {
class GameClient;
}

namespace tilehaven::actions {

class RequestAction : public engine::Action {
 public:
  engine::EventParam success, failure;
  engine::StringParam reason;

 protected:
  // What a reply without a status counts as.
  enum class NoStatus { Succeeds, Fails };

  explicit RequestAction(NoStatus noStatus = NoStatus::Succeeds) : noStatus(noStatus) {}

  // Each throws when there is none. The client is the whole hub, for its logins and caches.
  static core::Hub& Hub() { return *core::Hub::Current(); }
  static core::GameClient& Client();
  static core::PlayerController& Player();

  void OnEnter() override;
  virtual void Send() = 0;
  virtual void Succeed() { Raise(success); }
  virtual void Fail(const std::string& why);

  // False when there is no hub; the request has then failed.
  bool RequireHub();

  Callback<> Success() { return {this, &RequestAction::Succeed}; }
  core::ErrorCallback Failure() { return {this, &RequestAction::Fail}; }

  // Judges a reply of that class by its status, and ignores any other. `apply` gets a successful one before the event.
  template <class Reply, class Apply>
  core::ResponseCallback Expect(Apply apply) {
    return {this, [this, apply](const Shared<model::ResponseMessage>& message) {
              const Shared<Reply> reply = message.As<Reply>();
              if (reply) Judge(*reply, {NO_OWNER, [&] { apply(*reply); }});
            }};
  }
  template <class Reply = model::ResponseMessage>
  core::ResponseCallback Expect() {
    return Expect<Reply>([](const Reply&) {});
  }
  void Judge(const model::ResponseMessage& reply, const Callback<>& beforeSuccess = {});

  // When the reply carries one.
  static void ApplyPlayerOf(const model::ResponseMessage& reply);

 private:
  NoStatus noStatus;
};

// An action that graphs may name, but that has nothing to do.
class IdleAction : public engine::Action {
  void OnEnter() final { Finish(); }
};

}  // namespace tilehaven::actions
