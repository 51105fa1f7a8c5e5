// The player's unclaimed mails, each with its texts, first reward and expiry. A claim is reported; the graph sends it
// and then plays the claim animation through this screen's actions. The claim-all summary lists what came.
#pragma once

#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/ordered_map.h"
#include "model/fwd.h"
#include "ui/screen/screen.h"

namespace tilehaven::engine {
struct Registries;
class ScrollView;
}  // namespace tilehaven::engine

namespace tilehaven::ui {
class UIParticles;
}

namespace tilehaven::screens {

class MailItemViewController;

struct MailboxScreenOption {
  Callback<Shared<model::Mail>> onSelected;
  // The ids of every row shown.
  Callback<std::vector<std::string>> onSelectedAll;
  Callback<> onClose;
};

class MailboxScreenController final : public ui::Screen<MailboxScreenController, MailboxScreenOption> {
  DECLARE_CLASS(MailboxScreenController, Screen);

  using MailboxScreenOption = screens::MailboxScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Mailbox Screen";
  static void Register(engine::Registries& registries);

  void SetupMailList();
  void RefreshMailbox(bool animate = false);
  void CollectMailBtnClicked(const Shared<model::Mail>& mail);
  void CollectAllBtnClicked();

  OrderedMap<std::string, Handle<MailItemViewController>> MailItems;
  Handle<ui::UIParticles> RewardParticles;
  Handle<engine::ScrollView> mailboxScrollRect;

 private:
  ui::TransitionStyle Transition() const override { return ui::TransitionStyle::Dialog(); }
  void OnFirstRun() override;
  void Fill() override { SetupMailList(); }
  void OnScreenClosing() override { option.onClose(); }
  bool HasMails();
  void ShowListState(bool animate);
  void ScrollToTop();
  void OnFrame() override;

  int topPending = 0;
};

// One mail of the list.
class MailItemViewController final : public ui::UIViewController {
  DECLARE_CLASS(MailItemViewController, UIViewController);

  const Shared<model::Mail>& Mail() const { return mail; }
  void SetMail(Shared<model::Mail> value);

  void SetupItem(const Shared<model::Mail>& shown);
  void UpdateStatus();
  static std::string FormatExpiryTime(const std::optional<DateTime>& expiry);
  void DoClaimAnimation();
  void EnableCollectBtn(bool enabled);

  bool requiresUpdate = true;
  DateTime lastupdatedtime;

 private:
  void OnFirstRun() override;
  void SlowUpdate() override;

  Shared<model::Mail> mail;
};

struct MailRewardsSummaryScreenOption {
  // Carried, not shown: the summary has texts of its own.
  std::string summaryTitle;
  std::string summaryMessage;
  Callback<> onClose;
};

class MailRewardsSummaryScreenController final
    : public ui::Screen<MailRewardsSummaryScreenController, MailRewardsSummaryScreenOption> {
  DECLARE_CLASS(MailRewardsSummaryScreenController, Screen);

  using MailRewardsSummaryScreenOption = screens::MailRewardsSummaryScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Shop Purchase Summary";
  static void Register(engine::Registries& registries);

 private:
  void Fill() override { Setup(); }
  void Bind() override;
  void Setup();
  void OnConfirmPurchase();
};

}  // namespace tilehaven::screens
