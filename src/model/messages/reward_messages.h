// Claiming the rewards of mail, quests, achievements and ranks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/messages/message_bases.h"
#include "model/player/achievement.h"
#include "model/player/game_currency.h"

namespace tilehaven::model {

namespace request {

class RequestClaimMail : public RequestMessage {
  DECLARE_CLASS(RequestClaimMail, RequestMessage);

  RequestClaimMail() = default;
  explicit RequestClaimMail(std::string mailID);

  std::string requestMailID;
};

class RequestClaimQuestReward : public RequestMessage {
  DECLARE_CLASS(RequestClaimQuestReward, RequestMessage);

  RequestClaimQuestReward() = default;
  // Both parameters are strings, so the compiler accepts them swapped; the group comes first.
  RequestClaimQuestReward(std::string questGroupID, std::string questID);

  std::string requestQuestGroupID;
  std::string requestQuestID;
};

class RequestClaimAchievementReward : public RequestMessage {
  DECLARE_CLASS(RequestClaimAchievementReward, RequestMessage);

  RequestClaimAchievementReward() = default;
  // For code that already holds the enum value; a string goes to the overload below, which
  // converts it and then calls this one.
  explicit RequestClaimAchievementReward(AchievementType achievementType);
  // Throws for an unknown name.
  explicit RequestClaimAchievementReward(std::string_view typeName);

  // The braces start it at value 0; the defaulted constructor could otherwise leave it
  // indeterminate.
  AchievementType requestAchievementType{};
};

// Marks the rank rewards of that source as shown.
class RequestShowRankRewards : public RequestMessage {
  DECLARE_CLASS(RequestShowRankRewards, RequestMessage);

  RequestShowRankRewards() = default;
  explicit RequestShowRankRewards(CurrencySource source);

  CurrencySource requestSource{};
};

}  // namespace request

namespace response {

class ResponseClaimMail : public PlayerResponse {
  DECLARE_CLASS(ResponseClaimMail, PlayerResponse);

  // What the claim gave, beside the updated player. It starts empty, so a reply whose JSON lacks
  // the list reads as one without rewards.
  std::vector<Shared<GameCurrency>> responseClaimedRewards;
};

class ResponseClaimQuestReward : public PlayerResponse {
  DECLARE_CLASS(ResponseClaimQuestReward, PlayerResponse);

  // Has the same name as in ResponseClaimMail but is declared per class, so code that handles all
  // three claim replies has to name each type or be a template.
  std::vector<Shared<GameCurrency>> responseClaimedRewards;
};

class ResponseClaimAchievementReward : public PlayerResponse {
  DECLARE_CLASS(ResponseClaimAchievementReward, PlayerResponse);

  std::vector<Shared<GameCurrency>> responseClaimedRewards;
};

// Adds no list of rewards, so there is nothing to read from it beyond the player.
class ResponseShowRankRewards : public PlayerResponse {
  DECLARE_CLASS(ResponseShowRankRewards, PlayerResponse);
};

}  // namespace response
}  // namespace tilehaven::model
