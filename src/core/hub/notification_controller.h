// Sees every reply to a lobby request first, and opens the status screen of one that ends the session.
#pragma once

#include "core/net/replies.h"
#include "engine/scene/component.h"

namespace tilehaven::core {

class NotificationController final : public engine::Component {
  DECLARE_CLASS(NotificationController, Component);

  // On an object of its own below the hub's.
  static Handle<NotificationController> Create();

  // Whether the reply may go on to its requester.
  bool HandleResponseMessage(const model::ResponseMessage& response) const;
};

}  // namespace tilehaven::core
