// The player's unclaimed mails, one row each. A claim is reported; the graph sends it and then plays the claim
// animation through the mail actions.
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

namespace tilehaven::core {
class MailController;
}

namespace tilehaven::screens {

class MailItemViewController;

// The signed-in player's mails, or none.
Handle<core::MailController> PlayerMails();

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
  // Without the player's mails there is nothing to show: warns, closes and answers true.
  bool CloseWithoutMails();
  void ShowListState(bool animate);
  void ScrollToTop();
  void OnFrame() override;

  int topPending = 0;
};

}  // namespace tilehaven::screens
