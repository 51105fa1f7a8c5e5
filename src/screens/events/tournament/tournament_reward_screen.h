// What a tournament pays: one entry per rank tier, with the player's tier lit, and a tab of winnings milestones.
// Opening that tab acknowledges the milestone reached, which puts out the counters on this screen and in the lobby.
#pragma once

#include <cstdint>
#include <string>

#include "base/ordered_map.h"
#include "model/player/game_currency.h"
#include "ui/screen/screen.h"

namespace tilehaven::model {
class LeaderboardPlayer;
}

namespace tilehaven::screens {

// One rank tier and its rewards.
class TournamentRewardItemViewController final : public ui::UIViewController {
  DECLARE_CLASS(TournamentRewardItemViewController, UIViewController);

  const model::CurrencyList& Rewards() const { return _rewards; }
  void SetRewards(model::CurrencyList rewards);

  void RefreshRewards();
  void Reset();
  void SetHighlighted(bool highlighted);
  // "4th-10th", or "4th" for a tier of one rank.
  void SetPlacing(int lowerLimit, int upperLimit);
  void SetReward(int index, const std::string& libraryName, const std::string& rewardName, int64_t amount);

  // With the frame's id.
  Callback<std::string> onFrameClick;

 private:
  model::CurrencyList _rewards;
};

// One winnings threshold, its reward and the player's way to it.
class MilestoneEntryViewController final : public ui::UIViewController {
  DECLARE_CLASS(MilestoneEntryViewController, UIViewController);

  int64_t Score() const { return score; }
  void SetScore(int64_t value);
  int64_t LowerLimit() const { return lowerLimit; }
  void SetLowerLimit(int64_t value);
  // Of the next row; 0 for the highest.
  int64_t UpperLimit() const { return upperLimit; }
  void SetUpperLimit(int64_t value);
  const model::CurrencyList& MilestoneRewards() const { return milestoneRewards; }
  void SetMilestoneRewards(model::CurrencyList value);
  // 1 to 6: the gem picture grows with the tier.
  int RewardIconLevel() const { return rewardIconLevel; }
  void SetRewardIconLevel(int value);

  void SetUnlockDetailsVisible(bool visible);
  static std::string ShortenLargeNumber(int64_t number);
  static std::string convertNumberIntoShort(int64_t number) { return ShortenLargeNumber(number); }

 private:
  void refreshPlayerScore();
  void refreshScore();
  void refreshRewards();

  int64_t score = 0;
  int64_t lowerLimit = 0;
  int64_t upperLimit = 0;
  model::CurrencyList milestoneRewards;
  int rewardIconLevel = 1;
};

// The milestone tab.
class MilestoneViewController final : public ui::UIViewController {
  DECLARE_CLASS(MilestoneViewController, UIViewController);

  using Milestones = OrderedMap<int64_t, model::CurrencyList>;

  void Init(int64_t playerCurrentScore, const std::optional<Milestones>& milestones);
  void SetUpMilestones(const Milestones& milestones, int64_t playerScore);
  void PopulatePlayerDetails();
  void CheckForTierUpdate(int tier);
  // Where the player's winnings lie; 0 below the first threshold.
  int PlayerTier() const { return playerTier; }
  // Whether Init has run, so that the tier is known.
  bool Initialized() const { return initialized; }

 private:
  int previousTier = 0;
  int playerTier = 0;
  bool initialized = false;
};

struct TournamentRewardScreenOption {
  std::string tournamentLobbyType;
  // The tiers from the fourth up to this place go to the left column.
  int numOnLeftTier = 0;
  // At every close.
  Callback<> onClose;
  Callback<std::string> onClickFrame;
};

class TournamentRewardScreenController final
    : public ui::Screen<TournamentRewardScreenController, TournamentRewardScreenOption> {
  DECLARE_CLASS(TournamentRewardScreenController, Screen);

  using TournamentRewardScreenOption = screens::TournamentRewardScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Tournament Rewards Screen";
  static void Register(engine::Registries& registries);

  void SetMilestoneNotifyCounter(int counter);

 private:
  void Fill() override;
  void Bind() override;

  void Populate(const Shared<model::LeaderboardPlayer>& own);
  void onRewardsClicked();
  void onMilestoneClicked();
  void onClickFrame(const std::string& frameID);
  // Stores the tier that the milestone tab shows as seen, once the tab knows it.
  void AcknowledgeMilestones();

  OrderedMap<int32_t, model::CurrencyList> rankRewardsDict;
  std::string leaderboardKey;
};

}  // namespace tilehaven::screens
