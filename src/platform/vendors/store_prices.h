// What the platform's store charges for a product, found as `Use<platform::StorePrices>()`.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tilehaven::platform {

struct StorePrice {
  double amount = 0;
  std::string currencyCode;
  // As the store itself would show it.
  std::string display;
};

class StorePrices {
 public:
  virtual ~StorePrices() = default;

  // Nothing while the store has no price for it.
  virtual std::optional<StorePrice> Find(std::string_view productId) const = 0;
};

}  // namespace tilehaven::platform
