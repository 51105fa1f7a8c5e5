// The cost of one exchange: its currency's icon and amount, "FREE", or the store's price.
#pragma once

#include "model/fwd.h"
#include "ui/screen/view_controller.h"

namespace tilehaven::screens {

// Children: "[Price Label]", "[Currency Graphic]" and "[Notification Dot]", each optional.
class PriceTagViewController final : public ui::UIViewController {
  DECLARE_CLASS(PriceTagViewController, UIViewController);

  // An unknown cost type throws.
  void SetupPriceTag(const model::CurrencyExchange& exchange);
  void SetNotifyBadge(bool active);
  void SetCountDown(int seconds);
};

}  // namespace tilehaven::screens
