// Pops a banner for each quest that is completed and each achievement tier that is reached. It may be opened before
// the login, and a graph can hold the banners back for a while.
#pragma once

#include <string>
#include <vector>

#include "model/fwd.h"
#include "ui/screen/screen.h"

namespace tilehaven::screens {

class BannerNotificationViewController final : public ui::UIViewController {
  DECLARE_CLASS(BannerNotificationViewController, UIViewController);

  void RefreshBanner(std::string_view title, std::string_view message, std::string_view counter);
};

struct BannerNotificationScreenOption {};

class BannerNotificationScreenController final
    : public ui::Screen<BannerNotificationScreenController, BannerNotificationScreenOption> {
  DECLARE_CLASS(BannerNotificationScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "Banner Notification Screen";
  static void Register(engine::Registries& registries);

  // Resuming shows what was held back, the quests first.
  void SetBannerNotificationUpdate(bool isUpdating);

 private:
  void Fill() override;
  void Bind() override;
  void SlowUpdate() override { ListenToPlayer(); }
  ui::TransitionStyle Transition() const override { return ui::TransitionStyle::None(); }

  void ListenToPlayer();
  void OnQuestProgressUpdate(Shared<model::Quest> quest);
  void OnAchievementProgressUpdate(Shared<model::Achievement> achievement);
  void ShowBanner(std::string_view title, std::string_view message, int64_t progress, int64_t requirement);

  std::vector<Shared<model::Quest>> questQueue;
  std::vector<Shared<model::Achievement>> achievementQueue;
  bool autoUpdate = true;
  bool listening = false;
};

}  // namespace tilehaven::screens
