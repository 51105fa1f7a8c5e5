// The hub's exchanges with the server: its address, the logins and the requests that carry them.
#include "base/log.h"
#include "base/run_state_fwd.h"
#include "base/text.h"
#include "core/hub/game_client.h"
#include "core/hub/notification_controller.h"
#include "core/hub/server_environment.h"
#include "core/net/game_http_client.h"
#include "core/net/statuses.h"
#include "core/player/player_controller.h"
#include "model/codec/codec_util.h"
#include "model/config/config_server_status.h"
#include "model/messages/login_messages.h"
#include "model/messages/table_messages.h"
#include "model/player/player.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/settings.h"
#include "services/localization/localizable.h"
#include "ui/dialogs/notification_screen.h"

namespace tilehaven::core {
namespace {

using Status = model::CommonResponseStatus;
using Reply = Shared<model::ResponseMessage>;
using namespace model::request;

constexpr int TIMEOUT_SECONDS = 10;
constexpr const char* EMPTY_TOKEN = "Login Token should not be null or empty!";
constexpr const char* INVALID_PLATFORM = "Invalid login platform!";
constexpr const char* NO_CACHED_LOGIN = "Error: Cached Request Login is null!";

// Who is logging in, in the form the server is sent: the platform in capitals, then the user and
// the token.
struct Identity {
  std::string platform;
  std::string userID;
  std::string accessToken;
};

// A guest has only a token: it becomes the user id, its SHA-1 becomes the access token, and userId
// is ignored. For the other platforms userId and token pass through unchanged. The match is exact
// and in lower case, so "fb" gives "FB" while "FB" gives none.
std::optional<Identity> Identify(const std::string& token, const std::string& platform, const std::string& userId) {
  if (platform == "guest") return Identity{ToUpper(platform), token, model::CodecUtil::Sha1(token)};
  if (platform == "fb" || platform == "apple" || platform == "firebase") {
    return Identity{ToUpper(platform), userId, token};
  }
  return std::nullopt;
}

std::string InstallerName() {
  const platform::Device& device = Use<platform::Device>();
  // The feature test comes first, so on such a device the installer's own name is not looked at.
  if (device.HasSystemFeature("com.google.android.play.feature.HPE_EXPERIENCE")) return "GooglePC";
  return device.Info().installerName.empty() ? "Unknown" : device.Info().installerName;
}

// No more than this: the rest of a login reply holds the player's secret and push token.
void LogLoginReply(std::string_view operation, const model::ResponseMessage& response) {
  log::Info("{0}: {1} {2}", operation, response._class, response.responseStatus);
}

// The setting wins, then the name, then ip and port. Only the last form adds the port: with no
// setting and no name, "host" and 8080 give "host:8080", while a name is used exactly as it
// stands.
std::string ChooseAddress(const std::string& setting, const std::string& name, const std::string& ip, int port) {
  if (!setting.empty()) return setting;
  return name.empty() ? Format("{0}:{1}", ip, port) : name;
}

}  // namespace

void GameClient::SetServerVariables(std::string ip, int httpPort, int socketPort, std::string httpDNS,
                                    std::string socketDNS) {
  ConnectedServerIP = std::move(ip);
  HttpPort = httpPort;
  SocketPort = socketPort;
  ConnectedHttpDNS = std::move(httpDNS);
  ConnectedSocketDNS = std::move(socketDNS);
  // Last, because GetHttpURL reads the members stored above.
  StartHTTPClient(GetHttpURL());
}

std::string GameClient::GetHttpURL() const {
  return ChooseAddress(Use<platform::Settings>().httpUrl, ConnectedHttpDNS, ConnectedServerIP, HttpPort);
}

std::string GameClient::GetSocketURL() const {
  return ChooseAddress(Use<platform::Settings>().socketUrl, ConnectedSocketDNS, ConnectedServerIP, SocketPort);
}

void GameClient::StartHTTPClient(std::string address) {
  if (address.empty()) address = ServerEnvironment::Current()->GetFullHttpUrl().value_or("");
  // Replaces the earlier client, so a new address takes effect from the next request on.
  httpClient = MakeShared<GameHttpClient>(std::move(address), this);
}

DateTime GameClient::GetServerTime() const {
  // Falls back to the device's clock until StartHTTPClient has made a client.
  return httpClient ? httpClient->GetServerTime() : Use<platform::Clock>().Now();
}

// Needs neither a login nor a player, but StartHTTPClient must have run.
void GameClient::DoRequestServerStatus(ResponseCallback onSuccess, ErrorCallback onError) {
  httpClient->RequestServerStatus(onSuccess, onError, TIMEOUT_SECONDS);
}

Shared<RequestLogin> GameClient::CachedRequestLogin() {
  // Rebuilt at every call, so that the time, app version and language are current whenever the
  // login is sent. It is written into the shared object itself, so other holders of that login see
  // the change too.
  if (cachedRequestLogin) cachedRequestLogin->requestLoginData = GetRequestLoginData();
  return cachedRequestLogin;
}

// For example, a clock two hours ahead of UTC that shows 12:00 becomes 14:00 by the second
// addition, and a server offset of 3,600,000 milliseconds then makes it 13:00.
std::optional<std::string> GameClient::GetRequestLoginData() const {
  // The server's offset comes with its status, so until CacheConfigServerStatus has been called
  // logins go out without this data.
  if (!serverStatus) return std::nullopt;
  // The device's offset is added a second time on purpose: that is how the server reads the field.
  const DateTime localTime = Use<platform::Clock>()
                                 .Now()
                                 .WithKind(DateTimeKind::Utc)
                                 .ToLocalTime()
                                 .AddMilliseconds(-static_cast<double>(serverStatus->configServerTimezoneOffset));
  RequestLoginData data(localTime, Use<platform::Device>().Info().appVersion, services::Localizable::Language());
  data.requestAdsTrackingStatus = true;
  return data.ToData();
}

void GameClient::DoLogin(const std::string& token, const std::string& platform, const std::string& userId,
                         ResponseCallback onSuccess, ErrorCallback onError) {
  if (token.empty()) return onError(EMPTY_TOKEN);
  const std::optional<Identity> identity = Identify(token, platform, userId);
  // The arguments are checked even when a cached login will be sent in their place.
  if (!identity) return onError(INVALID_PLATFORM);

  // The login data is left empty here, since CachedRequestLogin fills it in just before sending.
  if (!cachedRequestLogin) {
    const platform::DeviceInfo& device = Use<platform::Device>().Info();
    cachedRequestLogin = MakeShared<RequestLogin>(identity->platform, identity->userID, identity->accessToken,
                                                  device.platformName, device.uniqueId, InstallerName(), std::nullopt);
  }
  // An attempt that fails after the player has given up on it must not take a later one's login away, nor one that
  // an earlier attempt has meanwhile logged in with: every later request needs it.
  const int attempt = ++loginAttempts;
  const auto dropLogin = [this, attempt] {
    // If attempt 1 fails after attempt 2 has begun, 1 is not 2 and the login stays. If attempt 1
    // succeeds after attempt 2 has begun, loginAttemptsAtSuccess becomes 2, so a failure of
    // attempt 2 leaves the login alone as well.
    if (attempt == loginAttempts && loginAttemptsAtSuccess < attempt) cachedRequestLogin = nullptr;
  };
  const auto onReply = [this, attempt, dropLogin, onSuccess](const Reply& response) {
    LogLoginReply("Login", *response);
    // Tested before anything else: the screen takes the place of both callbacks.
    if (HasStatus(*response, Status::ERR_SERVER_MAINTENANCE)) {
      return ui::NotificationScreenController::OpenServerMaintenanceScreen();
    }
    // A later attempt has logged in already, and the player may have gone on to a table since: what this one says
    // about a running match is old, and would lead the next table to it.
    const bool superseded = attempt <= loginAttemptsAtSuccess;
    // Or the refused identity would be sent again in place of the next one.
    if (!response->IsResponseSuccess()) dropLogin();
    // Throws on a successful reply without configuration or player, and then neither the success
    // count nor onSuccess below is reached.
    if (!superseded) OnLogin(response);
    // Only once it has been applied: a damaged reply logs nobody in.
    if (response->IsResponseSuccess()) loginAttemptsAtSuccess = loginAttempts;
    // Also runs for a refused login and for a superseded one, so the caller has to look at the
    // status.
    onSuccess(response);
  };
  const auto onFailure = [dropLogin, report = WarnAndReport("Login failed: {0}", onError)](const std::string& error) {
    // Dropped before the caller hears of it: a DoLogin started from onError would otherwise find
    // the failed identity still cached and send that.
    dropLogin();
    report(error);
  };
  httpClient->RequestLogin(*CachedRequestLogin(), {this, onReply}, {this, onFailure}, TIMEOUT_SECONDS);
}

void GameClient::DoBindLogin(const std::string& existingUserId, const std::string& existingPlatform,
                             const std::string& token, const std::string& platform, const std::string& userId,
                             ResponseCallback onSuccess, ErrorCallback onError) {
  if (token.empty()) return onError(EMPTY_TOKEN);
  const std::optional<Identity> identity = Identify(token, platform, userId);
  // The existing identity is only checked for being empty and is not passed through Identify, so
  // its id must already be in the form the server knows.
  if (!identity || existingUserId.empty() || existingPlatform.empty()) return onError(INVALID_PLATFORM);

  const platform::DeviceInfo& device = Use<platform::Device>().Info();
  // Kept apart from cachedRequestLogin until the server accepts it, so a failed bind leaves the
  // earlier login in use.
  const auto request = MakeShared<RequestBindLogin>(ToUpper(existingPlatform), existingUserId, identity->platform,
                                                    identity->userID, identity->accessToken, device.platformName,
                                                    device.uniqueId, InstallerName(), GetRequestLoginData());
  const auto onReply = [this, request, onSuccess](const Reply& response) {
    LogLoginReply("Bind login", *response);
    OnLogin(response);
    // From here on every request carries the new identity. The swap follows OnLogin, so a reply
    // that makes OnLogin throw does not cause it.
    if (response->IsResponseSuccess()) cachedRequestLogin = request;
    onSuccess(response);
  };
  httpClient->RequestLogin(*request, {this, onReply}, WarnAndReport("Bind login failed: {0}", onError),
                           TIMEOUT_SECONDS);
}

// Leaves cachedRequestLogin and the player as they are; the reply goes straight to the caller,
// without OnLogin or the notification controller.
void GameClient::DoUnbindLogin(const std::string& token, const std::string& platform, const std::string& userId,
                               ResponseCallback onSuccess, ErrorCallback onError) {
  const std::optional<Identity> identity = Identify(token, platform, userId);
  if (!identity) return onError(INVALID_PLATFORM);
  httpClient->RequestUnbindLogin({identity->platform, identity->userID, identity->accessToken}, onSuccess, onError,
                                 TIMEOUT_SECONDS);
}

void GameClient::DoRequestMessage(const Shared<model::RequestMessage>& req, ResponseCallback onSuccess,
                                  ErrorCallback onError, bool reauth) {
  const Shared<RequestLogin> login = CachedRequestLogin();
  // This and the next check call onError before DoRequestMessage returns, so a caller must be
  // ready for its callback at once.
  if (!login) return onError(NO_CACHED_LOGIN);
  if (!player || !player->Model()) return onError("Error: Player/PlayerModel is null!");

  // The number is taken when the request is sent, not when its answer comes, which lets
  // KeepNewestRecord put answers in the order of their requests. A request repeated after a new
  // login gets a new, higher number.
  const auto onReply = [this, req, onSuccess, onError, reauth, sent = ++requestsSent](const Reply& response) {
    // Only a first refusal leads to a new login. With reauth set, a second one is treated as an
    // ordinary reply, which keeps the two methods from calling each other forever.
    if (!reauth && HasStatus(*response, Status::ERR_UNAUTHORIZED)) return Reauthenticate(req, onSuccess, onError);
    // Comes before the notification controller and the caller, so both see the corrected record.
    // The caller gets the reply only if HandleResponseMessage returns true.
    KeepNewestRecord(*response, sent);
    if (notificationController->HandleResponseMessage(*response)) onSuccess(response);
  };
  // No answer came, or none that could be read, yet the server may have done what was asked, as a claim or a
  // purchase: its record tells.
  const auto onFailure = [this, req, onError](const std::string& error) {
    onError(error);
    const bool unanswered = error == EnumName(Status::ERR_TIMEOUT) || error == EnumName(Status::ERR_NETWORK_ERROR) ||
                            error == EnumName(Status::ERR_HTTP_ERROR) ||
                            error == EnumName(Status::ERR_PROCESSING_ERROR);
    // A failed read of the record is left out because RequestPlayerRecord repeats its own reads;
    // starting another from here would add a second chain of them.
    if (unanswered && !req.As<model::request::RequestPlayerGameData>()) RequestPlayerRecord();
  };
  httpClient->RequestMessage(*req, player->Model()->_id, *login, {this, onReply}, {this, onFailure}, TIMEOUT_SECONDS);
}

// A request asked again after its answer was lost is answered as it was the first time, with the record of then, which
// must not undo what later answers brought.
void GameClient::KeepNewestRecord(model::ResponseMessage& response, uint64_t sent) {
  // Null for a reply of a type that carries no player, which is then left untouched.
  auto* reply = dynamic_cast<model::response::PlayerResponse*>(&response);
  if (!reply || !reply->responsePlayer || !player || !player->Model()) return;
  // Say the newest record is of 12:00:05 from request 7. A reply of 12:00:03 is older whatever its
  // number; one of 12:00:05 is older from request 6 and becomes the newest from request 8. The
  // first record ever is never older.
  const bool older = newestRecord && (reply->responseServerTime < *newestRecord ||
                                      (reply->responseServerTime == *newestRecord && sent < newestSent));
  if (older) {
    // Changed inside the reply, so whoever applies it later, here or in a feature's own callback,
    // gets the newest record without a check of its own.
    reply->responsePlayer = newestPlayer ? newestPlayer : player->Model();
  } else {
    // These three describe one record and have to change together.
    newestRecord = reply->responseServerTime;
    newestPlayer = reply->responsePlayer;
    newestSent = sent;
  }
}

// Applied a frame after it came: a reply that came meanwhile, later or sent later, may hold the newer record.
void GameClient::KeepNewestRecord(model::ResponseMessage& response) {
  auto* reply = dynamic_cast<model::response::PlayerResponse*>(&response);
  if (!reply || !reply->responsePlayer || !newestRecord || !newestPlayer || reply->responsePlayer == newestPlayer)
    return;
  // With no request number at hand, a reply of the same moment also yields to the record that is
  // kept. A later one passes unchanged and is not noted as the newest.
  if (reply->responseServerTime <= *newestRecord) reply->responsePlayer = newestPlayer;
}

// Logs in again with the cached login and then repeats the refused request once, with the callers'
// own callbacks.
void GameClient::Reauthenticate(const Shared<model::RequestMessage>& req, ResponseCallback onSuccess,
                                ErrorCallback onError) {
  const Shared<RequestLogin> login = CachedRequestLogin();
  if (!login) return onError(NO_CACHED_LOGIN);

  const auto onReply = [this, req, onSuccess, onError](const Reply& response) {
    LogLoginReply("Reauthenticate", *response);
    // Marked as a renewal, so that a table being played is not left and an overtaken player record
    // is not applied.
    OnLogin(response, true);
    // Sent even if the renewal was refused, since OnLogin only logs that; the caller then gets the
    // server's answer to the repeated request.
    DoRequestMessage(req, onSuccess, onError, true);
  };
  httpClient->RequestLogin(*login, {this, onReply}, WarnAndReport("Reauthenticate failed: {0}", onError),
                           TIMEOUT_SECONDS);
}

void GameClient::DoRequestGameConfig(Callback<Shared<model::response::ResponseGameConfig>> onSuccess,
                                     ErrorCallback onError) {
  const ErrorCallback onFailure = {this, [onError](const std::string& error) {
                                     onError(error);
                                     log::Warning("Request Game Config failed: {0}", error);
                                   }};
  const auto onReply = [this, onSuccess, onFailure](const Reply& response) {
    const auto reply = response.As<model::response::ResponseGameConfig>();
    // A reply of another type counts as a failure: it is reported with its own status, or as
    // ERR_PROCESSING_ERROR if that status says success.
    if (!reply) {
      return onFailure(response->IsResponseSuccess() ? EnumName(Status::ERR_PROCESSING_ERROR)
                                                     : *response->responseStatus);
    }
    // Runs for a refused configuration reply too, which OnResponseGameConfig then ignores. The
    // caller must read the reply, because GameConfig() still returns the old configuration at this
    // point.
    onSuccess(reply);
    OnResponseGameConfig(*reply);
  };
  DoRequestMessage(Create<RequestGameConfig>(), {this, onReply}, onFailure);
}

// Only sends the request. The cached match and table are cleared by OnLeaveTable, which OnLogin
// passes in as its callback; another caller has to see to them itself.
void GameClient::DoRequestLeaveTable(std::string tableID, ResponseCallback onSuccess, ErrorCallback onError) {
  DoRequestMessage(MakeShared<RequestLeaveTable>(std::move(tableID)), onSuccess, onError);
}

}  // namespace tilehaven::core
