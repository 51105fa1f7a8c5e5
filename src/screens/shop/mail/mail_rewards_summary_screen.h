// The summary after every mail was claimed at once: what the claims brought.
#pragma once

#include <string>

#include "ui/screen/screen.h"

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::screens {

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
