/*
 * Shows what a tournament pays out, in a tab of rank tiers and a tab of winnings milestones. The
 * rank rewards come from the configuration when the screen is filled, but both tabs are built only
 * once the leaderboard request answers, because the lit tier and the reached milestone depend on
 * the player's own entry. The milestone tab works out the tier the player has reached and sends it
 * to the counter on the screen's button. Opening that tab stores the tier in the preferences, and
 * the next showing compares against this stored number to decide whether the counter lights up
 * again.
 */
#include "screens/events/tournament/tournament_reward_screen.h"

#include <algorithm>
#include <functional>

#include "base/log.h"
#include "base/run_state_fwd.h"
#include "core/events/leaderboard_controller.h"
#include "core/hub/configured.h"
#include "engine/registries.h"
#include "model/config/config_leaderboard.h"
#include "model/config/game_config.h"
#include "model/messages/leaderboard_messages.h"
#include "platform/preferences.h"
#include "screens/events/tournament/event_modes.h"
#include "screens/shell/local_player.h"
#include "screens/shell/menu/notify_counter.h"
#include "services/localization/localizable.h"
#include "ui/screen/screen_actions.h"
#include "views/badge/player_avatar_frame_view_controller.h"
#include "views/badge/player_frame_backing.h"
#include "views/optional_child.h"
#include "views/rewards/currency_icon.h"
#include "views/rewards/reward_views.h"

namespace tilehaven::screens {

using views::ShowIfPresent;
using views::WriteIfPresent;

namespace {

// The tournament lobby reads its stored tier under this same key, so the two constants must stay
// equal or its counter would not go out after the tab has been opened.
constexpr std::string_view MILESTONE_TIER_KEY = "game.previousMilestoneTier";
constexpr std::string_view RANK_TAB = "[Leaderboard Rewards Container]";
constexpr std::string_view MILESTONE_TAB = "[Milestone Rewards Container]";
// Goes into the leaderboard request; of the reply, this screen uses just the player's own entry.
constexpr int TOP_ROWS = 7;
constexpr int HIGHEST_GEM_PICTURE = 6;

class OpenTournamentRewardScreen final : public ui::OpenScreen<TournamentRewardScreenController> {
  DECLARE_CLASS(OpenTournamentRewardScreen, OpenScreen);

  EventParam onViewFrame, onClose;
  IntParam numOnLeftTier;
  StringParam tournamentLobbyType, selectedFrame;

 private:
  Option BuildOption() override {
    return {.tournamentLobbyType = tournamentLobbyType.Get(),
            .numOnLeftTier = numOnLeftTier.Get(),
            .onClose = Raises(onClose),
            .onClickFrame = Raises(onViewFrame, selectedFrame)};
  }
};

DEFINE_CLASS(OpenTournamentRewardScreen, "Nimbra.Tilehaven.UI.OpenTournamentRewardScreen", FIELD(onViewFrame),
             FIELD(onClose), FIELD(numOnLeftTier), FIELD(tournamentLobbyType), FIELD(selectedFrame));

// The milestone tab holds no reference to its screen, so it goes through the current one. With no
// such screen open, nothing happens.
void SetCounterOfOpenScreen(int counter) {
  if (const auto screen = TournamentRewardScreenController::Current()) screen->SetMilestoneNotifyCounter(counter);
}

// The rows of a tab are views, which are made only where they are live, so the tab shows while it is filled.
void WhileShown(const ui::Node& tab, const std::function<void()>& fill) {
  // The state is kept first so that filling a hidden tab does not leave it open on top of the tab
  // the player is looking at.
  const bool shown = tab->IsActive();
  tab.SetActive(true);
  fill();
  tab.SetActive(shown);
}

}  // namespace

// The tier entry

DEFINE_CLASS(TournamentRewardItemViewController, "Nimbra.Tilehaven.UI.TournamentRewardItemViewController");

// Draws at once. The click handler looks up onFrameClick when the frame is clicked, not here, so
// that callback may be set before or after the rewards.
void TournamentRewardItemViewController::SetRewards(model::CurrencyList rewards) {
  _rewards = std::move(rewards);
  RefreshRewards();
}

// Hides the child of each known currency, so that a currency missing from the new rewards does not
// stay visible from the previous ones. A currency added to the templates needs its name in this
// list too.
void TournamentRewardItemViewController::Reset() {
  for (const std::string_view name : {"[CHIP_BOOST_TOKEN]", "[CHIPS]", "[GEMS]", "[BORDER]"}) {
    ShowIfPresent(Child(name), false);
  }
}

void TournamentRewardItemViewController::RefreshRewards() {
  Reset();
  bool frameDrawn = false;
  for (const Shared<model::GameCurrency>& reward : _rewards) {
    if (!reward) continue;
    // The currency type names the child: a reward of type CHIPS is drawn in "[CHIPS]". A type for
    // which the entry has no child is skipped.
    const ui::Node child = Child("[" + reward->currencyType + "]");
    if (!child) continue;
    const bool frame = reward->currencyType == "BORDER";
    // Only the first frame of a tier is drawn; exchange returns the old flag and sets it in one
    // step. The missing child was ruled out above, so a frame that cannot be drawn does not use up
    // this one place.
    if (frame && std::exchange(frameDrawn, true)) continue;
    if (frame) {
      const std::string frameID = reward->currencyTypeDetail;
      if (const auto renderer = child->FindInChildren<views::PlayerFrameBacking>(engine::Inactive::Include)) {
        renderer->SetFrame(frameID, 1);
      }
      // The handler of an earlier filling is removed first, otherwise one click could report an
      // old frame as well. The ID is captured by value because the handler outlives this loop.
      child.ClearOnClick().OnClick(this, [this, frameID] { onFrameClick(frameID); });
    }
    child.SetActive(true);
    if (const auto display = child.Get<views::ItemDisplayViewController>()) {
      views::SetCurrencyIcon(*display, *reward);
      display->SetAmount(reward->currencyAmount);
    }
  }
}

void TournamentRewardItemViewController::SetHighlighted(bool highlighted) {
  ShowIfPresent(Child("[Highlight]"), highlighted);
}

void TournamentRewardItemViewController::SetPlacing(int lowerLimit, int upperLimit) {
  const std::string th = services::Localizable::Localize("tournament.rewards.place.th.label");
  Child("[Place]").SetText(lowerLimit == upperLimit ? Format("{0}{1}", lowerLimit, th)
                                                    : Format("{0}{1}-{2}{3}", lowerLimit, th, upperLimit, th));
}

// Picture and amount are independent: with either name empty the picture stays as it was, and an
// amount below 1 leaves the label untouched.
void TournamentRewardItemViewController::SetReward(int index, const std::string& libraryName,
                                                   const std::string& rewardName, int64_t amount) {
  if (!libraryName.empty() && !rewardName.empty()) {
    Child(Format("[RewardImage{0}]", index)).SetImageFromSpriteLibrary(libraryName, rewardName);
  }
  if (amount >= 1) WriteIfPresent(Child(Format("[RewardAmount{0}]", index)), Format("{0:n0}", amount));
}

// The milestone row

DEFINE_CLASS(MilestoneEntryViewController, "Nimbra.Tilehaven.UI.MilestoneEntryViewController");

void MilestoneEntryViewController::SetScore(int64_t value) {
  score = value;
  refreshPlayerScore();
}

// The lower limit affects both the player's progress and the printed range, so both are redrawn.
// The same goes for the upper limit.
void MilestoneEntryViewController::SetLowerLimit(int64_t value) {
  lowerLimit = value;
  refreshPlayerScore();
  refreshScore();
}

void MilestoneEntryViewController::SetUpperLimit(int64_t value) {
  upperLimit = value;
  refreshPlayerScore();
  refreshScore();
}

void MilestoneEntryViewController::SetMilestoneRewards(model::CurrencyList value) {
  milestoneRewards = std::move(value);
  refreshRewards();
}

// A level set before the rewards is only stored, and SetMilestoneRewards then draws it. The early
// return is harmless for level 1, the initial value, since the rewards were already drawn with it.
void MilestoneEntryViewController::SetRewardIconLevel(int value) {
  if (value == rewardIconLevel) return;
  rewardIconLevel = value;
  if (!milestoneRewards.empty()) refreshRewards();
}

void MilestoneEntryViewController::SetUnlockDetailsVisible(bool visible) {
  Child("[Unlock Details]").SetActive(visible);
}

std::string MilestoneEntryViewController::ShortenLargeNumber(int64_t number) {
  return views::ShortenLargeNumber(number);
}

// The row is lit when lowerLimit <= score < upperLimit, and an upper limit of 0 means there is no
// end. With limits 1000 and 5000, a score of 700 writes 300 points left and puts the light out,
// 1000 lights the row, and 5000 belongs to the next one.
void MilestoneEntryViewController::refreshPlayerScore() {
  if (score < lowerLimit) {
    WriteIfPresent(Child("[Points Left]"), ToText(lowerLimit - score));
    ShowIfPresent(Child("[Highlight]"), false);
  } else {
    ShowIfPresent(Child("[Highlight]"), upperLimit <= 0 || score < upperLimit);
  }
}

// Without an upper limit, as in the highest row, the text is "Above" the threshold instead of a
// range.
void MilestoneEntryViewController::refreshScore() {
  if (upperLimit > 0) {
    Child("[Points]").SetText(ShortenLargeNumber(lowerLimit) + " - " + ShortenLargeNumber(upperLimit));
  } else {
    const std::string amount = ShortenLargeNumber(lowerLimit);
    Child("[Points]")
        .SetText(services::Localizable::Localize("tournament.milestonetab.above.label", {{"amount", amount}},
                                                 "Above " + amount));
  }
}

// Only the first reward of the list is written, so further rewards of a milestone do not appear in
// the row.
void MilestoneEntryViewController::refreshRewards() {
  Child("[Item Graphic]").SetImageFromSpriteLibrary("Gems Sprite Library", Format("gem{0}", rewardIconLevel));
  // A row without a reward shows its threshold alone.
  if (!milestoneRewards.empty() && milestoneRewards.front()) {
    WriteIfPresent(Child("[Amount]"), "x " + ToText(milestoneRewards.front()->currencyAmount));
  }
}

// The milestone tab

DEFINE_CLASS(MilestoneViewController, "Nimbra.Tilehaven.UI.MilestoneViewController");

// The stored tier must be read and the counter cleared before the rows are set up, because
// SetUpMilestones compares with the one and may raise the other. The initialized flag comes last,
// since it tells AcknowledgeMilestones that PlayerTier can be stored.
void MilestoneViewController::Init(int64_t playerCurrentScore, const std::optional<Milestones>& milestones) {
  previousTier = Use<platform::Preferences>().GetInt(MILESTONE_TIER_KEY, 0);
  SetCounterOfOpenScreen(0);
  WriteIfPresent(Child("[Total Wins Amount]"), ToText(playerCurrentScore));
  if (milestones) SetUpMilestones(*milestones, playerCurrentScore);
  PopulatePlayerDetails();
  initialized = true;
}

void MilestoneViewController::SetUpMilestones(const Milestones& milestones, int64_t playerScore) {
  Child("[Tiers Container]").Clear(true);
  bool unlockShown = false;
  int tier = 0;
  // Tiers are numbered from 1 in the order of the map, which has to run from the lowest threshold
  // up. With thresholds 1000, 5000 and 20000 and a score of 6000, the second row is the player's
  // tier and the third shows the unlock details.
  for (auto it = milestones.begin(); it != milestones.end(); ++it) {
    ++tier;
    const auto& [threshold, rewards] = *it;
    const ui::Node copy = CreateFromTemplate("[Milestone]", "[Tiers Container]");
    // Each new row goes in front of the earlier ones, so the highest threshold ends up as the
    // first sibling.
    copy->MoveToFirstSibling();
    const auto row = copy.Get<MilestoneEntryViewController>();
    row->SetScore(playerScore);
    row->SetLowerLimit(threshold);
    row->SetMilestoneRewards(rewards);
    const auto next = std::next(it);
    // A row ends where the next begins. The last row keeps its upper limit of 0 and so has no end.
    if (next != milestones.end()) row->SetUpperLimit(next->first);
    // True for the first threshold above the score alone; once the score has reached the last
    // threshold, no row shows the details.
    const bool nextToUnlock = !unlockShown && threshold > playerScore;
    unlockShown = unlockShown || nextToUnlock;
    row->SetUnlockDetailsVisible(nextToUnlock);
    // Tiers past the sixth share the last picture: tier 8 gives level 6.
    row->SetRewardIconLevel(std::min(tier, HIGHEST_GEM_PICTURE));
    if (playerScore >= threshold && (row->UpperLimit() <= 0 || playerScore < row->UpperLimit())) {
      CheckForTierUpdate(tier);
    }
  }
}

void MilestoneViewController::PopulatePlayerDetails() {
  if (const auto badge = Child("[Player Avatar]").Get<views::PlayerAvatarFrameViewController>()) {
    badge->SetPlayer(LocalPlayer());
  }
}

// The player's tier is recorded even when it is unchanged, because AcknowledgeMilestones stores it
// later. The counter shows the tier's number, not how many tiers are new: going from a stored 1 to
// tier 3 shows 3.
void MilestoneViewController::CheckForTierUpdate(int tier) {
  playerTier = tier;
  if (tier == previousTier) return;
  SetCounterOfOpenScreen(tier);
  previousTier = tier;
}

// The screen

DEFINE_CLASS(TournamentRewardScreenController, "Nimbra.Tilehaven.UI.TournamentRewardScreenController");

void TournamentRewardScreenController::Register(engine::Registries& registries) {
  registries.components.Add<TournamentRewardItemViewController>();
  registries.components.Add<MilestoneEntryViewController>();
  registries.components.Add<MilestoneViewController>();
  ui::AddScreen<OpenTournamentRewardScreen>(registries);
}

void TournamentRewardScreenController::Bind() {
  CloseOn("[Close Btn]");
  Child("[Leaderboard Btn]").OnClick(this, &Self::onRewardsClicked);
  Child("[Rewards Btn]").OnClick(this, &Self::onMilestoneClicked);
}

// Runs in two stages: the configuration is checked now, and the screen closes if the event mode,
// its rank rewards or its leaderboard type cannot be found. The tabs are filled later, in the
// callback of the leaderboard request.
void TournamentRewardScreenController::Fill() {
  const Handle<core::EventModeController> mode = FindEventMode(option.tournamentLobbyType);
  if (!mode) {
    log::Error("No event mode for {0}", option.tournamentLobbyType);
    return Close();
  }
  leaderboardKey = mode->LeaderboardKey();
  const auto leaderboards = core::Configured<model::ConfigLeaderboard>();
  const auto* tiers = leaderboards ? leaderboards->configLeaderboardRankRewards.Find(leaderboardKey) : nullptr;
  // Kept as a member because Populate needs the tiers when the reply arrives, after this method
  // may have returned.
  rankRewardsDict = tiers ? *tiers : OrderedMap<int32_t, model::CurrencyList>();
  if (rankRewardsDict.empty()) {
    log::Error("No rank rewards can be found for {0}", leaderboardKey);
    return Close();
  }

  const auto type = TryParseEnum<model::LeaderboardType>(leaderboardKey);
  const Handle<core::LeaderboardController> controller = core::GameClient::Current()->Leaderboard();
  if (!type) {
    log::Warning("No such leaderboard type: {0}", leaderboardKey);
    Close();
  } else if (controller) {
    const auto loaded = [this, mode](const Shared<core::LeaderboardController::LeaderboardData>& entry) {
      const Shared<model::LeaderboardPlayer> own =
          entry && entry->data ? entry->data->responseLeaderboardPlayer : nullptr;
      WhileShown(Child(RANK_TAB), [&] { Populate(own); });
      const ui::Node tab = Child(MILESTONE_TAB);
      // Has to be read outside WhileShown, inside which the tab is always active.
      const bool looking = tab->IsActive();
      WhileShown(tab, [&] {
        if (const auto milestones = tab.Get<MilestoneViewController>()) {
          // A player without a leaderboard entry counts as having a score of 0, so the rows still
          // appear.
          milestones->Init(own ? own->leaderboardScore : 0, mode->GetMilestoneRewardList());
        }
      });
      // The player opened the tab before its rows came.
      if (looking) AcknowledgeMilestones();
    };
    const auto failed = [this](const std::string& error) {
      log::Warning(error);
      Close();
    };
    controller->GetLeaderboardData(*type, TOP_ROWS, 0, {this, loaded}, {this, failed}, true, true, false, false);
  }
  // The rank tab is chosen without waiting for the reply, so the player can already switch tabs
  // while the rows are on their way.
  onRewardsClicked();
}

// Walks the tiers from the best rank down. The first three use fixed children named after their
// upper rank, the rest are made from templates. Each tier starts one rank after the previous one
// ends: after an upper rank of 3, an upper rank of 10 is labelled as 4 to 10.
void TournamentRewardScreenController::Populate(const Shared<model::LeaderboardPlayer>& own) {
  // A second filling would otherwise list every tier twice.
  Child("[Left Column]").Clear(true);
  Child("[Right Column]").Clear(true);
  int position = 0;
  int previousUpper = 0;
  bool highlighted = false;
  for (const auto& [upper, rewards] : rankRewardsDict) {
    ui::Node entryObject;
    if (position < 3) {
      entryObject = Child(Format("[Top {0}]", upper));
    } else {
      // The position counts from 0 and includes the top three, so numOnLeftTier 6 puts the fourth
      // to sixth tiers on the left.
      const bool left = position < option.numOnLeftTier;
      entryObject = CreateFromTemplate(left ? "[Left Reward Entry]" : "[Reward Entry]",
                                       left ? "[Left Column]" : "[Right Column]");
    }
    const auto entry = entryObject.Get<TournamentRewardItemViewController>();
    if (entry) {
      if (position >= 3) entry->SetPlacing(previousUpper + 1, upper);
      entry->onFrameClick = {this, &Self::onClickFrame};
      entry->SetRewards(rewards);
      // The first tier whose upper rank is not below the player's is the right one, which needs
      // ascending tiers. With upper ranks 1, 2, 3 and 10, rank 5 lights the last. A rank below 1
      // lights none.
      const bool holdsPlayer = own && !highlighted && own->leaderboardRank >= 1 && own->leaderboardRank <= upper;
      highlighted = highlighted || holdsPlayer;
      entry->SetHighlighted(holdsPlayer);
    }
    previousUpper = upper;
    ++position;
  }
}

void TournamentRewardScreenController::onRewardsClicked() {
  Child(RANK_TAB).SetActive(true);
  Child(MILESTONE_TAB).SetActive(false);
}

void TournamentRewardScreenController::onMilestoneClicked() {
  Child(RANK_TAB).SetActive(false);
  Child(MILESTONE_TAB).SetActive(true);
  // Cleared here as well, because AcknowledgeMilestones returns early while the rows have not
  // come.
  SetMilestoneNotifyCounter(0);
  AcknowledgeMilestones();
}

void TournamentRewardScreenController::AcknowledgeMilestones() {
  // Before the standings come the tier is unknown, and 0 would undo the one acknowledged earlier.
  const auto milestones = Child(MILESTONE_TAB).Get<MilestoneViewController>();
  if (!milestones || !milestones->Initialized()) return;
  // From now on this tier equals the stored one, so the next Init leaves the counter at 0 until
  // the player's tier changes.
  Use<platform::Preferences>().SetInt(MILESTONE_TIER_KEY, milestones->PlayerTier());
  SetMilestoneNotifyCounter(0);
}

void TournamentRewardScreenController::onClickFrame(const std::string& frameID) { option.onClickFrame(frameID); }

void TournamentRewardScreenController::SetMilestoneNotifyCounter(int counter) {
  if (const auto badge = Child("[Rewards Btn]").Get<NotifyCounterViewController>()) badge->Counter = counter;
}

}  // namespace tilehaven::screens
