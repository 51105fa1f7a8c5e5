// The player's name, looks, settings and promotion exam. Every reply holds just the updated player.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/messages/message_bases.h"
#include "model/player/achievement.h"

namespace tilehaven::model {

namespace request {

// The requests with data share one shape: a default constructor that leaves the members empty or
// zero, and a second one that fills them.
class RequestSetName : public RequestMessage {
  DECLARE_CLASS(RequestSetName, RequestMessage);

  // Does not give the base the Class() argument that the other constructor passes, so client code
  // that builds a request uses the other one.
  RequestSetName() = default;
  // Marked explicit so that a plain string does not turn into a request unnoticed in a call.
  explicit RequestSetName(std::string playerName);

  // The FIELD line in the source file uses this exact name, and the value travels under it, so
  // renaming the member changes the message.
  std::string requestPlayerName;
};

class RequestSetAvatar : public RequestMessage {
  DECLARE_CLASS(RequestSetAvatar, RequestMessage);

  RequestSetAvatar() = default;
  explicit RequestSetAvatar(std::string playerAvatar);

  std::string requestPlayerAvatar;
};

class RequestEquipBorder : public RequestMessage {
  DECLARE_CLASS(RequestEquipBorder, RequestMessage);

  RequestEquipBorder() = default;
  explicit RequestEquipBorder(std::string borderType);

  std::string requestBorderType;
};

class RequestEquipFrameBacking : public RequestMessage {
  DECLARE_CLASS(RequestEquipFrameBacking, RequestMessage);

  RequestEquipFrameBacking() = default;
  // Passing std::nullopt leaves the same empty member as the default constructor, but it also
  // hands Class() to the base.
  explicit RequestEquipFrameBacking(std::optional<std::string> frameBacking);

  std::optional<std::string> requestFrameBacking;  // None for the default backing.
};

// A title goes by the type of its achievement.
class RequestEquipTitles : public RequestMessage {
  DECLARE_CLASS(RequestEquipTitles, RequestMessage);

  RequestEquipTitles() = default;
  // Takes the whole list at once; a single title is passed as a vector of one.
  explicit RequestEquipTitles(std::vector<AchievementType> titles);

  std::vector<AchievementType> requestTitles;
};

// The backing is a plain string here, not an optional as in RequestEquipFrameBacking, so this
// request has no way to say "none".
class RequestSelectTileBacking : public RequestMessage {
  DECLARE_CLASS(RequestSelectTileBacking, RequestMessage);

  RequestSelectTileBacking() = default;
  explicit RequestSelectTileBacking(std::string tileBacking);

  std::string requestTileBacking;
};

class RequestSelectMatchEffect : public RequestMessage {
  DECLARE_CLASS(RequestSelectMatchEffect, RequestMessage);

  RequestSelectMatchEffect() = default;
  // The type comes first. Both parameters accept a string, as a string converts to the optional,
  // so the compiler does not catch the two in the wrong order.
  RequestSelectMatchEffect(std::string matchEffectType, std::optional<std::string> matchEffect);

  std::string requestMatchEffectType;
  std::optional<std::string> requestMatchEffect;  // None for the default.
};

// Follows the shape of RequestSelectMatchEffect: a type that is always given to the constructor
// and a design that may be empty.
class RequestSelectTableDesign : public RequestMessage {
  DECLARE_CLASS(RequestSelectTableDesign, RequestMessage);

  RequestSelectTableDesign() = default;
  RequestSelectTableDesign(std::string tableDesignType, std::optional<std::string> tableDesign);

  std::string requestTableDesignType;
  std::optional<std::string> requestTableDesign;  // None for the default.
};

class RequestSetShowHints : public RequestMessage {
  DECLARE_CLASS(RequestSetShowHints, RequestMessage);

  RequestSetShowHints() = default;
  // Without explicit, a bool, a number or even a pointer could pass for a request, as they all
  // convert to bool.
  explicit RequestSetShowHints(bool showHints);

  // The braces make it false after the defaulted constructor, which could otherwise leave it
  // indeterminate.
  bool requestShowHints{};
};

// Stores the device's push token.
class RequestSetFCMToken : public RequestMessage {
  DECLARE_CLASS(RequestSetFCMToken, RequestMessage);

  RequestSetFCMToken() = default;
  explicit RequestSetFCMToken(std::string playerFCMToken);

  std::string requestPlayerFCMToken;
};

// Has no response of a matching name among those below, unlike the three exam requests.
class RequestAdsTrackingPrompted : public RequestMessage {
  DECLARE_CLASS(RequestAdsTrackingPrompted, RequestMessage);
};

// Names no exam: like the pass and give-up requests, it carries no data, and only the class tells
// the three apart.
class RequestStartPromotionalExam : public RequestMessage {
  DECLARE_CLASS(RequestStartPromotionalExam, RequestMessage);
};

class RequestPassPromotionalExam : public RequestMessage {
  DECLARE_CLASS(RequestPassPromotionalExam, RequestMessage);
};

class RequestGiveUpPromotionalExam : public RequestMessage {
  DECLARE_CLASS(RequestGiveUpPromotionalExam, RequestMessage);
};

}  // namespace request

namespace response {

// Each reply is its own class although the contents are alike, so code tells the replies apart by
// type and not by their members.
class ResponseSetName : public PlayerResponse {
  DECLARE_CLASS(ResponseSetName, PlayerResponse);
};

class ResponseSetAvatar : public PlayerResponse {
  DECLARE_CLASS(ResponseSetAvatar, PlayerResponse);
};

class ResponseEquipBorder : public PlayerResponse {
  DECLARE_CLASS(ResponseEquipBorder, PlayerResponse);
};

class ResponseEquipFrameBacking : public PlayerResponse {
  DECLARE_CLASS(ResponseEquipFrameBacking, PlayerResponse);
};

class ResponseEquipTitles : public PlayerResponse {
  DECLARE_CLASS(ResponseEquipTitles, PlayerResponse);
};

class ResponseSelectTileBacking : public PlayerResponse {
  DECLARE_CLASS(ResponseSelectTileBacking, PlayerResponse);
};

class ResponseSelectMatchEffect : public PlayerResponse {
  DECLARE_CLASS(ResponseSelectMatchEffect, PlayerResponse);
};

class ResponseSelectTableDesign : public PlayerResponse {
  DECLARE_CLASS(ResponseSelectTableDesign, PlayerResponse);
};

class ResponseSetShowHints : public PlayerResponse {
  DECLARE_CLASS(ResponseSetShowHints, PlayerResponse);
};

class ResponseSetFCMToken : public PlayerResponse {
  DECLARE_CLASS(ResponseSetFCMToken, PlayerResponse);
};

class ResponseStartPromotionalExam : public PlayerResponse {
  DECLARE_CLASS(ResponseStartPromotionalExam, PlayerResponse);
};

class ResponsePassPromotionalExam : public PlayerResponse {
  DECLARE_CLASS(ResponsePassPromotionalExam, PlayerResponse);
};

class ResponseGiveUpPromotionalExam : public PlayerResponse {
  DECLARE_CLASS(ResponseGiveUpPromotionalExam, PlayerResponse);
};

// Answers no request of this client.
class ResponseSetSecret : public PlayerResponse {
  DECLARE_CLASS(ResponseSetSecret, PlayerResponse);
};

}  // namespace response
}  // namespace tilehaven::model
