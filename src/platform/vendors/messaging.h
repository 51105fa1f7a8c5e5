// The ways in which the player is reached from outside the game: push messages, deep links and local notifications.
// Each is found with `Use<>()`.
#pragma once

#include <cstdint>
#include <string>

#include "base/callback.h"
#include "base/ordered_map.h"

namespace tilehaven::platform {

class PushMessaging {
 public:
  virtual ~PushMessaging() = default;

  // Both are called on any thread. The token is a secret: never log it.
  virtual void Subscribe(Callback<std::string> onToken, Callback<std::string> onMessage) = 0;
};

struct DeepLink {
  std::string uri;
  std::string rawQuery;
  OrderedMap<std::string, std::string> query;
};

class DeepLinks {
 public:
  virtual ~DeepLinks() = default;

  // Called on any thread. The subscription ends with the callback's owner.
  virtual void Subscribe(Callback<DeepLink> onActivated) = 0;
};

// It carries no user data, profile, badge number or buttons.
struct LocalNotification {
  int id = 0;
  std::string title;
  std::string text;

  bool operator==(const LocalNotification&) const = default;
};

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;

  // Received notifications are not handled, and ids count up from 0. Tells whether the service has started.
  virtual bool Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  virtual void Post(const LocalNotification& notification) = 0;
  virtual void Schedule(int64_t afterSeconds, const LocalNotification& notification) = 0;
  virtual void Cancel(int id) = 0;
};

}  // namespace tilehaven::platform
