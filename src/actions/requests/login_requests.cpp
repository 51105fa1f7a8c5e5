// The server's status, logging in, and the identities that are bound to an account.
#include "actions/dates/helpers.h"
#include "actions/requests/register.h"
#include "actions/requests/request_action.h"
#include "base/log.h"
#include "base/run_state_fwd.h"
#include "core/hub/game_client.h"
#include "core/net/statuses.h"
#include "engine/registries.h"
#include "model/config/config_server_status.h"
#include "model/messages/login_messages.h"
#include "platform/device.h"
#include "platform/random.h"
#include "services/instant_action.h"
#include "services/localization/localizable.h"

namespace tilehaven::actions {
namespace {

using engine::BoolParam;
using engine::EventParam;
using engine::StringParam;
using services::Localizable;

// Ends in one of three ways: success when the server is live, falseEvent when it is in
// maintenance, and failure for other statuses or an error. Expect() knows just two outcomes, so
// this class reads the reply itself. Each path that handles a reply writes the parameters before
// it raises its event, so listeners can read them at once.
class CheckServerStatus final : public RequestAction {
  DECLARE_CLASS(CheckServerStatus, RequestAction);
  BoolParam isLive;
  StringParam minClientVersion, maintenanceMessage, maintenanceEndDate;
  EventParam falseEvent;

 private:
  void Send() override {
    // Has to come before RequireHub, which raises the failure event itself when there is no
    // client.
    if (!core::GameClient::Current()) isLive.Set(false);
    if (RequireHub()) Client().DoRequestServerStatus({this, &Self::OnReply}, Failure());
  }

  void OnReply(const Shared<model::ResponseMessage>& message) {
    using enum model::CommonResponseStatus;
    // Maintenance is an expected answer here, so its status passes along with SUCCESS. Which of
    // the two it is gets decided below by responseServerMaintenance, not by the status.
    if (!core::HasStatus(*message, SUCCESS, ERR_SERVER_MAINTENANCE)) {
      log::Warning("Response Status: {0}", message->responseStatus);
      isLive.Set(false);
      return Raise(failure);
    }
    const auto reply = message.As<model::response::ResponseServerStatus>();
    // A reply of another class raises no event, just as with Expect().
    if (!reply) return;

    const Shared<model::ConfigServerStatus> status = reply->responseConfigServerStatus;
    // The config may be null. Maintenance is reported even then, from a default one, so that the
    // fallback text still gets its turn.
    if (reply->responseServerMaintenance) return ReportMaintenance(status ? *status : model::ConfigServerStatus());
    Client().CacheConfigServerStatus(status);
    // Without a config or a version in it, the parameter keeps the value it had.
    if (const auto version = status ? status->configMinClientVersion() : std::nullopt) minClientVersion.Set(*version);
    isLive.Set(true);
    Succeed();
  }

  // Fills the message from the first source that has one: the server's text in the player's
  // language, then what the parameter already holds, then the game's own localized text.
  void ReportMaintenance(const model::ConfigServerStatus& status) {
    isLive.Set(false);
    // Before a language is set, the server's texts are looked up in English.
    const std::string_view language = Localizable::Language().empty() ? Localizable::ENGLISH : Localizable::Language();
    if (const std::string* text = status.configLocMaintenanceMessage.Find(language)) maintenanceMessage.Set(*text);
    if (maintenanceMessage.Get().empty()) {
      maintenanceMessage.Set(Localizable::Localize("loc.splash.server_check.maintenance.msg"));
    }
    const std::optional<DateTime> end = status.configMaintenanceEndDate;
    // Written without an end date too, so that the date of an earlier run does not stay in the
    // parameter.
    maintenanceEndDate.Set(end ? Helpers::DateTimeToString(*end) : "");
    Raise(falseEvent);
  }
};
DEFINE_CLASS(CheckServerStatus, "Nimbra.Tilehaven.Actions.CheckServerStatus", FIELD(isLive), FIELD(minClientVersion),
             FIELD(maintenanceMessage), FIELD(maintenanceEndDate), OUTCOMES("trueEvent", "errorEvent"),
             FIELD(falseEvent), REASON("errorReason"));

class GenerateDeviceLoginId final : public services::InstantAction {
  DECLARE_CLASS(GenerateDeviceLoginId, InstantAction);
  // True gives a new Guid on every run, so two runs yield two login ids; false gives the unique id
  // that the platform reports for the device.
  bool random = false;
  StringParam deviceId;

 private:
  void Run() override {
    deviceId.Set(random ? Use<platform::Random>().Guid() : Use<platform::Device>().Info().uniqueId);
  }
};
DEFINE_CLASS(GenerateDeviceLoginId, "Nimbra.Tilehaven.Actions.GenerateDeviceLoginId", FIELD(random), FIELD(deviceId));

// Holds the identity that the three requests below send. It leaves Send() open, and each subclass
// names its own reason parameter.
class IdentityRequest : public RequestAction {
  DECLARE_CLASS(IdentityRequest, RequestAction);
  StringParam loginToken, loginVendor, loginUserId;
};
DEFINE_CLASS(IdentityRequest, "IdentityRequest", FIELD(loginToken), FIELD(loginVendor), FIELD(loginUserId),
             OUTCOMES("onSuccess", "onFail"));

class RequestLogin final : public IdentityRequest {
  DECLARE_CLASS(RequestLogin, IdentityRequest);

 private:
  void Send() override {
    // Expect() without a class takes any reply and goes by its status alone. A reply without a
    // status counts as success, which is the default of RequestAction.
    if (RequireHub()) Client().DoLogin(loginToken.Get(), loginVendor.Get(), loginUserId.Get(), Expect(), Failure());
  }
};
DEFINE_CLASS(RequestLogin, "Nimbra.Tilehaven.Actions.RequestLogin", REASON("errorCode"));

class RequestBindLogin final : public IdentityRequest {
  DECLARE_CLASS(RequestBindLogin, IdentityRequest);
  StringParam existingUserId, existingPlatform;

 private:
  // Needs a current game client, since Client() dereferences it.
  void Send() override {
    Client().DoBindLogin(existingUserId.Get(), existingPlatform.Get(), loginToken.Get(), loginVendor.Get(),
                         loginUserId.Get(), {this, &Self::OnReply}, Failure());
  }

  // Does the work of Expect<ResponseLogin>(), except that a reply of another class is logged and
  // not silently dropped. Neither event is raised for such a reply.
  void OnReply(const Shared<model::ResponseMessage>& reply) {
    if (!reply.As<model::response::ResponseLogin>()) return log::Error("Incorrect response type from binding login");
    Judge(*reply);
  }
};
DEFINE_CLASS(RequestBindLogin, "Nimbra.Tilehaven.Actions.RequestBindLogin", FIELD(existingUserId),
             FIELD(existingPlatform), REASON("errorCode"));

class RequestUnbindLogin final : public IdentityRequest {
  DECLARE_CLASS(RequestUnbindLogin, IdentityRequest);
  StringParam loginTokenFB, loginUserIdFB, loginTokenApple, loginUserIdApple, loginTokenGoogle, loginUserIdGoogle;

 private:
  void Send() override {
    // One action can hold the credentials of several vendors, and loginVendor picks the pair to
    // send. With "apple" these are loginTokenApple and loginUserIdApple; a vendor that matches
    // none of the three takes the inherited loginToken and loginUserId.
    const std::string vendor = loginVendor.Get();
    if (vendor == "fb") return Unbind(loginTokenFB, loginUserIdFB);
    if (vendor == "apple") return Unbind(loginTokenApple, loginUserIdApple);
    if (vendor == "firebase") return Unbind(loginTokenGoogle, loginUserIdGoogle);
    Unbind(loginToken, loginUserId);
  }

  // The vendor goes out as the graph wrote it: "firebase" selects the Google pair, but the request
  // still says "firebase".
  void Unbind(const StringParam& token, const StringParam& userId) {
    Client().DoUnbindLogin(token.Get(), loginVendor.Get(), userId.Get(), Expect(), Failure());
  }
};
DEFINE_CLASS(RequestUnbindLogin, "Nimbra.Tilehaven.Actions.RequestUnbindLogin", FIELD(loginTokenFB),
             FIELD(loginUserIdFB), FIELD(loginTokenApple), FIELD(loginUserIdApple), FIELD(loginTokenGoogle),
             FIELD(loginUserIdGoogle), REASON("errorCode"));

// The socket session of a scene connects and disconnects by itself.
class ConnectToServer final : public IdleAction {
  DECLARE_CLASS(ConnectToServer, IdleAction);
  EventParam onConnected, onError;
};
DEFINE_CLASS(ConnectToServer, "Nimbra.Tilehaven.Actions.ConnectToServer", FIELD(onConnected), FIELD(onError));

// Like ConnectToServer it finishes on entry, and nothing in this class raises its event.
class DisconnectFromServer final : public IdleAction {
  DECLARE_CLASS(DisconnectFromServer, IdleAction);
  bool verbose = false;
  EventParam onDisconnected;
};
DEFINE_CLASS(DisconnectFromServer, "Nimbra.Tilehaven.Actions.DisconnectFromServer", FIELD(verbose),
             FIELD(onDisconnected));

}  // namespace

// The classes are local to this file, so a new action has to be added to this list as well as
// defined. IdentityRequest stays out because it is abstract.
void RegisterLoginRequests(engine::Registries& registries) {
  registries.actions.Add<CheckServerStatus, GenerateDeviceLoginId, RequestLogin, RequestBindLogin, RequestUnbindLogin,
                         ConnectToServer, DisconnectFromServer>();
}

}  // namespace tilehaven::actions
