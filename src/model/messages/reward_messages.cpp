/*
 * Fills the requests that claim mail, quest and achievement rewards or mark rank rewards as shown,
 * and lists the members that travel in them and in the replies. The three claim replies add the
 * claimed currencies to what PlayerResponse brings; the rank reply adds nothing.
 */
#include "model/messages/reward_messages.h"

#include "model/messages/message_tables.h"
#include "model/util/enum_util.h"

namespace tilehaven::model {
namespace request {

DEFINE_REQUEST(RequestClaimMail, FIELD(requestMailID));

RequestClaimMail::RequestClaimMail(std::string mailID) : RequestMessage(Class()), requestMailID(std::move(mailID)) {}

DEFINE_REQUEST(RequestClaimQuestReward, FIELD(requestQuestGroupID), FIELD(requestQuestID));

RequestClaimQuestReward::RequestClaimQuestReward(std::string questGroupID, std::string questID)
    : RequestMessage(Class()), requestQuestGroupID(std::move(questGroupID)), requestQuestID(std::move(questID)) {}

DEFINE_REQUEST(RequestClaimAchievementReward, FIELD(requestAchievementType));

RequestClaimAchievementReward::RequestClaimAchievementReward(AchievementType achievementType)
    : RequestMessage(Class()), requestAchievementType(achievementType) {}

// The name is converted before the other constructor runs, so an unknown one throws and no request
// is built. The enum constructor then does the rest, which keeps the setting of Class() and the
// member in one place.
RequestClaimAchievementReward::RequestClaimAchievementReward(std::string_view typeName)
    : RequestClaimAchievementReward(EnumUtil::ToEnum<AchievementType>(typeName)) {}

DEFINE_REQUEST(RequestShowRankRewards, FIELD(requestSource));

RequestShowRankRewards::RequestShowRankRewards(CurrencySource source)
    : RequestMessage(Class()), requestSource(source) {}

}  // namespace request

namespace response {

DEFINE_RESPONSE(ResponseClaimMail, FIELD(responseClaimedRewards));
DEFINE_RESPONSE(ResponseClaimQuestReward, FIELD(responseClaimedRewards));
DEFINE_RESPONSE(ResponseClaimAchievementReward, FIELD(responseClaimedRewards));
DEFINE_RESPONSE(ResponseShowRankRewards);

}  // namespace response

DEFINE_MESSAGE_LIST(AddRewardMessages);

}  // namespace tilehaven::model
