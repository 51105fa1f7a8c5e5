/*
 * Fill builds the screen from the player's record, the boss level table, the event's schedule and
 * a leaderboard reply delivered through a callback. isBloodBath is set first, because it decides
 * which level, progress, table and leaderboard the later steps use. The milestone row compares the
 * record with the progress cached by an instant action, and a bar that ends full hands over to the
 * next milestone. Presses leave through the option's callbacks, which the open action maps to
 * events and parameters. Another instant action redraws the quest banner of the screen that is
 * open.
 */
#include "screens/events/boss/boss_screen.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "core/cosmetics/player_rank_name.h"
#include "core/events/countdown_handler.h"
#include "core/events/event_mode_controller.h"
#include "core/hub/configured.h"
#include "core/player/player_controller.h"
#include "core/player/quest_controller.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/layout/line_layout.h"
#include "engine/canvas/rectangle.h"
#include "model/config/config_boss.h"
#include "model/config/config_event.h"
#include "model/config/config_leaderboard.h"
#include "model/config/config_lobby.h"
#include "model/config/game_config.h"
#include "model/config/lobby.h"
#include "model/messages/leaderboard_messages.h"
#include "model/player/player.h"
#include "model/player/quest.h"
#include "model/time/date_range.h"
#include "model/util/dictionary_util.h"
#include "screens/events/boss/boss_milestone.h"
#include "screens/events/tournament/event_modes.h"
#include "services/instant_action.h"
#include "services/localization/localizable.h"
#include "ui/effects/ui_particles.h"
#include "ui/screen/screen_actions.h"
#include "ui/sprites/sprite_library.h"
#include "views/badge/rank_text.h"
#include "views/rewards/reward_views.h"

namespace tilehaven::screens {

using core::Hub;
using services::Localizable;
using ui::Node;

namespace {

// Id of the quest group behind the frame banner; its quests are treated as steps towards one
// frame.
constexpr std::string_view FRAME_BACKING_QUESTS = "FRAME_BACKING_QUESTS";

class OpenBossScreen final : public ui::OpenScreen<BossScreenController> {
  DECLARE_CLASS(OpenBossScreen, OpenScreen);

  EventParam onClose;
  BoolParam isBloodbath;
  EventParam onPlayClicked, onLeaderboardClick, onInfoClick, onRewardClick, onFinalRewardClicked,
      onFrameBackingRewardClicked;
  StringParam eventID, currencyType, currencyAmount, currencyTypeDetail;

 private:
  Option BuildOption() override {
    // The parameters named after an event take the callback's arguments in that order. The two
    // reward events differ: the final one passes type, detail, amount, the ordinary one type,
    // amount, detail. A change here has to be matched in OnMilestoneRewardClicked and
    // OnFinalRewardPressed.
    return {.isBloodbath = isBloodbath.Get(),
            .eventID = eventID.Get(),
            .onPlay = Raises(onPlayClicked),
            .onLeaderboard = Raises(onLeaderboardClick),
            .onInfo = Raises(onInfoClick),
            .onFinalRewardClicked = Raises(onFinalRewardClicked, currencyType, currencyTypeDetail, currencyAmount),
            .onFrameBackingRewardClicked = Raises(onFrameBackingRewardClicked),
            .onClose = Raises(onClose),
            .onRewardClicked = Raises(onRewardClick, currencyType, currencyAmount, currencyTypeDetail)};
  }
};

DEFINE_CLASS(OpenBossScreen, "Nimbra.Tilehaven.UI.OpenBossScreen", FIELD(onClose), FIELD(isBloodbath),
             FIELD(onPlayClicked), FIELD(onLeaderboardClick), FIELD(onInfoClick), FIELD(onRewardClick),
             FIELD(onFinalRewardClicked), FIELD(onFrameBackingRewardClicked), FIELD(eventID), FIELD(currencyType),
             FIELD(currencyAmount), FIELD(currencyTypeDetail));

// So that the next build of the screen animates from what the player has now.
class UpdateBossProgressCache final : public services::InstantAction {
  DECLARE_CLASS(UpdateBossProgressCache, InstantAction);

 private:
  void Run() override {
    const auto screen = BossScreenController::Current();
    // The mode is taken from the open screen, so the cache that is updated belongs to the mode
    // being shown. With no screen open nothing is stored.
    if (screen) Hub::Current()->BossController()->CacheCurrentBossProgress(screen->isBloodBath);
  }
};

// After a frame-backing quest reward was claimed.
class UpdateBossScreenFrameBackingQuestUI final : public services::InstantAction {
  DECLARE_CLASS(UpdateBossScreenFrameBackingQuestUI, InstantAction);

 private:
  void Run() override {
    if (const auto screen = BossScreenController::Current()) screen->SetUpFrameBackingBanner();
  }
};

class GetBossMilestoneUpdates final : public services::InstantAction {
  DECLARE_CLASS(GetBossMilestoneUpdates, InstantAction);

 private:
  void Run() override {}
};

DEFINE_CLASS(UpdateBossProgressCache, "Nimbra.Tilehaven.UI.UpdateBossProgressCache");
DEFINE_CLASS(UpdateBossScreenFrameBackingQuestUI, "Nimbra.Tilehaven.UI.UpdateBossScreenFrameBackingQuestUI");
DEFINE_CLASS(GetBossMilestoneUpdates, "GetBossMilestoneUpdates");

const model::Player& Record() { return *Hub::Current()->Player()->Model(); }

// The blood bath and the regular boss keep separate levels and progress in the record, so a caller
// must use the same flag here and in BossProgress.
int64_t BossLevel(bool bloodbath) { return bloodbath ? Record().playerBossBloodBathLevel : Record().playerBossLevel; }

int64_t BossProgress(bool bloodbath) {
  return bloodbath ? Record().playerBossBloodBathProgress : Record().playerBossProgress;
}

using BossLevels = OrderedMap<int32_t, Shared<model::ConfigBoss::BossProperties>>;

// None without the boss section.
BossLevels Levels(bool bloodbath) {
  const auto boss = core::Configured<model::ConfigBoss>();
  if (!boss) return {};
  // The map is returned as a copy, while the property objects in it are shared with the
  // configuration.
  return bloodbath ? boss->configBossBloodBathProperties : boss->configBossProperties;
}

}  // namespace

DEFINE_CLASS(BossScreenController, "Nimbra.Tilehaven.UI.BossScreenController");

void BossScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenBossScreen>(registries);
  registries.components.Add<BossMilestoneViewController, BossRewardViewController>();
  registries.actions.Add<UpdateBossProgressCache, UpdateBossScreenFrameBackingQuestUI, GetBossMilestoneUpdates>();
}

// Takes the new options without filling the screen again. Handlers that read `option` when pressed
// use the new callbacks, while isBloodBath, eventMode and the drawn content stay as Fill left
// them.
void BossScreenController::Reinitialize(const Option& value) {
  log::Warning("Blocked reinitialization of Boss Screeen Controller");
  option = value;
}

void BossScreenController::Fill() {
  isBloodBath = option.isBloodbath;
  scrollRect = Child("[Milestone Scroll View]").Get<engine::ScrollView>();
  horizontalLayoutGroup = Child("[Milestone Container]").Get<engine::RowLayout>();
  RewardParticles.clear();
  if (const Node emitters = Child("[UIParticles Container]")) {
    // An emitter child without the component still takes a slot, so a position in this list equals
    // the child's index, which is how a flying reward picks its emitter.
    for (const auto& emitter : emitters->Children()) RewardParticles.push_back(emitter->Get<ui::UIParticles>());
  }

  eventMode = FindEventMode(option.eventID);
  // Calling the close callback does not leave Fill. The timer and leaderboard steps test eventMode
  // and skip themselves, and the other steps do not use it.
  if (!eventMode) {
    log::Warning("Event {0} does not exist", option.eventID);
    option.onClose();
  }

  // Needs isBloodBath, scrollRect and horizontalLayoutGroup from above, because building the row
  // ends with scrolling to the player's milestone.
  SetUpMilestone();
  SetUpTimer();
  SetLeaderboardRanking();
  SetUpLobbyAndFinalReward();
}

void BossScreenController::Bind() {
  CloseOn("[Close Btn]");
  Report("[Leaderboard Btn]", &Option::onLeaderboard);
  Report("[Play Btn]", &Option::onPlay);
  Report("[Info Btn]", &Option::onInfo);
  if (const Node finalReward = Child("[Next Reward Container]")) finalReward.OnClick(this, &Self::OnFinalRewardPressed);
  if (const Node banner = Child("[Frame Reward Container]")) {
    banner.OnClick(this, [this] { option.onFrameBackingRewardClicked(); });
  }
}

void BossScreenController::SetUpLobbyAndFinalReward() {
  const core::PlayerController& player = *Hub::Current()->Player();
  const auto lobbies = core::Configured<model::ConfigLobby>();
  // The lobby follows from the player's chips and major rank. Without a lobby section the number
  // falls back to 0 and no lobby is found, so the lobby labels keep what they had and a warning is
  // logged.
  const int32_t number = lobbies ? lobbies->GetLobbyNumByMinChipsAndMajorRank(player.Chips(), player.MajorRank()) : 0;
  const Shared<model::Lobby> lobby = lobbies ? lobbies->GetLobby(model::LobbyType::NORMAL, number) : nullptr;

  SetUpFrameBackingBanner();

  Child("[Boss Level]").SetText(ToText(BossLevel(isBloodBath)));
  if (!lobby) {
    log::Warning("BossScreen: there is no normal lobby {0}", number);
  } else if (const auto name = core::PlayerRankName::GetMajorRankName(lobby->lobbyMajorRankRequirement)) {
    const std::string rankName = ToLower(*name);
    Child("[Rank Icon]").SetImageFromSpriteLibrary("Rank Badge Icons", views::RankIconName(rankName));
    const std::string lobbyName = Localizable::Localize("common.lobby." + rankName);
    Child("[Lobby Name]").SetText(Localizable::Localize("boss.screen.lobby.description", {{"lobbyName", lobbyName}}));
    Child("[Bet Amount]").SetText(Format("{0:N0}", lobby->lobbyBaseBet));
  }

  // Cleared first, so that a press on the reward finds nothing to report if this method returns
  // early or the player has no levels left.
  finalRewardDetails.reset();
  const Node rewardContainer = Child("[Reward Container]");
  if (Levels(isBloodBath).empty()) return void(rewardContainer.SetActive(false));
  // A maximum of 20 at level 17 leaves 3. At 0 the details stay empty and the container is hidden
  // at the end.
  const int64_t levelsRemaining =
      Hub::Current()->BossController()->GetBossMaxLevel(isBloodBath) - BossLevel(isBloodBath);
  if (levelsRemaining > 0) {
    finalRewardDetails = Hub::Current()->BossController()->GetBossFinalRewardDetails(isBloodBath);
    // If the reward would be replaced, the icon shows the replacement. finalRewardDetails keeps
    // both, and a press still reports the original.
    const auto& shown = finalRewardDetails->replacementGameCurrency ? finalRewardDetails->replacementGameCurrency
                                                                    : finalRewardDetails->gameCurrency;
    const auto view = rewardContainer.FindChild("Final Reward").Get<views::RewardViewController>();
    if (shown && view) view->SetUp(shown, true, shown->currencyTypeDetail);
    if (const Node description = Child("[Next Reward Description]")) {
      description.SetText(Localizable::Localize("boss.upcomingReward.description",
                                                {{"levelsRemaining", Format("{0:N0}", levelsRemaining)}}));
    }
  }
  // A table whose last level grants nothing has no final reward to show.
  rewardContainer.SetActive(levelsRemaining > 0 && finalRewardDetails && finalRewardDetails->gameCurrency);
}

// Lays out one milestone more than the table has levels. Copy i stands for level i + 1: its
// requirement comes from keys[i] and its rewards from keys[i - 1], the level finished to get
// there. With keys 1, 2 and 3 there are four copies: the first has no rewards, the third has the
// requirement of key 3 and the rewards of key 2, and the fourth has requirement 0 and the rewards
// of key 3.
void BossScreenController::SetUpMilestone() {
  const Node container = Child("[Milestone Container]");
  container.Clear();
  // Levels returns by value. Binding the result to a const reference keeps that copy alive to the
  // end of the method, and the pointers from Find below rely on it.
  const auto& levels = Levels(isBloodBath);
  if (levels.empty()) return log::Warning("BossScreen: no boss levels are configured");
  // The keys are copied out so that a table entry can be reached by its position in the row.
  std::vector<int32_t> keys;
  for (const auto& [key, properties] : levels) keys.push_back(key);
  const int n = static_cast<int>(keys.size());
  const int64_t level = BossLevel(isBloodBath);
  const int64_t progress = BossProgress(isBloodBath);

  const auto& boss = *Hub::Current()->BossController();
  const std::optional<core::CachedBossProgress> cache = boss.GetCachedBossProgress(isBloodBath);
  // Without a cached value there is nothing to compare with, and the milestones then get -1 and
  // false below.
  const bool changed = cache && boss.PlayerProgressUpdated(isBloodBath);

  Handle<engine::SceneObject> target;
  for (int i = 0; i <= n; ++i) {
    const Node copy = CreateFromTemplate("[Milestone]", container);
    const auto milestone = copy.Get<BossMilestoneViewController>();
    if (!milestone) continue;
    const int64_t milestoneLevel = i + 1;
    const auto* requirementOf = i < n ? levels.Find(keys[i]) : nullptr;
    const int64_t requirement = requirementOf && *requirementOf ? (*requirementOf)->bossRequirement : 0;
    const auto* rewardsOf = i >= 1 ? levels.Find(keys[i - 1]) : nullptr;
    const model::CurrencyList* rewards = rewardsOf && *rewardsOf ? &(*rewardsOf)->bossRewards : nullptr;
    // With a change since a cache at level 4, milestone 4 receives the cached progress to start
    // its bar from, and milestone 5, where i is 4, receives the levelChanged flag. The others get
    // -1 and false.
    const int64_t pre = changed && cache->level == milestoneLevel ? cache->progress : -1;
    const bool levelChanged = changed && cache->level == i;

    milestone->SetUp(milestoneLevel, progress, requirement, rewards, isBloodBath, pre, levelChanged);
    // The second test is for a player one level past the last key, who is placed at the closing
    // milestone even if the keys do not run exactly from 1 to n.
    if (milestoneLevel == level || (level == int64_t{keys.back()} + 1 && i == n)) target = copy;
    // Comes after SetUp, which gives the milestone its values. The milestone is captured as a
    // handle, and OnLevelCompleted tests it in case the object has gone by then.
    milestone->AnimateToFinalValue({this, [this, milestone] { OnLevelCompleted(milestone); }});
    milestone->SetRewardCallback({this, &Self::OnMilestoneRewardClicked});
  }
  // The target stays empty when no milestone matches the player's level, and SnapTo then leaves
  // the scroll position alone.
  SnapTo(target);
}

// The rewards for a finished level sit on the milestone after it, so the next sibling is the one
// highlighted and marked as claimed. The method therefore relies on the container's children
// standing in level order. The last milestone has no follower, and the method returns for it.
void BossScreenController::OnLevelCompleted(Handle<BossMilestoneViewController> milestone) {
  if (!milestone) return;
  engine::SceneObject& completed = milestone->Owner();
  const Handle<engine::SceneObject> parent = completed.Parent();
  const int next = completed.SiblingIndex() + 1;
  if (!parent || next >= parent->ChildCount()) return;
  if (const auto nextMilestone = parent->ChildAt(next).Get<BossMilestoneViewController>()) {
    nextMilestone->HighlightLevel();
    nextMilestone->SetRewardsClaimed();
  }
}

void BossScreenController::OnMilestoneRewardClicked(const Shared<model::GameCurrency>& reward) {
  if (!reward) return;
  // Tile backings go out through the final-reward callback, whose arguments put the detail before
  // the amount; in the other callback the amount comes first.
  if (reward->currencyType == "TILE_BACKING") {
    option.onFinalRewardClicked(reward->currencyType, reward->currencyTypeDetail, reward->currencyAmount);
  } else {
    option.onRewardClicked(reward->currencyType, reward->currencyAmount, reward->currencyTypeDetail);
  }
}

void BossScreenController::OnFinalRewardPressed() {
  // Empty before the first fill, without configured levels and at the top level, so a press does
  // nothing in those cases.
  if (!finalRewardDetails || !finalRewardDetails->gameCurrency) return;
  const model::GameCurrency& reward = *finalRewardDetails->gameCurrency;
  option.onFinalRewardClicked(reward.currencyType, reward.currencyTypeDetail, reward.currencyAmount);
}

void BossScreenController::SnapTo(Handle<engine::SceneObject> target) {
  if (!target || !scrollRect) return;
  const Handle<engine::SceneObject> content = scrollRect->Content();
  const auto rectangle = target->Get<engine::Rectangle>();
  if (!content || !rectangle) return;
  const float spacing = horizontalLayoutGroup ? horizontalLayoutGroup->Spacing() : 0;
  // Counts one milestone fewer than the target's index, so that its left neighbour keeps a place
  // in front of it. With a width of 300 and a spacing of 20, index 4 gives -85 - 320 * 3 = -1045,
  // while indexes 0 and 1 both give -85. Only x changes; the content keeps its y and z.
  const float x = -85 - (rectangle->Width() + spacing) * static_cast<float>(std::max(0, target->SiblingIndex() - 1));
  const engine::Vec3 place = content->AnchoredPosition();
  content->SetAnchoredPosition({x, place.y, place.z});
}

void BossScreenController::SetUpTimer() {
  if (!eventMode) return;
  const Node timer = Child("[Countdown Timer]");
  if (!timer) return;
  CountdownHandler = timer->Get<core::CountdownHandler>();
  // A handler already on the object is used again, so a second setup does not add another one.
  if (!CountdownHandler) CountdownHandler = timer->Add<core::CountdownHandler>();

  const Shared<model::EventDateRange> range =
      eventMode->Event()->GetNextEventDateRange(Hub::Current()->GetServerTime());
  // With no date range to count towards, the event is shown as ended and no countdown is started.
  if (!range) return OnEventEnded();

  // Makes the callback for a phase in which play is still closed. It captures string views and not
  // copies, so the texts passed in must outlive the countdown, as the literals below do.
  const auto waiting = [this](std::string_view key, std::string_view fallback) {
    return Callback<>(this, [this, key, fallback] { ShowPhase(key, fallback, false); });
  };
  std::vector<core::CountdownEvent> steps;
  // The steps are listed in time order, and a date that the range lacks is left out. The label
  // counts to the start as "Ready In", to the opening as "Starting in" and to the close as "Ending
  // in", and the last of these phases is the one that enables the play button. The close step also
  // carries the handler for the end of the event.
  if (range->start) steps.push_back({*range->start, waiting("mainmenu.readyin", "Ready In"), {}});
  if (range->open) steps.push_back({*range->open, waiting("mainmenu.startingin", "Starting in"), {}});
  if (range->close) {
    steps.push_back({*range->close,
                     {this, [this] { ShowPhase("mainmenu.closingin", "Ending in", true); }},
                     {this, &Self::OnEventEnded}});
  }
  const Node playTimer = Child("[Play Btn Timer]");
  // The callback copies the countdown's text to the play button, which has a timer label of its
  // own.
  CountdownHandler->InitializeCountdowns(Child("[Timer]"), steps,
                                         {this, [playTimer](const std::string& text) { playTimer.SetText(text); }});

  // Has to follow the countdown setup, so that the ended state replaces any phase text shown there
  // for an event that is already closed.
  if (eventMode->CurrentEventState() == core::EventState::CLOSE) OnEventEnded();
}

// Switches the label and the play button to one phase. Both timer objects are turned on again
// because OnEventEnded hides them, and a new phase may follow it.
void BossScreenController::ShowPhase(std::string_view labelKey, std::string_view fallback, bool playable) {
  const std::string text = Localizable::Localize(labelKey, {}, fallback);
  Child("[Label]").SetText(text);
  Child("[Timer]").SetActive(true);
  Child("[Play Btn]").SetInteractable(playable);
  Child("[Play Btn Label]").SetActive(playable);
  // The state text is needed just while the group with the waiting timer is shown, which is when
  // play is closed.
  if (!playable) Child("[Play Btn Timer State]").SetText(text);
  Child("[Play Btn Timer Group]").SetActive(!playable);
  Child("[Play Btn Timer]").SetActive(true);
}

// Reached when no date range is left, through the close step of the countdown, or when the mode
// already reports CLOSE. The button's timer group stays visible to carry the ended text, with the
// timer itself hidden.
void BossScreenController::OnEventEnded() {
  const std::string ended = Localizable::Localize("mainmenu.ended", {}, "Ended");
  Child("[Label]").SetText(ended);
  Child("[Play Btn Timer State]").SetText(ended);
  Child("[Timer]").SetActive(false);
  Child("[Play Btn Label]").SetActive(false);
  Child("[Play Btn Timer]").SetActive(false);
  Child("[Play Btn]").SetInteractable(false);
  Child("[Play Btn Timer Group]").SetActive(true);
}

void BossScreenController::SetLeaderboardRanking() {
  if (!eventMode) return;
  const auto type =
      isBloodBath ? model::LeaderboardType::LEADERBOARD_BOSS_BLOODBATH : model::LeaderboardType::LEADERBOARD_BOSS;
  // The request needs the season of the event mode, hence the test above. ShowLeaderboardTeaser
  // receives the reply and writes the rank, so the rank label is not touched before that.
  eventMode->RequestLeaderboardData(type, 0, 0, false, true, true, false,
                                    std::vector<int>{eventMode->CurrentEventSeason()},
                                    {this, &Self::ShowLeaderboardTeaser});
}

// A missing reply or a missing row for the player counts as unranked: the label shows a dash, and
// the reward shown is that of the last tier.
void BossScreenController::ShowLeaderboardTeaser(const Shared<model::response::ResponseLeaderboard>& reply) {
  const auto& own = reply ? reply->responseLeaderboardPlayer : nullptr;
  // A row without a place, or without winnings, has none yet.
  const int64_t rank = own && EarnedPlace(*own) > 0 ? EarnedPlace(*own) : -1;
  Child("[Your Rank]").SetText(rank > 0 ? ToText(rank) : "-");

  if (rank != 1) {
    const std::string typeName = isBloodBath ? "LEADERBOARD_BOSS_BLOODBATH" : "LEADERBOARD_BOSS";
    const auto config = core::Configured<model::ConfigLeaderboard>();
    const auto* tiers = config ? config->configLeaderboardRankRewards.Find(typeName) : nullptr;
    if (tiers && !tiers->empty()) {
      // FloorEntry takes the tier with the highest key not above the one asked for, so rank - 1
      // finds the reward of the place just ahead. With tiers starting at 1, 2, 4 and 11, rank 4
      // asks for 3 and gets the tier of 2. An unranked player asks for 11 + 1 and gets the tier of
      // 11.
      const int64_t key = rank > 0 ? rank - 1 : int64_t{std::prev(tiers->end())->first} + 1;
      const auto entry = model::FloorEntry(*tiers, key);
      const Node shown = Child("[Leaderboard Reward]");
      if (!model::DictionaryUtil::IsDefault(entry) && !entry.value.empty() && shown) {
        shown.Get<BossRewardViewController>()->SetReward(entry.value.front());
      }
    }
  }
  // First place has nothing above it, so the next-reward part is hidden and the lookup above is
  // skipped.
  Child("[Leaderboard Next Rewards]").SetActive(rank != 1);
}

// Runs during Fill and again after a quest reward was claimed, so it sets visibility, art and text
// anew from the current quests. The banner is hidden when the group is missing or holds no quests.
void BossScreenController::SetUpFrameBackingBanner() {
  const Node banner = Child("[Frame Reward Container]");
  const Shared<model::QuestGroup> group = core::QuestController::GetQuestGroupById(FRAME_BACKING_QUESTS);
  if (!group || group->quests.empty()) return void(banner.SetActive(false));

  std::vector<Shared<model::Quest>> quests;
  for (const auto& [id, quest] : group->quests) {
    // Null entries are dropped here because the sort and the loop below dereference each quest.
    if (quest) quests.push_back(quest);
  }
  if (quests.empty()) return void(banner.SetActive(false));
  // Sorting by requirement makes the first unclaimed quest the next goal and the last quest the
  // final one. Quests with equal requirements keep the group's order.
  std::ranges::stable_sort(quests, {}, [](const auto& quest) { return quest->questRequirement; });

  int64_t progress = 0;
  int64_t requirement = 0;
  bool claimable = false;
  Shared<model::Quest> current;
  for (const auto& quest : quests) {
    progress = quest->questProgress;
    // The first unclaimed quest becomes the current one and supplies the requirement and the
    // claimable flag. With requirements 10, 25 and 50 and the first one claimed, the goal is 25,
    // and a progress of 30 on that quest makes it claimable.
    if (current || quest->questRewardsClaimed) continue;
    current = quest;
    requirement = quest->questRequirement;
    claimable = progress >= requirement;
  }
  const bool allDone = quests.back()->questRewardsClaimed;
  // When the loop finds no unclaimed quest, the last one stands in, so that the banner still has a
  // reward to take its art from.
  if (!current) current = quests.back();

  const std::string detail = current->questRewards.empty() || current->questRewards.front()->currencyTypeDetail.empty()
                                 ? "Default"
                                 : current->questRewards.front()->currencyTypeDetail;
  // The material's name joins the reward's detail and the number of quests: three quests whose
  // current reward has no detail give "Default_3". Changing the number of quests therefore changes
  // which material is looked up.
  const std::string spriteName = Format("{0}_{1}", detail, quests.size());

  if (const Node notification = Child("[Frame Reward Container Notification]")) notification.SetActive(claimable);
  banner.SetActive(true);
  if (const Node texture = Child("[Frame Texture]")) {
    ui::SpriteLibrary::SetMaterialForSceneObject(texture, "Frame Background", spriteName);
  }
  if (const Node description = Child("[Progress Description]")) {
    description.SetText(allDone ? Localizable::Localize("boss.screen.rewardframe.completed.label")
                                : Format("<color=#FFD14C>{0}</color> / {1}", progress, requirement));
  }
}

}  // namespace tilehaven::screens
