/*
 * Defines the messages that check the server, log a player in and fetch the configuration and the
 * game in progress. Login, binding, unbinding, server status and refusal spell out their tags
 * under com.qrv.game.model, while the rest get the com.qrv.mahjong.game.model prefix from
 * DEFINE_REQUEST and DEFINE_RESPONSE. The compressed text of a RequestLoginData is passed to a
 * RequestLogin or RequestBindLogin as loginData.
 */
#include "model/messages/login_messages.h"

#include "model/config/config_server_status.h"
#include "model/config/game_config.h"
#include "model/match/match.h"
#include "model/match/table.h"
#include "model/messages/message_tables.h"

namespace tilehaven::model {
namespace request {

DEFINE_MESSAGE(RequestServerStatus, "com.qrv.game.model.request.RequestServerStatus");
DEFINE_MESSAGE(RequestLogin, "com.qrv.game.model.request.RequestLogin", FIELD(requestLoginPlatform),
               FIELD(requestLoginUserID), FIELD(requestLoginAccessToken), FIELD(requestDevicePlatform),
               FIELD(requestDeviceID), FIELD(requestInstallerName), FIELD(requestLoginData));

// Stores its arguments unchanged: the caller passes the platform already in upper case and the
// login data already compressed. With six strings in a row, a swapped pair still compiles.
RequestLogin::RequestLogin(std::string loginPlatform, std::string loginUserID, std::string loginAccessToken,
                           std::string devicePlatform, std::string deviceID, std::string installerName,
                           std::optional<std::string> loginData)
    : RequestMessage(Class()),
      requestLoginPlatform(std::move(loginPlatform)),
      requestLoginUserID(std::move(loginUserID)),
      requestLoginAccessToken(std::move(loginAccessToken)),
      requestDevicePlatform(std::move(devicePlatform)),
      requestDeviceID(std::move(deviceID)),
      requestInstallerName(std::move(installerName)),
      requestLoginData(std::move(loginData)) {}

// Only the two added fields are listed; the inherited login fields are in RequestLogin's table.
DEFINE_MESSAGE(RequestBindLogin, "com.qrv.game.model.request.RequestBindLogin", FIELD(requestExistingPlatform),
               FIELD(requestExistingUserID));

// The existing login comes first among the parameters, and the login to be bound follows in
// RequestLogin's order.
RequestBindLogin::RequestBindLogin(std::string existingPlatform, std::string existingUserID, std::string loginPlatform,
                                   std::string loginUserID, std::string loginAccessToken, std::string devicePlatform,
                                   std::string deviceID, std::string installerName,
                                   std::optional<std::string> loginData)
    : RequestLogin(std::move(loginPlatform), std::move(loginUserID), std::move(loginAccessToken),
                   std::move(devicePlatform), std::move(deviceID), std::move(installerName), std::move(loginData)),
      requestExistingPlatform(std::move(existingPlatform)),
      requestExistingUserID(std::move(existingUserID)) {
  // RequestLogin's constructor hands its own Class() to RequestMessage, so the object would
  // otherwise be tagged as a RequestLogin. This runs after the base constructor and puts the name
  // of RequestBindLogin in its place.
  _class = Class().Name();
}

// Lists the login fields itself, because this class derives from RequestMessage and not from
// RequestLogin.
DEFINE_MESSAGE(RequestUnbindLogin, "com.qrv.game.model.request.RequestUnbindLogin", FIELD(requestLoginPlatform),
               FIELD(requestLoginUserID), FIELD(requestLoginAccessToken));

RequestUnbindLogin::RequestUnbindLogin(std::string loginPlatform, std::string loginUserID, std::string loginAccessToken)
    : RequestMessage(Class()),
      requestLoginPlatform(std::move(loginPlatform)),
      requestLoginUserID(std::move(loginUserID)),
      requestLoginAccessToken(std::move(loginAccessToken)) {}

DEFINE_REQUEST(RequestLoginData, FIELD(requestPlayerLocalTime), FIELD(requestClientVersion), FIELD(requestLanguage),
               FIELD(requestAdsTrackingStatus));

// Leaves requestAdsTrackingStatus at false; where it is true, the caller sets it afterwards,
// before the record is compressed.
RequestLoginData::RequestLoginData(DateTime playerLocalTime, std::string clientVersion, std::string language)
    : RequestMessage(Class()),
      requestPlayerLocalTime(playerLocalTime),
      requestClientVersion(std::move(clientVersion)),
      requestLanguage(std::move(language)) {}

DEFINE_REQUEST(RequestGameConfig);
DEFINE_REQUEST(RequestPlayerGameData);

}  // namespace request

namespace response {

DEFINE_MESSAGE(ResponseServerStatus, "com.qrv.game.model.response.ResponseServerStatus",
               FIELD(responseServerMaintenance), FIELD(responseConfigServerStatus));
DEFINE_MESSAGE(ResponseLogin, "com.qrv.game.model.response.ResponseLogin", FIELD(responsePlayerData),
               FIELD(responseGameConfigData), FIELD(responseReconnectTableData), FIELD(responseReconnectMatchData));
DEFINE_MESSAGE(ResponseUnbindLogin, "com.qrv.game.model.response.ResponseUnbindLogin");
DEFINE_MESSAGE(ResponseUnauthorized, "com.qrv.game.model.response.ResponseUnauthorized");
// Brings the configuration as an object, where ResponseLogin brings it as compressed text.
DEFINE_RESPONSE(ResponseGameConfig, FIELD(responseGameConfig));
DEFINE_RESPONSE(ResponsePlayerGameData, FIELD(responseTable), FIELD(responseMatch));

}  // namespace response

DEFINE_MESSAGE_LIST(AddLoginMessages);

}  // namespace tilehaven::model
