// Reaching the server, logging in, and fetching what a session starts with.
#pragma once

#include <optional>
#include <string>

#include "model/messages/message_bases.h"

namespace tilehaven::model {

class ConfigServerStatus;
class GameConfig;
class Match;
class Table;

namespace request {

class RequestServerStatus : public RequestMessage {
  DECLARE_CLASS(RequestServerStatus, RequestMessage);
};

class RequestLogin : public RequestMessage {
  DECLARE_CLASS(RequestLogin, RequestMessage);

  RequestLogin() = default;
  RequestLogin(std::string loginPlatform, std::string loginUserID, std::string loginAccessToken,
               std::string devicePlatform, std::string deviceID, std::string installerName,
               std::optional<std::string> loginData);

  std::string requestLoginPlatform;  // In upper case.
  std::string requestLoginUserID;
  std::string requestLoginAccessToken;
  std::string requestDevicePlatform;
  std::string requestDeviceID;
  std::string requestInstallerName;
  std::optional<std::string> requestLoginData;  // The compressed text of a RequestLoginData.
};

// Binds the login of the inherited fields to the account that is logged in.
class RequestBindLogin : public RequestLogin {
  DECLARE_CLASS(RequestBindLogin, RequestLogin);

  RequestBindLogin() = default;
  RequestBindLogin(std::string existingPlatform, std::string existingUserID, std::string loginPlatform,
                   std::string loginUserID, std::string loginAccessToken, std::string devicePlatform,
                   std::string deviceID, std::string installerName, std::optional<std::string> loginData);

  std::string requestExistingPlatform;
  std::string requestExistingUserID;
};

class RequestUnbindLogin : public RequestMessage {
  DECLARE_CLASS(RequestUnbindLogin, RequestMessage);

  RequestUnbindLogin() = default;
  RequestUnbindLogin(std::string loginPlatform, std::string loginUserID, std::string loginAccessToken);

  std::string requestLoginPlatform;
  std::string requestLoginUserID;
  std::string requestLoginAccessToken;
};

// Never sent by itself: it travels inside a login.
class RequestLoginData : public RequestMessage {
  DECLARE_CLASS(RequestLoginData, RequestMessage);

  RequestLoginData() = default;
  RequestLoginData(DateTime playerLocalTime, std::string clientVersion, std::string language);

  DateTime requestPlayerLocalTime;
  std::string requestClientVersion;
  std::string requestLanguage;
  bool requestAdsTrackingStatus{};
};

class RequestGameConfig : public RequestMessage {
  DECLARE_CLASS(RequestGameConfig, RequestMessage);
};

class RequestPlayerGameData : public RequestMessage {
  DECLARE_CLASS(RequestPlayerGameData, RequestMessage);
};

}  // namespace request

namespace response {

class ResponseServerStatus : public ResponseMessage {
  DECLARE_CLASS(ResponseServerStatus, ResponseMessage);

  bool responseServerMaintenance{};
  Shared<ConfigServerStatus> responseConfigServerStatus;
};

// Also answers a bind. Each text is the compressed form of one record, for its `FromData`.
class ResponseLogin : public ResponseMessage {
  DECLARE_CLASS(ResponseLogin, ResponseMessage);

  std::optional<std::string> responsePlayerData;
  std::optional<std::string> responseGameConfigData;
  std::optional<std::string> responseReconnectTableData;
  std::optional<std::string> responseReconnectMatchData;
};

class ResponseUnbindLogin : public ResponseMessage {
  DECLARE_CLASS(ResponseUnbindLogin, ResponseMessage);
};

// Answers any request whose authorisation failed.
class ResponseUnauthorized : public ResponseMessage {
  DECLARE_CLASS(ResponseUnauthorized, ResponseMessage);
};

class ResponseGameConfig : public ResponseMessage {
  DECLARE_CLASS(ResponseGameConfig, ResponseMessage);

  Shared<GameConfig> responseGameConfig;
};

// With the table and the match that the player is in, if any.
class ResponsePlayerGameData : public PlayerResponse {
  DECLARE_CLASS(ResponsePlayerGameData, PlayerResponse);

  Shared<Table> responseTable;
  Shared<Match> responseMatch;
};

}  // namespace response
}  // namespace tilehaven::model
