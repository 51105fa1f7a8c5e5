// The popups around the shop: an exchange's details, the summaries after an exchange or a random reward, the busy
// screen while an exchange runs, and the store-price offer. None decides anything: they report to the graphs.
#pragma once

#include <string>

#include "core/shop/shop_controller.h"
#include "engine/routines/routine.h"
#include "ui/screen/screen.h"

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::screens {

using PlayerExchange = core::ShopController::PlayerExchange;

struct ShopItemPopupScreenOption {
  std::string itemId;
  Callback<Shared<PlayerExchange>> onConfirm;
  // For the graphs; the popup never calls it.
  Callback<> onConfirmError;
  Callback<> onClose;
};

class ShopItemPopupScreenController final
    : public ui::Screen<ShopItemPopupScreenController, ShopItemPopupScreenOption> {
  DECLARE_CLASS(ShopItemPopupScreenController, Screen);

  using ShopItemPopupScreenOption = screens::ShopItemPopupScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Shop Item Popup Screen";
  static void Register(engine::Registries& registries);

  const Shared<PlayerExchange>& Exchange() const { return exchange; }

 private:
  void Fill() override;
  void Bind() override;
  // The item view reads the display data when it starts, and the labels need it.
  engine::Routine Setup(Shared<PlayerExchange> shown);
  void FillPack();
  void FillRandomRewards();
  void FillMysteryGiftQuest();

  Shared<PlayerExchange> exchange;
};

struct ShopPurchaseSummaryScreenOption {
  std::string itemId;
  std::string summaryTitle;
  std::string summaryMessage;
  Callback<> onClose;
};

class ShopPurchaseSummaryScreenController final
    : public ui::Screen<ShopPurchaseSummaryScreenController, ShopPurchaseSummaryScreenOption> {
  DECLARE_CLASS(ShopPurchaseSummaryScreenController, Screen);

  using ShopPurchaseSummaryScreenOption = screens::ShopPurchaseSummaryScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Shop Purchase Summary";
  static void Register(engine::Registries& registries);

 private:
  void Fill() override;
  void Bind() override;
  void OnConfirmPurchase();

  Shared<PlayerExchange> exchange;
};

struct RandomRewardSummaryScreenOption {
  // A currency type name.
  std::string itemId;
  int itemAmount = 0;
  std::string summaryTitle;
  std::string summaryMessage;
  Callback<> onClose;
};

class RandomRewardSummaryScreenController final
    : public ui::Screen<RandomRewardSummaryScreenController, RandomRewardSummaryScreenOption> {
  DECLARE_CLASS(RandomRewardSummaryScreenController, Screen);

  using RandomRewardSummaryScreenOption = screens::RandomRewardSummaryScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Shop Purchase Summary";
  static void Register(engine::Registries& registries);

 private:
  void Fill() override;
  void Bind() override { CloseOn("[Confirm Btn]"); }
};

struct ShopTransactionScreenOption {};

// Shown while an exchange runs.
class ShopTransactionScreenController final
    : public ui::Screen<ShopTransactionScreenController, ShopTransactionScreenOption> {
  DECLARE_CLASS(ShopTransactionScreenController, Screen);

  using ShopTransactionScreenOption = screens::ShopTransactionScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Shop Transaction Screen";
  static void Register(engine::Registries& registries);

  std::string_view TemplateVersion() const override { return ""; }
};

struct IAPPopupScreenOption {
  std::string exchangeID;
  // Before the popup closes.
  Callback<> onBuy;
  Callback<> onClose;
};

class IAPPopupScreenController final : public ui::Screen<IAPPopupScreenController, IAPPopupScreenOption> {
  DECLARE_CLASS(IAPPopupScreenController, Screen);

  using IAPPopupScreenOption = screens::IAPPopupScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "IAP Popup Screen";
  static void Register(engine::Registries& registries);

 private:
  ui::TransitionStyle Transition() const override { return ui::TransitionStyle::Dialog(); }
  void Fill() override;
  void Bind() override;
  void OnFrame() override;
  void Setup();

  Shared<PlayerExchange> playerExchange;
};

}  // namespace tilehaven::screens
