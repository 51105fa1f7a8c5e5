/*
 * Shows the levels of a boss event's frame backing, one per quest, and lets the player claim a
 * finished one. Fill finds the quest group, numbers its quests by requirement, picks the current
 * level and the claimable quest, and starts a routine that selects a level. The level toggles lead
 * to OnLevelSelected, which updates the preview and the detail. Claim sends the group and quest
 * ids that Fill stored; after a successful reply the player's record is updated first and the
 * popup is then initialized again from it. The level map, the current index and the backing name
 * are shared by nearly all of these steps, so they must be set before any level is drawn.
 */
#include "screens/events/boss/boss_frame_backing_popup.h"

#include <algorithm>
#include <vector>

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "core/events/event_mode_controller.h"
#include "core/hub/configured.h"
#include "core/player/player_controller.h"
#include "core/player/quest_controller.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/controls/toggle.h"
#include "model/codec/response_message.h"
#include "model/config/config_lobby.h"
#include "model/config/game_config.h"
#include "model/config/lobby.h"
#include "model/messages/reward_messages.h"
#include "model/player/quest.h"
#include "model/time/date_range.h"
#include "screens/events/tournament/event_modes.h"
#include "services/localization/localizable.h"
#include "ui/dialogs/notification_screen.h"
#include "ui/screen/screen_actions.h"
#include "ui/sprites/sprite_library.h"
#include "views/badge/player_avatar_frame_view_controller.h"

namespace tilehaven::screens {

using core::Hub;
using services::Localizable;
using ui::Node;

namespace {

constexpr std::string_view FRAME_BACKING_QUESTS = "FRAME_BACKING_QUESTS";
// How long the last level is shown on a first view before the popup moves to the current one.
constexpr double PREVIEW_SECONDS = 3;

class OpenBossFrameBackingPopupScreen final : public ui::OpenScreen<BossFrameBackingPopupScreenController> {
  DECLARE_CLASS(OpenBossFrameBackingPopupScreen, OpenScreen);

  EventParam onClose;
  StringParam eventID;
  IntParam lobbyId;
  StringParam lobbyType;

 private:
  Option BuildOption() override {
    return {
        .lobbyId = lobbyId.Get(), .lobbyType = lobbyType.Get(), .onClose = Raises(onClose), .eventID = eventID.Get()};
  }
};

DEFINE_CLASS(OpenBossFrameBackingPopupScreen, "Nimbra.Tilehaven.UI.OpenBossFrameBackingPopupScreen", FIELD(onClose),
             FIELD(eventID), FIELD(lobbyId), FIELD(lobbyType));

std::string BackingName(const std::string& backing) {
  return Localizable::Localize("matchCustomizationGallery.Frame_Backing.info.title." + backing);
}

void Tell(std::string title, std::string message) {
  ui::NotificationScreenController::Open({.title = std::move(title),
                                          .message = std::move(message),
                                          .showAcceptBtn = true,
                                          .acceptBtnLabel = Localizable::Localize("common.error.ok.label")},
                                         true);
}

}  // namespace

DEFINE_CLASS(BossFrameBackingPopupScreenController, "Nimbra.Tilehaven.UI.BossFrameBackingPopupScreenController");

void BossFrameBackingPopupScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenBossFrameBackingPopupScreen>(registries);
}

void BossFrameBackingPopupScreenController::Bind() {
  if (const Node claim = Child("[Claim btn]")) claim.OnClick(this, &Self::Claim);
  // A click that reaches the popup's own object closes it.
  Node(Owner()).AddEventTrigger(engine::PointerEventType::Click, {this, [this] { Close(); }});
}

// The timer text is rebuilt on each frame, so the countdown needs no schedule of its own.
void BossFrameBackingPopupScreenController::OnFrame() {
  Base::OnFrame();
  GetExpiryText();
}

// Can run again on a live popup, as after a claim, so the level map, the buttons and the
// subscriptions are reset before they are built.
void BossFrameBackingPopupScreenController::Fill() {
  eventMode = FindEventMode(option.eventID);
  if (!eventMode) {
    log::Warning("Event {0} does not exist", option.eventID);
    Close();
  }
  const Shared<model::QuestGroup> group = core::QuestController::GetQuestGroupById(FRAME_BACKING_QUESTS);
  if (!group) {
    log::Warning("Can't find any frame backing quest.");
    return Close();
  }

  frameBackingQuest.clear();
  // Hidden first because the loop below reads the button's active state as a sign that a claimable
  // quest has been found.
  if (const Node claim = Child("[Claim btn]")) claim.SetActive(false);
  groupID = group->questGroupID;
  // A group without an end date leaves this empty, and GetExpiryText then does not touch the
  // timer.
  timeToExpiry = group->questGroupDateRange ? group->questGroupDateRange->end : std::nullopt;

  std::vector<Shared<model::Quest>> quests;
  for (const auto& [id, quest] : group->quests) {
    if (quest) quests.push_back(quest);
  }
  // A quest's level is its place by requirement: requirements of 500, 100 and 300 become levels 3,
  // 1 and 2. The stable sort keeps the group's order for equal requirements.
  std::ranges::stable_sort(quests, {}, [](const auto& quest) { return quest->questRequirement; });
  int32_t number = 0;
  for (const auto& quest : quests) {
    frameBackingQuest[++number] = quest;
    // The name is overwritten on each pass, so the highest level that has a reward decides it. All
    // levels share this one name and differ by the number added to it.
    if (!quest->questRewards.empty()) frameBackingName = quest->questRewards.front()->currencyTypeDetail;
  }

  if (const Node preview = Child("[Player Badge Preview]")) {
    const auto badge = preview.Get<views::PlayerAvatarFrameViewController>();
    badge->SetPlayer(Hub::Current()->Player());
    badge->SetFrameBackingLevel(1);
    badge->SetFrameBacking(frameBackingName);
  }
  // All three buttons are hidden first and the loop below shows those that have a quest, so a
  // group of two leaves the third hidden.
  for (int32_t k = 1; k <= 3; ++k) {
    if (const Node button = LevelButton(k)) button.SetActive(false);
  }
  if (const Node title = Child("[Title]")) {
    title.SetText(Localizable::Localize("boss.screen.rewardframe.title",
                                        {{"frameBackingName", BackingName(frameBackingName)}},
                                        "boss.screen.rewardframe.title"));
  }

  // Becomes the lowest level not yet claimed. With level 1 claimed and level 2 not, it is 2; when
  // all are claimed it stays -1 through the loop and is then set to the last level.
  currentQuestIndex = -1;
  const Node claim = Child("[Claim btn]");
  for (const auto& [k, quest] : frameBackingQuest) {
    const Node button = LevelButton(k);
    if (!button) continue;  // The template has a button for three levels.
    button.SetActive(true);
    button.FindChild(Format("[Level {0} Label]", k)).SetText(LevelText(k));
    if (const auto toggle = button.Get<engine::Toggle>()) {
      // A repeated fill would otherwise add a second handler, and one tap would select the level
      // twice.
      toggle->onValueChanged.Unsubscribe(this);
      toggle->onValueChanged.Subscribe({this, [this, k](bool on) {
                                          if (on) OnLevelSelected(k);
                                        }});
    }
    if (const Node claimed = button.FindChild(Format("[Level {0} Claimed]", k))) {
      claimed.SetActive(quest->questRewardsClaimed);
    }
    if (currentQuestIndex == -1 && !quest->questRewardsClaimed) currentQuestIndex = k;
    const bool complete = quest->questProgress >= quest->questRequirement && !quest->questRewardsClaimed;
    // Levels come in ascending order and the first complete one activates the button, so the
    // lowest claimable level wins. If levels 2 and 3 are both complete, the button names 2 and
    // questID belongs to 2; level 3 gets its turn once 2 is claimed and the popup is filled again.
    if (complete && claim && !claim->IsActive()) {
      claim.SetActive(true);
      if (const Node label = Child("[Claim btn Label]")) {
        label.SetText(Localizable::Localize("boss.screen.rewardframe.claim.label") + " " + LevelText(k));
      }
      questID = quest->questID;
    }
  }
  if (currentQuestIndex == -1) currentQuestIndex = static_cast<int32_t>(frameBackingQuest.size());

  // An earlier routine may still be waiting out its preview and would later move the selection on
  // its own, so it is stopped before a new one starts.
  if (settling) settling.Stop();
  settling = StartRoutine(ShowMaxStageFrameAnim(firstTimeView));
  ShowChipBoost();
  if (const Node points = Child("[Points]")) {
    points.SetText(Localizable::Localize("boss.screen.rewardframe.bosspoints.label", {{"bossPoints", "1"}}));
  }
}

// Advertises the largest chip boost of the lobby and its gem cost: with a boost of 10 for 5 gems
// and one of 25 for 12, it shows +25% and 12. If the configuration, the lobby type, the lobby or
// its boosts are missing, both labels are hidden and a warning is logged.
void BossFrameBackingPopupScreenController::ShowChipBoost() {
  const auto lobbies = core::Configured<model::ConfigLobby>();
  const auto* ofType = lobbies ? lobbies->configLobbyMap.Find(option.lobbyType) : nullptr;
  const Shared<model::Lobby> lobby = ofType ? ofType->ValueOr(option.lobbyId) : nullptr;
  const bool offered = lobby && !lobby->lobbyChipBoostGemCosts.empty();
  Child("[Multiplier]").SetActive(offered);
  Child("[Cost]").SetActive(offered);
  if (!offered)
    return log::Warning("BossFrameBackingPopup: no chip boosts in {0} {1}", option.lobbyType, option.lobbyId);
  int32_t largest = 0;
  for (const auto& [boost, cost] : lobby->lobbyChipBoostGemCosts) largest = std::max(largest, boost);
  Child("[Multiplier]").SetText(Format("+{0}%", largest));
  Child("[Cost]").SetText(ToText(lobby->lobbyChipBoostGemCosts.ValueOr(largest)));
}

// On a first view the last level is shown for the preview time, and then the current level is
// selected. Otherwise the current level is selected at once.
engine::Routine BossFrameBackingPopupScreenController::ShowMaxStageFrameAnim(bool isFirstTime) {
  const int32_t last = static_cast<int32_t>(frameBackingQuest.size());
  if (isFirstTime) {
    if (const auto toggle = LevelButton(last).Get<engine::Toggle>()) toggle->SetOn(true);
    // Called directly as well, so the detail is filled without relying on the toggle to raise its
    // event.
    SetUpQuestDetail(last);
    co_await engine::Seconds(PREVIEW_SECONDS);
  }
  if (const auto toggle = LevelButton(currentQuestIndex).Get<engine::Toggle>()) toggle->SetOn(true);
  SetUpQuestDetail(currentQuestIndex);
}

// Levels up to the current one show the progress slider; a level beyond it shows what is still to
// be done instead. An unknown level changes nothing.
void BossFrameBackingPopupScreenController::OnLevelSelected(int32_t level) {
  const auto* found = frameBackingQuest.Find(level);
  if (!found) return;
  const model::Quest& quest = **found;
  if (const Node preview = Child("[Player Badge Preview]")) {
    preview.Get<views::PlayerAvatarFrameViewController>()->SetFrameBackingLevel(level);
  }
  const bool beyond = level > currentQuestIndex;
  Child("[Slider Group]").SetActive(!beyond);
  Child("[Requirement Label]").SetActive(beyond);
  if (beyond) {
    const auto* previous = frameBackingQuest.Find(level - 1);
    // Requirements are running totals, and the text shows the step between two levels: with 100
    // for level 1 and 250 for level 2, choosing level 2 while on level 1 asks for level 1 plus
    // 150.
    const int64_t before = previous ? (*previous)->questRequirement : 0;
    const std::string levelBefore =
        Localizable::Localize("boss.upcomingReward.tileBacking.level.label", {{"level", level - 1}});
    Child("[Requirement Label]")
        .SetText(Localizable::Localize("boss.screen.rewardframe.complete.level.label", {{"level", levelBefore}}) +
                 " +\n" +
                 Localizable::Localize("boss.screen.rewardframe.current.level.req.winboost",
                                       {{"value", quest.questRequirement - before}}));
  }
  SetUpQuestDetail(level);
}

void BossFrameBackingPopupScreenController::SetUpQuestDetail(int32_t level) {
  const auto* found = frameBackingQuest.Find(level);
  if (!found) return;
  const model::Quest& quest = **found;
  if (const auto slider = Child("[Slider]").Get<engine::Slider>()) {
    // The range is set before the value, so the progress is placed on the scale of the level being
    // shown.
    slider->SetMaxValue(static_cast<float>(quest.questRequirement));
    slider->SetValue(static_cast<float>(quest.questProgress));
  }
  // Taking the last entry needs a map that is not empty, which the successful lookup above
  // ensures.
  const int64_t lastProgress = std::prev(frameBackingQuest.end())->second->questProgress;
  Child("[Progress Points]").SetText(Format("{0} / {1}", lastProgress, quest.questRequirement));
  Child("[Level Label]").SetText(LevelText(level));
  // The material's name is the backing's name, an underscore and the level, so each level needs a
  // material of its own in the library.
  ui::SpriteLibrary::SetMaterialForSceneObject(Child("[Backing]"), "Frame Background",
                                               Format("{0}_{1}", frameBackingName, level));
}

// Writes the timer and returns nothing, despite its name. The time left is measured against the
// server's clock, not the device's.
void BossFrameBackingPopupScreenController::GetExpiryText() {
  const Node timer = Child("[Timer]");
  if (!timer || !timeToExpiry) return;
  // Once the group has ended the timer rests at zero.
  const TimeSpan span = std::max(TimeSpan::Zero(), *timeToExpiry - Hub::Current()->GetServerTime());
  timer.SetText(
      Localizable::Localize("boss.screen.rewardframe.timer",
                            {{"0", span.Days()}, {"1", span.Hours()}, {"2", span.Minutes()}, {"3", span.Seconds()}}));
}

// The flag drops further taps while a request is under way. Both the reply and the failure go
// through EndClaim, which has to clear it or no later claim could be sent.
void BossFrameBackingPopupScreenController::Claim() {
  if (claiming) return;
  claiming = true;
  Child("[Claim btn]").SetInteractable(false);
  const auto request = MakeShared<model::request::RequestClaimQuestReward>(groupID, questID);
  const Handle<Hub> hub = Hub::Current();
  // The reply belongs to the player's record, which takes it even after the popup has closed.
  const Handle<Self> popup = this;
  const auto replied = [popup](const Shared<model::ResponseMessage>& reply) {
    const auto claimed = reply.As<model::response::ResponseClaimQuestReward>();
    if (reply->IsResponseSuccess() && claimed && claimed->responsePlayer) {
      // The record is updated before the popup hears of the reply, because the popup fills itself
      // again from the quests and would otherwise draw the old state.
      Hub::Current()->Player()->UpdateController(claimed->responsePlayer);
    }
    // The handle is tested because the popup may be gone by the time the reply arrives.
    if (popup) popup->OnClaimReplied(reply);
  };
  // The reply is tied to the player's controller, the failure to the popup, since a failure has
  // only the popup's button and message to deal with.
  hub->DoRequestMessage(request, {hub->Player().Get(), replied}, {this, &Self::OnClaimFailed});
}

void BossFrameBackingPopupScreenController::EndClaim() {
  claiming = false;
  Child("[Claim btn]").SetInteractable(true);
}

void BossFrameBackingPopupScreenController::OnClaimReplied(const Shared<model::ResponseMessage>& reply) {
  EndClaim();
  // Built before Initialize runs, so it names the backing that was claimed even if the new fill
  // finds another name.
  std::string message = Localizable::Localize("boss.screen.rewardframe.claim.success.msg",
                                              {{"frameBackingName", BackingName(frameBackingName)}});
  if (reply->IsResponseSuccess()) {
    // Cleared so that the redraw goes straight to the current level and does not repeat the
    // preview.
    firstTimeView = false;
    Initialize(option);
  } else {
    // A refusal carries its reason in the status, which serves as the key of the message shown.
    const std::string status = reply->responseStatus.value_or("");
    message = Localizable::LocalizeOrKey(status);
    log::Warning("BossFrameBackingPopup: the claim was refused: {0}", status);
  }
  Tell(Localizable::Localize("boss.screen.rewardframe.claim.title.msg"), message);
}

// Nothing is redrawn here: the button keeps its quest and is enabled again, so the player can
// retry.
void BossFrameBackingPopupScreenController::OnClaimFailed(const std::string& error) {
  EndClaim();
  Tell(Localizable::Localize("common.error.title.label"), Localizable::LocalizeOrKey(error));
}

// The last level is named as the maximum instead of by number: of three levels, 1 and 2 show their
// numbers and 3 the maximum text. The map must be complete before this is called, or a lower level
// would pass for the last.
std::string BossFrameBackingPopupScreenController::LevelText(int32_t level) const {
  if (level == static_cast<int32_t>(frameBackingQuest.size())) {
    return Localizable::Localize("boss.screen.rewardframe.max.level");
  }
  return Localizable::Localize("boss.upcomingReward.tileBacking.level.label", {{"level", level}});
}

// The template may lack a button for a level, so the result is tested before it is used to show or
// hide anything.
Node BossFrameBackingPopupScreenController::LevelButton(int32_t level) const {
  return Child(Format("[Level {0} Btn]", level));
}

}  // namespace tilehaven::screens
