/*
 * Copies parts of the player's state into parameters. Getters built on PlayerGetter do their work
 * in Read, which the final Run calls only once there is a player, so until then their parameters
 * keep their values. Those built directly on Getter fetch game::Player() themselves, and apart
 * from GetPlayerShowAds they count on a player being there. Wide counts such as chips and
 * experience pass through LowBits on their way into int parameters. RegisterPlayerGetters hands
 * the classes to the action registry.
 */
#include "actions/checks/check_action.h"
#include "actions/checks/register.h"
#include "core/player/achievement_controller.h"
#include "core/player/mail_controller.h"
#include "core/player/player_controller.h"
#include "core/player/quest_controller.h"
#include "engine/registries.h"
#include "model/config/config_currency.h"
#include "model/config/config_lobby.h"
#include "model/config/game_config.h"
#include "model/player/game_currency.h"
#include "model/player/mail.h"
#include "model/player/player_match_stats.h"
#include "model/player/quest.h"

namespace tilehaven::actions {
namespace {

// Writes nothing before the login.
class PlayerGetter : public engine::RepeatableAction {
 protected:
  // Gets a player that exists, so a subclass need not test for one.
  virtual void Read(const core::PlayerController& player) = 0;

 private:
  // It is final so that a subclass cannot leave out the test for a player.
  void Run() final {
    if (game::Player()) Read(*game::Player());
  }
};

class GetPlayerId final : public PlayerGetter {
  DECLARE_CLASS(GetPlayerId, PlayerGetter);
  StringParam playerId;

 private:
  void Read(const core::PlayerController& player) override { playerId.Set(player.Id()); }
};
DEFINE_GAME_ACTION(GetPlayerId, FIELD(playerId));

class GetPlayerLevel final : public PlayerGetter {
  DECLARE_CLASS(GetPlayerLevel, PlayerGetter);
  IntParam exp, totalExp, level, majorRank, minorRank;

 private:
  void Read(const core::PlayerController& player) override {
    exp.Set(LowBits(player.Exp()));
    // The sum is formed in 64 bits and narrowed once more at the end, so adding two large ints
    // cannot overflow: 2,000,000,000 + 2,000,000,000 is 4,000,000,000 before the outer LowBits. It
    // stands for the experience held plus what ExpToLevel reports.
    totalExp.Set(LowBits(int64_t{LowBits(player.Exp())} + LowBits(player.ExpToLevel())));
    level.Set(LowBits(player.Level()));
    majorRank.Set(LowBits(player.MajorRank()));
    minorRank.Set(LowBits(player.MinorRank()));
  }
};
DEFINE_GAME_ACTION(GetPlayerLevel, FIELD(exp), FIELD(totalExp), FIELD(level), FIELD(majorRank), FIELD(minorRank));

class GetPlayerResources final : public PlayerGetter {
  DECLARE_CLASS(GetPlayerResources, PlayerGetter);
  IntParam chips, gems, stamina, maxStamina, staminaCap, chipBoostTokens;
  IntParam eventCurrencyKOM, eventCurrencyTileSwap, eventCurrencyBloodBath;
  StringParam chipsString;

 private:
  void Read(const core::PlayerController& player) override {
    chips.Set(LowBits(player.Chips()));
    // The text is made from the player's own count, not from the narrowed chips parameter, so a
    // count too large for an int can still be shown in full.
    chipsString.Set(std::to_string(player.Chips()));
    gems.Set(LowBits(player.Gems()));
    stamina.Set(LowBits(player.CurrentStamina()));
    maxStamina.Set(LowBits(player.MaxStamina()));
    staminaCap.Set(LowBits(player.StaminaCap()));
    chipBoostTokens.Set(LowBits(player.WinBoostTokens()));
    eventCurrencyKOM.Set(LowBits(player.EventCurrencyKOM()));
    eventCurrencyTileSwap.Set(LowBits(player.EventCurrencyTileSwap()));
    eventCurrencyBloodBath.Set(LowBits(player.EventCurrencyBloodBath()));
  }
};
DEFINE_GAME_ACTION(GetPlayerResources, FIELD(chips), FIELD(chipsString), FIELD(eventCurrencyKOM),
                   FIELD(eventCurrencyTileSwap), FIELD(eventCurrencyBloodBath), FIELD(gems), FIELD(stamina),
                   FIELD(maxStamina), FIELD(staminaCap), FIELD(chipBoostTokens));

class GetPlayerTotalMatches final : public PlayerGetter {
  DECLARE_CLASS(GetPlayerTotalMatches, PlayerGetter);
  IntParam totalMatches;

 private:
  void Read(const core::PlayerController& player) override {
    const auto stats = player.Model()->playerNormalMatchStats;
    // A player without normal match statistics counts as having played 0 matches.
    totalMatches.Set(stats ? stats->matchesPlayed : 0);
  }
};
DEFINE_GAME_ACTION(GetPlayerTotalMatches, FIELD(totalMatches));

class GetPlayerShowAds final : public Getter {
  DECLARE_CLASS(GetPlayerShowAds, Getter);
  BoolParam showBannerAds, showInterstitialAds;

 private:
  void Run() override {
    // This class does not derive from PlayerGetter, so it needs its own test; without a player
    // both flags stay as they were.
    if (!game::Player()) return;
    showBannerAds.Set(game::Player()->ShowBannerAds());
    showInterstitialAds.Set(game::Player()->ShowInterstitialAds());
  }
};
DEFINE_GAME_ACTION(GetPlayerShowAds, FIELD(showBannerAds), FIELD(showInterstitialAds));

class GetPlayerBossLevel final : public Getter {
  DECLARE_CLASS(GetPlayerBossLevel, Getter);
  // An input: it chooses which of the two boss levels is written to playerBossLevel.
  BoolParam isBloodbath;
  IntParam playerBossLevel;

 private:
  void Run() override {
    const Shared<model::Player> record = game::Player()->Model();
    playerBossLevel.Set(isBloodbath.Get() ? record->playerBossBloodBathLevel : record->playerBossLevel);
  }
};
DEFINE_GAME_ACTION(GetPlayerBossLevel, FIELD(isBloodbath), FIELD(playerBossLevel));

class GetPlayerHighestLobbyId final : public Getter {
  DECLARE_CLASS(GetPlayerHighestLobbyId, Getter);
  IntParam lobbyId;

 private:
  void Run() override {
    const core::PlayerController& player = *game::Player();
    const auto lobbies = core::Configured<model::ConfigLobby>();
    // The lobby follows from both the chips and the major rank. Without a lobby configuration
    // lobbyId keeps its earlier value, so a caller that must notice this has to preset it.
    if (lobbies) lobbyId.Set(lobbies->GetLobbyNumByMinChipsAndMajorRank(player.Chips(), player.MajorRank()));
  }
};
DEFINE_GAME_ACTION(GetPlayerHighestLobbyId, FIELD(lobbyId));

class GetPlayerRenameCost final : public Getter {
  DECLARE_CLASS(GetPlayerRenameCost, Getter);
  IntParam renameCost;

 private:
  void Run() override {
    // Without the currency section there is no cost table.
    const Shared<model::ConfigCurrency> currency = game::CurrencyConfig();
    // The cost is looked up by the number of paid renames already made, so it can change after
    // each one. A result of -1 means that the cost is unknown and must not be used as a price.
    renameCost.Set(currency ? LowBits(currency->GetRenameGemCost(game::Player()->Model()->playerPaidRenameCount)) : -1);
  }
};
DEFINE_GAME_ACTION(GetPlayerRenameCost, FIELD(renameCost));

class CheckHasFreeRename final : public Getter {
  DECLARE_CLASS(CheckHasFreeRename, Getter);
  BoolParam hasFreeRename;

 private:
  void Run() override { hasFreeRename.Set(game::Player()->PlayerFreeRename()); }
};
DEFINE_CLASS(CheckHasFreeRename, "Nimbra.Tilehaven.Action.CheckHasFreeRename", FIELD(hasFreeRename));

class GetTournamentCurrency final : public Getter {
  DECLARE_CLASS(GetTournamentCurrency, Getter);
  StringParam tournamentEventType, eventCurrencyString;
  IntParam eventCurrency;

 private:
  void Run() override {
    eventCurrency.Set(LowBits(game::Player()->GetEventCurrency(tournamentEventType.Get())));
    // The text is built from the int just written, so both show the same amount. Setting it first
    // would show the amount of the previous run.
    eventCurrencyString.Set(std::to_string(eventCurrency.Get()));
  }
};
DEFINE_GAME_ACTION(GetTournamentCurrency, FIELD(tournamentEventType), FIELD(eventCurrency), FIELD(eventCurrencyString));

// Looks up a mail, quest or achievement by claimId and describes the first of its rewards.
// claimType chooses the lookup, and claimGroupId matters only for quests. When nothing is found,
// no output is touched, not even isEmpty, so isEmpty set to true means that the claim was found
// and has no rewards.
class GetClaimRewardInfo final : public PlayerGetter {
  DECLARE_CLASS(GetClaimRewardInfo, PlayerGetter);
  StringParam claimId, claimType, claimGroupId;
  BoolParam capped, isEmpty;
  StringParam currencyType, currencySource, currencySourceDetail;
  IntParam currencyAmount;

 private:
  void Read(const core::PlayerController& player) override {
    const std::string id = claimId.Get(), type = claimType.Get(), group = claimGroupId.Get();
    if (id.empty()) return;
    if (type == "MAIL") {
      if (const auto mail = player.Mails()->GetMailById(id)) Write(mail->mailRewards);
    } else if (type == "QUEST" && !group.empty()) {
      // A quest is identified by its group and id together, which is why an empty group skips the
      // lookup.
      if (const auto quest = core::QuestController::GetQuestById(group, id)) Write(quest->questRewards);
    } else if (type == "ACHIEVEMENT") {
      if (const auto achievement = core::AchievementController::GetAchievementById(id)) {
        // These are the rewards of the next tier, not of those already reached.
        Write(achievement->nextTierRewards);
      }
    }
  }

  void Write(const model::CurrencyList& rewards) {
    // This is set in both cases, so a true left by an earlier claim is cleared. With no rewards
    // the currency outputs keep their old values, so isEmpty has to be read before them.
    isEmpty.Set(rewards.empty());
    if (rewards.empty()) return;
    // Further rewards in the list are not reported.
    const model::GameCurrency& first = *rewards.front();
    capped.Set(first.capped);
    currencyType.Set(first.currencyType);
    currencyAmount.Set(LowBits(first.currencyAmount));
    currencySource.Set(first.currencySource);
    currencySourceDetail.Set(first.currencySourceDetail);
  }
};
DEFINE_GAME_ACTION(GetClaimRewardInfo, FIELD(claimId), FIELD(claimType), FIELD(claimGroupId), FIELD(capped),
                   FIELD(currencyType), FIELD(currencyAmount), FIELD(currencySource), FIELD(currencySourceDetail),
                   FIELD(isEmpty));

}  // namespace

void RegisterPlayerGetters(engine::Registries& registries) {
  // A new getter has to be added to this list as well as defined above.
  registries.actions.Add<GetPlayerId, GetPlayerLevel, GetPlayerResources, GetPlayerTotalMatches, GetPlayerShowAds,
                         GetPlayerBossLevel, GetPlayerHighestLobbyId, GetPlayerRenameCost, CheckHasFreeRename,
                         GetTournamentCurrency, GetClaimRewardInfo>();
}

}  // namespace tilehaven::actions
