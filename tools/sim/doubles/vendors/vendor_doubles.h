// The vendor services of a virtual run, found as `VirtualPlatform::Vendors()`. They record what they were asked, and
// answer as their public fields say.
#pragma once

#include <map>

#include "platform/vendors/messaging.h"
#include "platform/vendors/reporting.h"
#include "platform/vendors/store_prices.h"
#include "sim/doubles/vendors/scripted_ads.h"
#include "sim/doubles/vendors/scripted_sign_in.h"

namespace tilehaven::sim {

// Two are equal when both name and parameters are, so a test can compare a whole list at once.
struct RecordedEvent {
  std::string name;
  platform::EventParameters parameters;

  bool operator==(const RecordedEvent&) const = default;
};

// Events pile up in call order, repeats included, while the user id and each property keep only
// their last value.
class RecordingAnalytics final : public platform::Analytics {
 public:
  // Handed to each check as it stands; when a test empties it, the callback gets `nullopt`.
  std::optional<platform::DependencyStatus> status = platform::DependencyStatus::Available;

  int checks = 0;
  std::vector<RecordedEvent> events;
  std::string userId;
  std::map<std::string, std::string> properties;

  void CheckDependencies(Callback<std::optional<platform::DependencyStatus>> onAnswer) override {
    ++checks;
    FromWorker(onAnswer, status);
  }
  std::string DefaultApp() const override { return "Virtual App"; }
  void LogEvent(const std::string& name, const platform::EventParameters& parameters) override {
    events.push_back({name, parameters});
  }
  void SetUserId(const std::string& id) override { userId = id; }
  void SetUserProperty(const std::string& name, const std::string& value) override { properties[name] = value; }
};

class RecordingCrashReports final : public platform::CrashReports {
 public:
  std::string userId;
  std::vector<std::string> lines;
  std::map<std::string, std::string> keys;
  std::vector<std::string> exceptions;

  void SetUserId(const std::string& id) override { userId = id; }
  void Log(const std::string& line) override { lines.push_back(line); }
  void SetCustomKey(const std::string& key, const std::string& value) override { keys[key] = value; }
  // Only the text is kept: the exception may be gone after the call, and its type is not recorded.
  void Report(const std::exception& handled) override { exceptions.emplace_back(handled.what()); }
};

class RecordingAttribution final : public platform::Attribution {
 public:
  std::vector<RecordedEvent> events;

  void SendEvent(const std::string& name, const platform::EventParameters& values) override {
    events.push_back({name, values});
  }
};

// Keeps nothing of what it sends: a token or message goes to those subscribed at that moment, and
// a later subscriber has to be sent it again.
class ScriptedPush final : public platform::PushMessaging {
 public:
  void SendToken(const std::string& token) const {
    // With two subscribers the token goes out twice, once to each; with none the call does
    // nothing.
    for (const auto& [onToken, onMessage] : listeners) FromWorker(onToken, token);
  }
  void SendMessage(const std::string& message) const {
    for (const auto& [onToken, onMessage] : listeners) FromWorker(onMessage, message);
  }

  void Subscribe(Callback<std::string> onToken, Callback<std::string> onMessage) override {
    listeners.emplace_back(std::move(onToken), std::move(onMessage));
  }

 private:
  std::vector<std::pair<Callback<std::string>, Callback<std::string>>> listeners;
};

// A link is not kept for later: activated before anyone subscribes, it reaches nobody.
class ScriptedDeepLinks final : public platform::DeepLinks {
 public:
  void Activate(const platform::DeepLink& link) const {
    for (const auto& listener : listeners) FromWorker(listener, link);
  }

  void Subscribe(Callback<platform::DeepLink> onActivated) override { listeners.push_back(std::move(onActivated)); }

 private:
  std::vector<Callback<platform::DeepLink>> listeners;
};

// Delivers nothing: an entry stays in `scheduled` however much time passes, and `Cancel` notes the
// id without taking anything out. After one is scheduled and cancelled, both lists hold one entry.
// Posting, scheduling and cancelling are recorded whether or not `initialized` is set.
class RecordingNotifications final : public platform::LocalNotifications {
 public:
  struct Scheduled {
    int64_t afterSeconds;
    platform::LocalNotification notification;

    bool operator==(const Scheduled&) const = default;
  };

  bool canStart = true;
  bool initialized = false;

  std::vector<platform::LocalNotification> posted;
  std::vector<Scheduled> scheduled;
  std::vector<int> cancelled;

  // Assigns and returns in one: with `canStart` off it also clears an earlier success, and a later
  // call succeeds once it is on again.
  bool Initialize() override { return initialized = canStart; }
  bool IsInitialized() const override { return initialized; }
  void Post(const platform::LocalNotification& notification) override { posted.push_back(notification); }
  void Schedule(int64_t afterSeconds, const platform::LocalNotification& notification) override {
    scheduled.push_back({afterSeconds, notification});
  }
  void Cancel(int id) override { cancelled.push_back(id); }
};

class ScriptedStore final : public platform::StorePrices {
 public:
  OrderedMap<std::string, platform::StorePrice> prices;

  // Gives a copy, so the answer outlives a change of `prices`. A product without an entry gives
  // `nullopt`.
  std::optional<platform::StorePrice> Find(std::string_view productId) const override {
    const platform::StorePrice* price = prices.Find(productId);
    return price ? std::optional(*price) : std::nullopt;
  }
};

// Holds the services by value, and `ProvideAll` registers pointers into it: setting a field here
// steers the very object that the application uses.
struct VendorDoubles {
  // Makes a set and provides each service for this run.
  static std::shared_ptr<VendorDoubles> ProvideAll();

  ScriptedAds ads;
  RecordingAnalytics analytics;
  RecordingCrashReports crashReports;
  RecordingAttribution attribution;
  ScriptedPush push;
  ScriptedDeepLinks deepLinks;
  RecordingNotifications notifications;
  ScriptedSocialNetwork social;
  ScriptedAuthentication authentication;
  ScriptedStore store;
};

}  // namespace tilehaven::sim
