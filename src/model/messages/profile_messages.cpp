/*
 * Builds the requests that change a player's profile and lists which members of each message
 * travel. A constructor passes its own Class() to RequestMessage and moves its arguments into the
 * members, and the DEFINE_REQUEST line above it names those members as FIELDs. A new member needs
 * both, since a member outside the table is set but does not travel. The responses list no fields
 * because they add nothing to PlayerResponse.
 */
#include "model/messages/profile_messages.h"

#include "model/messages/message_tables.h"

namespace tilehaven::model {
namespace request {

DEFINE_REQUEST(RequestSetName, FIELD(requestPlayerName));

// The string is taken by value and then moved, so a caller that passes a temporary pays for no
// copy. The other string constructors here work the same way.
RequestSetName::RequestSetName(std::string playerName)
    : RequestMessage(Class()), requestPlayerName(std::move(playerName)) {}

DEFINE_REQUEST(RequestSetAvatar, FIELD(requestPlayerAvatar));

RequestSetAvatar::RequestSetAvatar(std::string playerAvatar)
    : RequestMessage(Class()), requestPlayerAvatar(std::move(playerAvatar)) {}

DEFINE_REQUEST(RequestEquipBorder, FIELD(requestBorderType));

RequestEquipBorder::RequestEquipBorder(std::string borderType)
    : RequestMessage(Class()), requestBorderType(std::move(borderType)) {}

DEFINE_REQUEST(RequestEquipFrameBacking, FIELD(requestFrameBacking));

// An empty optional is moved in as it is, so std::nullopt and an empty string stay two different
// values.
RequestEquipFrameBacking::RequestEquipFrameBacking(std::optional<std::string> frameBacking)
    : RequestMessage(Class()), requestFrameBacking(std::move(frameBacking)) {}

DEFINE_REQUEST(RequestEquipTitles, FIELD(requestTitles));

// Titles keep the order and the duplicates they were passed with.
RequestEquipTitles::RequestEquipTitles(std::vector<AchievementType> titles)
    : RequestMessage(Class()), requestTitles(std::move(titles)) {}

DEFINE_REQUEST(RequestSelectTileBacking, FIELD(requestTileBacking));

RequestSelectTileBacking::RequestSelectTileBacking(std::string tileBacking)
    : RequestMessage(Class()), requestTileBacking(std::move(tileBacking)) {}

DEFINE_REQUEST(RequestSelectMatchEffect, FIELD(requestMatchEffectType), FIELD(requestMatchEffect));

// Members are initialised in the order the class declares them, type first, whatever order is
// written here, so keep the two lists alike.
RequestSelectMatchEffect::RequestSelectMatchEffect(std::string matchEffectType, std::optional<std::string> matchEffect)
    : RequestMessage(Class()),
      requestMatchEffectType(std::move(matchEffectType)),
      requestMatchEffect(std::move(matchEffect)) {}

DEFINE_REQUEST(RequestSelectTableDesign, FIELD(requestTableDesignType), FIELD(requestTableDesign));

RequestSelectTableDesign::RequestSelectTableDesign(std::string tableDesignType, std::optional<std::string> tableDesign)
    : RequestMessage(Class()),
      requestTableDesignType(std::move(tableDesignType)),
      requestTableDesign(std::move(tableDesign)) {}

DEFINE_REQUEST(RequestSetShowHints, FIELD(requestShowHints));

RequestSetShowHints::RequestSetShowHints(bool showHints) : RequestMessage(Class()), requestShowHints(showHints) {}

DEFINE_REQUEST(RequestSetFCMToken, FIELD(requestPlayerFCMToken));

RequestSetFCMToken::RequestSetFCMToken(std::string playerFCMToken)
    : RequestMessage(Class()), requestPlayerFCMToken(std::move(playerFCMToken)) {}

// These four carry no fields, so the type of the message is the whole request.
DEFINE_REQUEST(RequestAdsTrackingPrompted);
DEFINE_REQUEST(RequestStartPromotionalExam);
DEFINE_REQUEST(RequestPassPromotionalExam);
DEFINE_REQUEST(RequestGiveUpPromotionalExam);

}  // namespace request

namespace response {

DEFINE_RESPONSE(ResponseSetName);
DEFINE_RESPONSE(ResponseSetAvatar);
DEFINE_RESPONSE(ResponseEquipBorder);
DEFINE_RESPONSE(ResponseEquipFrameBacking);
DEFINE_RESPONSE(ResponseEquipTitles);
DEFINE_RESPONSE(ResponseSelectTileBacking);
DEFINE_RESPONSE(ResponseSelectMatchEffect);
DEFINE_RESPONSE(ResponseSelectTableDesign);
DEFINE_RESPONSE(ResponseSetShowHints);
DEFINE_RESPONSE(ResponseSetFCMToken);
DEFINE_RESPONSE(ResponseStartPromotionalExam);
DEFINE_RESPONSE(ResponsePassPromotionalExam);
DEFINE_RESPONSE(ResponseGiveUpPromotionalExam);
DEFINE_RESPONSE(ResponseSetSecret);

}  // namespace response

DEFINE_MESSAGE_LIST(AddProfileMessages);

}  // namespace tilehaven::model
