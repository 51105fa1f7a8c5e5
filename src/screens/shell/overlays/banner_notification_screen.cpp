/*
 * Turns progress events of the local player's quests and achievements into short-lived banners.
 * Each event either goes straight to a banner or, while a graph has switched updates off, into one
 * of two queues that are replayed when updates resume. The screen subscribes once, as soon as a
 * player exists, and tries again on each slow update until then. Every banner is a copy of one
 * hidden child, so several can be on show at once.
 */
#include "screens/shell/overlays/banner_notification_screen.h"

#include "core/player/achievement_controller.h"
#include "core/player/quest_controller.h"
#include "engine/canvas/layout/layout.h"
#include "model/player/achievement.h"
#include "model/player/quest.h"
#include "screens/shell/local_player.h"
#include "services/instant_action.h"
#include "services/localization/localizable.h"
#include "ui/screen/screen_actions.h"
#include "views/badge/rank_text.h"

namespace tilehaven::screens {
namespace {

using services::Localizable;

constexpr float BANNER_SECONDS = 4;

class SetBannerUpdate final : public services::InstantAction {
  DECLARE_CLASS(SetBannerUpdate, services::InstantAction);

  engine::BoolParam isUpdating;

 private:
  void Run() override {
    if (const auto overlay = BannerNotificationScreenController::Current()) {
      overlay->SetBannerNotificationUpdate(isUpdating.Get());
    }
  }
};

DEFINE_CLASS(SetBannerUpdate, "Nimbra.Tilehaven.UI.SetBannerNotificationUpdate", FIELD(isUpdating));

// The tier's goal as the player reads it. A rank goal packs two numbers into one: 1203 splits into
// 12 and 3 for RankText. If that has no name for the pair, the raw number is shown.
std::string GoalOf(const model::Achievement& achievement) {
  const int64_t goal = achievement.nextTierRequirement;
  const bool isRank = achievement.achievementType == EnumName(model::AchievementType::HIGHEST_PLAYER_RANK);
  return isRank ? views::RankText(goal / 100, goal % 100).value_or(ToText(goal)) : ToText(goal);
}

}  // namespace

DEFINE_CLASS(BannerNotificationViewController, "Nimbra.Tilehaven.UI.BannerNotificationViewController");
DEFINE_CLASS(BannerNotificationScreenController, "Nimbra.Tilehaven.UI.BannerNotificationScreenController");

void BannerNotificationViewController::RefreshBanner(std::string_view title, std::string_view message,
                                                     std::string_view counter) {
  Child("[Title]").SetText(title);
  Child("[Message]").SetText(message);
  Child("[Counter]").SetText(counter);
}

void BannerNotificationScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<BannerNotificationScreenController, SetBannerUpdate>(registries);
  registries.components.Add<BannerNotificationViewController>();
}

void BannerNotificationScreenController::SetBannerNotificationUpdate(bool isUpdating) {
  // Set before the replay, because the handlers below test it: were it still false, they would put
  // each entry back into a queue instead of showing it. The exchange empties the member first, so
  // the loop never walks a vector that a handler may append to.
  autoUpdate = isUpdating;
  if (!autoUpdate) return;
  for (const auto& quest : std::exchange(questQueue, {})) OnQuestProgressUpdate(quest);
  for (const auto& achievement : std::exchange(achievementQueue, {})) OnAchievementProgressUpdate(achievement);
}

// Progress still held back when the screen is filled is dropped, not shown late.
void BannerNotificationScreenController::Fill() {
  questQueue.clear();
  achievementQueue.clear();
}

void BannerNotificationScreenController::Bind() {
  Child("[Banner]").SetActive(false);
  ListenToPlayer();
}

void BannerNotificationScreenController::ListenToPlayer() {
  const auto player = LocalPlayer();
  // Called from Bind and from every slow update, so the flag is what keeps a second subscription,
  // and with it double banners, from happening. Without a player nothing is marked, and the next
  // slow update tries again.
  if (listening || !player) return;
  player->Quests()->OnQuestProgressUpdate.Subscribe(this, &Self::OnQuestProgressUpdate);
  player->Achievements()->OnAchievementProgressUpdate.Subscribe(this, &Self::OnAchievementProgressUpdate);
  listening = true;
}

void BannerNotificationScreenController::OnQuestProgressUpdate(Shared<model::Quest> quest) {
  if (!autoUpdate) return questQueue.push_back(quest);
  ShowBanner(Localizable::Localize("quest.title.label", {}, "Quest"),
             Localizable::Localize(quest->questID, {}, quest->questID), quest->questProgress, quest->questRequirement);
}

void BannerNotificationScreenController::OnAchievementProgressUpdate(Shared<model::Achievement> achievement) {
  if (!autoUpdate) return achievementQueue.push_back(achievement);
  const std::string& type = achievement->achievementType;
  ShowBanner(Localizable::Localize("achievements.title.label", {}, "Achievement"),
             Localizable::Localize(type, {{"variable", GoalOf(*achievement)}}, type), achievement->achievementProgress,
             achievement->nextTierRequirement);
}

void BannerNotificationScreenController::ShowBanner(std::string_view title, std::string_view message, int64_t progress,
                                                    int64_t requirement) {
  // Progress 3 of 5 reads "3 / 5"; 5 of 5, or anything beyond, reads as completed.
  const std::string counter = progress < requirement
                                  ? Format("{0} / {1}", progress, requirement)
                                  : Localizable::Localize("quest.daily.bar.questCompleted", {}, "Completed");
  // The original stays inactive as the pattern for later banners, so the copy has to be switched
  // on itself. It removes itself after BANNER_SECONDS, and nothing here keeps track of it.
  const auto banner = Child("[Banner]")->Copy(Child("[Screen Container]"), engine::Vec3(0), engine::NO_ROTATION);
  banner->SetActive(true);
  banner->DestroyAfter(BANNER_SECONDS);
  banner->Get<BannerNotificationViewController>()->RefreshBanner(title, message, counter);
  engine::FlushLayout();
}

}  // namespace tilehaven::screens
