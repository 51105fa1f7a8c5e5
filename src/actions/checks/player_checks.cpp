/*
 * Asks about the player's own state and turns the answers into graph events: new or paying, able
 * to afford a spin, in or near a promotion exam, or owed a reward not yet shown. The reward checks
 * read one map in the player's record, keyed by the name of a CurrencySource, and hand the source
 * they found to the graph. ClearPlayerUnshownRankRewards takes such a source and tells the server
 * that the rewards were shown, then applies the player from the reply. Exam invitations and the
 * first answer about being new are also kept in the device's preferences, so they outlast a
 * session.
 */
#include "actions/checks/check_action.h"
#include "actions/checks/register.h"
#include "actions/requests/request_action.h"
#include "base/log.h"
#include "base/run_state_fwd.h"
#include "base/text.h"
#include "core/player/player_controller.h"
#include "engine/registries.h"
#include "model/config/config_lobby.h"
#include "model/config/config_small_mary.h"
#include "model/config/game_config.h"
#include "model/messages/reward_messages.h"
#include "model/player/game_currency.h"
#include "model/player/player_match_stats.h"
#include "platform/preferences.h"
#include "services/localization/localizable.h"

namespace tilehaven::actions {
namespace {

using model::CurrencySource;
using SourceParam = engine::Param<CurrencySource>;

// Entries are keyed by the enum's name as text, not by its number. Null means no entry, whereas an
// entry with an empty list still counts as found. The pointer leads into the player's record, so
// use it before that record changes.
const model::CurrencyList* UnshownRewards(CurrencySource source) {
  return game::Player()->Model()->playerUnshownRankRewards.Find(EnumName(source));
}

// A missing date has not come, and a date equal to the server's time has. The server's clock
// decides, so changing the device's time does not move these dates.
bool HasCome(std::optional<DateTime> date) { return date && *date <= game::Hub()->GetServerTime(); }

// Raises nothing before the login.
class PlayerCheck : public Check {
  // Final, so the checks built on this class can use game::Player() in Holds without testing it
  // again.
  bool CanTell() const final { return bool(game::Player()); }
};

class PlayerHasFreeRename final : public PlayerCheck {
  DECLARE_CLASS(PlayerHasFreeRename, PlayerCheck);

 private:
  bool Holds() override { return game::Player()->PlayerFreeRename(); }
};
DEFINE_GAME_ACTION(PlayerHasFreeRename, ANSWERS("trueEvent", "falseEvent"));

class IsNewPlayer final : public PlayerCheck {
  DECLARE_CLASS(IsNewPlayer, PlayerCheck);
  BoolParam isNewPlayer;

 private:
  bool Holds() override {
    constexpr std::string_view KEY = "game.isNewPlayer";
    const Shared<model::Player> record = game::Player()->Model();
    const auto stats = record->playerNormalMatchStats;
    // Both conditions must hold. A player on day 1 without matches is new; one match on day 1, or
    // day 2 without any, ends that. Missing statistics count as no matches.
    const bool isNew = record->playerRetentionDay < 2 && (!stats || stats->matchesPlayed <= 0);
    isNewPlayer.Set(isNew);
    auto& preferences = Use<platform::Preferences>();
    // Written once and never overwritten here, so the stored value keeps the first answer while
    // isNewPlayer follows the current one.
    if (!preferences.HasKey(KEY)) preferences.SetInt(KEY, isNew ? 1 : 0);
    return isNew;
  }
};
DEFINE_GAME_ACTION(IsNewPlayer, FIELD(isNewPlayer), ANSWERS("trueEvent", "falseEvent"));

class IsPlayerSpender final : public PlayerCheck {
  DECLARE_CLASS(IsPlayerSpender, PlayerCheck);
  IntParam configLobbyHideAdsTopupAmount;

 private:
  bool Holds() override {
    // The limit itself is not enough: with a limit of 500 cents, a total of 500 answers no and 501
    // answers yes.
    return game::Player()->Model()->playerTotalTopupUSCents > configLobbyHideAdsTopupAmount.Get();
  }
};
DEFINE_GAME_ACTION(IsPlayerSpender, FIELD(configLobbyHideAdsTopupAmount), ANSWERS("trueEvent", "falseEvent"));

class CheckPlayerSufficientSmallMaryResources final : public Check {
  DECLARE_CLASS(CheckPlayerSufficientSmallMaryResources, Check);
  StringParam smallMaryId;

 private:
  bool Holds() override {
    const auto machines = core::Configured<model::ConfigSmallMary>();
    const auto machine = machines ? machines->GetSmallMaryProperties(smallMaryId.Get()) : nullptr;
    // Either currency is enough on its own, and the two are not added together. A machine that is
    // not configured answers as insufficient.
    return machine && (game::Player()->PlayerSmallMaryToken() >= machine->smallMaryTokenSpinCost ||
                       game::Player()->Gems() >= machine->smallMaryGemSpinCost);
  }
};
DEFINE_GAME_ACTION(CheckPlayerSufficientSmallMaryResources, FIELD(smallMaryId),
                   ANSWERS("hasSufficientResources", "insufficientResources"));

// The promotion exam

class CheckPlayerInExam final : public Check {
  DECLARE_CLASS(CheckPlayerInExam, Check);

 private:
  bool Holds() override { return game::Player()->PromotionalExamMatches() > 0; }
};
DEFINE_GAME_ACTION(CheckPlayerInExam, ANSWERS("trueEvent", "falseEvent"));

// Holds while the wait between exams is still running, and gives the price in gems for skipping
// it.
class CheckPlayerExamCoolDown final : public Check {
  DECLARE_CLASS(CheckPlayerExamCoolDown, Check);
  IntParam GemCost;

 private:
  bool Holds() override {
    // Resetting first keeps an old price from showing when the wait is over or the rank is not
    // configured.
    GemCost.Set(0);
    const std::optional<DateTime> end = game::Player()->PromotionalExamCooldownEndDate();
    if (!end || HasCome(end)) return false;
    const auto ranks = core::Configured<model::ConfigRank>();
    const auto rank = ranks ? ranks->GetRankProperties(game::Player()->Rank()) : nullptr;
    // A rank without properties still gives a positive answer, with the cost left at 0.
    if (rank) GemCost.Set(LowBits(rank->promotionalExamSkipCooldownGemCost));
    return true;
  }
};
DEFINE_GAME_ACTION(CheckPlayerExamCoolDown, FIELD(GemCost), ANSWERS("trueEvent", "falseEvent"));

// Holds when there is something to tell the player about the exam, and then gives the prompt's texts.
class CheckPlayerExamChanges final : public Check {
  DECLARE_CLASS(CheckPlayerExamChanges, Check);
  StringParam defaultStartTitle, defaultStartMsg, defaultFailedTitle, defaultExpiredMsg, defaultFailedMsg;
  StringParam locTitle, locMsg;
  SourceParam source;

 private:
  bool Holds() override {
    const core::PlayerController& player = *game::Player();
    if (player.CanPassPromotionalExam()) return false;

    // An unshown failure reward is the sign of a failed exam. It outranks an expired countdown:
    // when both apply, the failure message is chosen.
    const bool failed = UnshownRewards(CurrencySource::FAIL_PROMOTIONAL_EXAM) != nullptr;
    if (failed || HasCome(player.PromotionalExamCountdownEndDate())) {
      locTitle.Set(Text("lobby.exam.failed.title", defaultFailedTitle));
      locMsg.Set(failed ? Text("lobby.exam.failed.msg", defaultFailedMsg)
                        : Text("lobby.exam.expired.msg", defaultExpiredMsg));
      // Expiry has no reward behind it, so source is set only for a failure and otherwise keeps
      // its value.
      if (failed) source.Set(CurrencySource::FAIL_PROMOTIONAL_EXAM);
      return true;
    }

    // The invitation comes once for each lobby.
    constexpr std::string_view KEY = "PreviousExamRank";
    auto& preferences = Use<platform::Preferences>();
    const auto lobbies = core::Configured<model::ConfigLobby>();
    // Falls back to 0 without a lobby configuration. An absent or unreadable preference also
    // counts as 0 below, so the two match and no invitation is made.
    const int lobbyNum = lobbies ? lobbies->GetLobbyNumByMajorRank(player.MajorRank()) : 0;
    const bool ready = player.CanStartPromotionalExam() && HasCome(player.PromotionalExamCooldownEndDate());
    // With 2 stored and the player now in lobby 3, the invitation appears and 3 is stored. The
    // next run finds the numbers equal and answers no.
    if (!ready || ParseInt64(preferences.GetString(KEY)).value_or(0) == lobbyNum) return false;
    preferences.SetString(KEY, std::to_string(lobbyNum));
    locTitle.Set(Text("lobby.exam.start.title", defaultStartTitle));
    locMsg.Set(Text("lobby.exam.start.msg", defaultStartMsg));
    return true;
  }

  // Pairs a localization key with the default text set on the action, which is handed to Localize
  // as the fallback.
  static std::string Text(std::string_view key, const StringParam& fallback) {
    return services::Localizable::Localize(key, {}, fallback.Get());
  }
};
DEFINE_GAME_ACTION(CheckPlayerExamChanges, ANSWERS_NO("falseEvent"), FIELD(defaultStartTitle), FIELD(defaultStartMsg),
                   FIELD(defaultFailedTitle), FIELD(defaultExpiredMsg), FIELD(defaultFailedMsg), FIELD(locTitle),
                   FIELD(locMsg), FIELD(source));

// Rewards that the player has not been shown

class CheckPlayerLevelUp final : public Check {
  DECLARE_CLASS(CheckPlayerLevelUp, Check);
  SourceParam source;

 private:
  // Only looks and does not remove the entry, so the check keeps holding until the record no
  // longer has it.
  bool Holds() override {
    if (!UnshownRewards(CurrencySource::LEVEL_UP)) return false;
    source.Set(CurrencySource::LEVEL_UP);
    return true;
  }
};
DEFINE_GAME_ACTION(CheckPlayerLevelUp, ANSWERS_NO("falseEvent"), FIELD(source));

class CheckPlayerRankLobbyChanges final : public Check {
  DECLARE_CLASS(CheckPlayerRankLobbyChanges, Check);
  StringParam templateName;
  SourceParam source;

 private:
  bool Holds() override {
    // The order is a priority: if several changes are waiting, the first one listed wins and the
    // others stay for a later run. Changes of rank thus come before changes of lobby.
    constexpr std::pair<CurrencySource, const char*> POPUPS[] = {
        {CurrencySource::RANK_UP, "Rank Up Popup"},
        {CurrencySource::RANK_DOWN, "Rank Down Popup"},
        {CurrencySource::RANK_BY_CHIPS_UP, "Lobby Up Popup"},
        {CurrencySource::RANK_BY_CHIPS_DOWN, "Lobby Down Popup"},
    };
    for (const auto& [change, popup] : POPUPS) {
      if (!UnshownRewards(change)) continue;
      // The popup and the source are set from the same row, so the graph opens the template that
      // belongs to the rewards it will read.
      templateName.Set(popup);
      source.Set(change);
      return true;
    }
    return false;
  }
};
DEFINE_GAME_ACTION(CheckPlayerRankLobbyChanges, ANSWERS_NO("falseEvent"), FIELD(templateName), FIELD(source));

// Builds on Check and not on PlayerCheck, whose CanTell would keep the action silent when there is
// no player.
class GetPlayerUnshownRankRewards final : public Check {
  DECLARE_CLASS(GetPlayerUnshownRankRewards, Check);
  SourceParam source;
  StringParam rewardId, rewardCount, result;

 private:
  bool Holds() override {
    // Before the login there is no reward to find, and the graph must hear that.
    const bool known = game::Player() && game::Player()->Model();
    const model::CurrencyList* rewards = known ? UnshownRewards(source.Get()) : nullptr;
    if (!rewards) return false;
    for (const Shared<model::GameCurrency>& reward : *rewards) {
      // The first reward of the wanted type gives the count, and amounts of the same type are not
      // summed. If none matches, rewardCount keeps its value.
      if (reward->currencyType != rewardId.Get()) continue;
      rewardCount.Set(std::to_string(reward->currencyAmount));
      return true;
    }
    return false;
  }
};
DEFINE_GAME_ACTION(GetPlayerUnshownRankRewards, FIELD(source), FIELD(rewardId), FIELD(rewardCount), FIELD(result),
                   ANSWERS_NO("onRewardNotFound"));

class ClearPlayerUnshownRankRewards final : public RequestAction {
  DECLARE_CLASS(ClearPlayerUnshownRankRewards, RequestAction);
  SourceParam source;

 private:
  void Send() override {
    if (!game::Hub()) return;
    // With nothing waiting there is nothing to tell the server, so this succeeds without a
    // request.
    if (Player().Model()->playerUnshownRankRewards.empty()) return Succeed();
    Hub().DoRequestMessage(MakeShared<model::request::RequestShowRankRewards>(source.Get()),
                           {this, &ClearPlayerUnshownRankRewards::OnReply}, Failure());
  }

  void OnReply(const Shared<model::ResponseMessage>& message) {
    const auto reply = message.As<model::response::ResponseShowRankRewards>();
    if (!reply) return;
    // The player is applied before the outcome is settled, so the steps that follow a success see
    // the updated record.
    ApplyPlayerOf(*reply);
    // A reply that carries no player is a failure, with its status as the reason or an empty text
    // if it has none.
    reply->responsePlayer ? Judge(*reply) : Fail(reply->responseStatus.value_or(""));
  }

  // Adds a log entry and then leaves the rest to the base, which must still be called for the
  // usual failure handling.
  void Fail(const std::string& why) override {
    log::Error(why);
    Base::Fail(why);
  }
};
DEFINE_GAME_ACTION(ClearPlayerUnshownRankRewards, FIELD(source), OUTCOMES("success", "error"));

}  // namespace

// PlayerCheck is only a base for other checks and is therefore not listed.
void RegisterPlayerChecks(engine::Registries& registries) {
  registries.actions.Add<PlayerHasFreeRename, IsNewPlayer, IsPlayerSpender, CheckPlayerSufficientSmallMaryResources,
                         CheckPlayerInExam, CheckPlayerExamCoolDown, CheckPlayerExamChanges, CheckPlayerLevelUp,
                         CheckPlayerRankLobbyChanges, GetPlayerUnshownRankRewards, ClearPlayerUnshownRankRewards>();
}

}  // namespace tilehaven::actions
