/*
 * Offers the calls of FirebaseService, and one of platform::Attribution, to graphs as instant
 * actions whose parameters are read when Run is reached. The event loggers share a single Run,
 * which has the virtual Collect fill the name and value pairs before it sends them.
 * FirebaseInitAction alone reports an outcome through events; the other actions give the graph no
 * sign when FirebaseService declines to send. RegisterAnalytics makes the classes known to the
 * engine.
 */
#include "base/run_state_fwd.h"
#include "engine/registries.h"
#include "services/analytics/deep_link_init.h"
#include "services/analytics/firebase_service.h"
#include "services/analytics/register.h"
#include "services/instant_action.h"

namespace tilehaven::services {
namespace {

using engine::StringParam;

// Once Firebase has started, a further run raises onSuccess immediately and skips the dependency
// check. Otherwise the event follows in a later frame, after Run has returned.
class FirebaseInitAction final : public InstantAction {
  DECLARE_CLASS(FirebaseInitAction, InstantAction);
  engine::EventParam onSuccess, onError;
  StringParam errorCode;

 private:
  void Run() override {
    if (FirebaseService::Initialized()) return Raise(onSuccess);
    FirebaseService::Initialize({this, [this] { Raise(onSuccess); }}, {this, &FirebaseInitAction::Fail});
  }
  void Fail(platform::DependencyStatus status) {
    // Set before the event is raised, so that whatever onError triggers can already read the code.
    errorCode.Set(EnumName(status));
    Raise(onError);
  }
};
DEFINE_CLASS(FirebaseInitAction, "Nimbra.FirebaseIntegration.Actions.FirebaseInitAction", FIELD(onSuccess),
             FIELD(onError), FIELD(errorCode));

class FirebaseFcmInitAction final : public InstantAction {
  DECLARE_CLASS(FirebaseFcmInitAction, InstantAction);

 private:
  // The result is dropped, so a graph does not learn that nothing was subscribed. Place this after
  // the onSuccess of FirebaseInitAction, because InitializeFCM does nothing before the start has
  // succeeded.
  void Run() override { FirebaseService::InitializeFCM(); }
};
DEFINE_CLASS(FirebaseFcmInitAction, "Nimbra.FirebaseIntegration.Actions.FirebaseFcmInitAction");

// Sends an event without parameters when used by itself. Subclasses add pairs by overriding
// Collect; Run is final, so the name and the sending stay the same for all of them.
class LogAnalyticEvent : public InstantAction {
  DECLARE_CLASS(LogAnalyticEvent, InstantAction);
  StringParam eventName;

 protected:
  virtual void Collect(FirebaseService::Parameters&) const {}

 private:
  void Run() final {
    FirebaseService::Parameters pairs;
    Collect(pairs);
    FirebaseService::LogEvent(eventName.Get(), pairs);
  }
};
DEFINE_CLASS(LogAnalyticEvent, "Nimbra.FirebaseIntegration.Actions.LogAnalyticEvent", FIELD(eventName));

class LogAnalyticEvent_1 : public LogAnalyticEvent {
  DECLARE_CLASS(LogAnalyticEvent_1, LogAnalyticEvent);
  StringParam param1, value1;

 protected:
  void Collect(FirebaseService::Parameters& pairs) const override { pairs.emplace_back(param1.Get(), value1.Get()); }
};
DEFINE_CLASS(LogAnalyticEvent_1, "Nimbra.FirebaseIntegration.Actions.LogAnalyticEvent_1", FIELD(param1), FIELD(value1));

// Each numbered class calls its base's Collect first, so pairs are appended in the order of their
// numbers. If param1 and param2 are both "mode" with the values "a" and "b", LogEvent sends the
// single pair mode=b.
class LogAnalyticEvent_2 : public LogAnalyticEvent_1 {
  DECLARE_CLASS(LogAnalyticEvent_2, LogAnalyticEvent_1);
  StringParam param2, value2;

 protected:
  void Collect(FirebaseService::Parameters& pairs) const override {
    Base::Collect(pairs);
    pairs.emplace_back(param2.Get(), value2.Get());
  }
};
DEFINE_CLASS(LogAnalyticEvent_2, "Nimbra.FirebaseIntegration.Actions.LogAnalyticEvent_2", FIELD(param2), FIELD(value2));

class LogAnalyticEvent_3 final : public LogAnalyticEvent_2 {
  DECLARE_CLASS(LogAnalyticEvent_3, LogAnalyticEvent_2);
  StringParam param3, value3;

 private:
  void Collect(FirebaseService::Parameters& pairs) const override {
    Base::Collect(pairs);
    pairs.emplace_back(param3.Get(), value3.Get());
  }
};
DEFINE_CLASS(LogAnalyticEvent_3, "Nimbra.FirebaseIntegration.Actions.LogAnalyticEvent_3", FIELD(param3), FIELD(value3));

// Pairs the two lists by position, for events with any number of parameters.
class LogAnalyticEvent_Multiple final : public LogAnalyticEvent {
  DECLARE_CLASS(LogAnalyticEvent_Multiple, LogAnalyticEvent);
  engine::StringListParam parameters, values;

 private:
  void Collect(FirebaseService::Parameters& pairs) const override {
    const std::vector<std::string> names = parameters.Get();
    const std::vector<std::string> texts = values.Get();
    // The names set the length. Two names and three values send two pairs and ignore the last
    // value; three names and two values make at(2) throw std::out_of_range before the event is
    // sent.
    for (size_t i = 0; i < names.size(); ++i) pairs.emplace_back(names[i], texts.at(i));
  }
};
DEFINE_CLASS(LogAnalyticEvent_Multiple, "Nimbra.FirebaseIntegration.Actions.LogAnalyticEvent_Multiple",
             FIELD(parameters), FIELD(values));

class LogCrashlyticEvent final : public InstantAction {
  DECLARE_CLASS(LogCrashlyticEvent, InstantAction);
  StringParam eventName;

 private:
  // Goes to the log of the crash reports and does not appear as an analytics event.
  void Run() override { FirebaseService::LogCrashlytics(eventName.Get()); }
};
DEFINE_CLASS(LogCrashlyticEvent, "Nimbra.FirebaseIntegration.Actions.LogCrashlyticEvent", FIELD(eventName));

class LogCustomCrashlyticVariable final : public InstantAction {
  DECLARE_CLASS(LogCustomCrashlyticVariable, InstantAction);
  StringParam key, value;

 private:
  void Run() override { FirebaseService::LogCrashlyticsCustom(key.Get(), value.Get()); }
};
DEFINE_CLASS(LogCustomCrashlyticVariable, "Nimbra.FirebaseIntegration.Actions.LogCustomCrashlyticVariable", FIELD(key),
             FIELD(value));

class SetScreenName final : public InstantAction {
  DECLARE_CLASS(SetScreenName, InstantAction);
  StringParam screenName, className;

 private:
  void Run() override {
    // An unbound screenName skips the call, whereas className is passed on unchecked. The screen
    // reaches analytics as a "screen_view" event.
    if (screenName.IsBound()) FirebaseService::SetCurrentScreen(screenName.Get(), className.Get());
  }
};
DEFINE_CLASS(SetScreenName, "Nimbra.FirebaseIntegration.Actions.SetScreenName", FIELD(screenName), FIELD(className));

class SetUserId final : public InstantAction {
  DECLARE_CLASS(SetUserId, InstantAction);
  StringParam userId;

 private:
  void Run() override {
    // Without a binding the user id set earlier stays in force. A bound but empty text is still
    // passed on.
    if (userId.IsBound()) FirebaseService::SetUserId(userId.Get());
  }
};
DEFINE_CLASS(SetUserId, "Nimbra.FirebaseIntegration.Actions.SetUserId", FIELD(userId));

class SetUserProperty final : public InstantAction {
  DECLARE_CLASS(SetUserProperty, InstantAction);
  StringParam propName, propValue;

 private:
  void Run() override {
    // Both must be bound, so a property is not overwritten when its value was left unconnected in
    // the graph.
    if (propName.IsBound() && propValue.IsBound()) FirebaseService::SetUserProperty(propName.Get(), propValue.Get());
  }
};
DEFINE_CLASS(SetUserProperty, "Nimbra.FirebaseIntegration.Actions.SetUserProperty", FIELD(propName), FIELD(propValue));

// Bypasses FirebaseService, so neither its start nor its debug-build check holds this event back.
// It carries exactly one pair.
class SendCustomEvent final : public InstantAction {
  DECLARE_CLASS(SendCustomEvent, InstantAction);
  StringParam eventName, key, value;

 private:
  void Run() override { Use<platform::Attribution>().SendEvent(eventName.Get(), {{key.Get(), value.Get()}}); }
};
DEFINE_CLASS(SendCustomEvent, "Nimbra.KochavaIntegration.Actions.SendCustomEvent", FIELD(eventName), FIELD(key),
             FIELD(value));

}  // namespace

// LogAnalyticEvent is added beside its subclasses because it is an action in its own right as well
// as their base.
void RegisterAnalytics(engine::Registries& registries) {
  registries.components.Add<DeepLinkInit>();
  registries.actions.Add<FirebaseInitAction, FirebaseFcmInitAction, LogAnalyticEvent, LogAnalyticEvent_1,
                         LogAnalyticEvent_2, LogAnalyticEvent_3, LogAnalyticEvent_Multiple, LogCrashlyticEvent,
                         LogCustomCrashlyticVariable, SetScreenName, SetUserId, SetUserProperty, SendCustomEvent>();
}

}  // namespace tilehaven::services
