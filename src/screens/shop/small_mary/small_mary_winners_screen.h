// The recent winners of one machine type, a page at a time, as many rows as the list's view holds.
#pragma once

#include <string>

#include "core/events/small_mary_controller.h"
#include "ui/screen/screen.h"

namespace tilehaven::screens {

struct SmallMaryWinnersScreenOption {
  // At every close.
  Callback<> onClose;
  // "premium", "event", or anything else for the normal type.
  std::string selectedCategory;
};

class SmallMaryWinnersScreenController final
    : public ui::Screen<SmallMaryWinnersScreenController, SmallMaryWinnersScreenOption> {
  DECLARE_CLASS(SmallMaryWinnersScreenController, Screen);

  using SmallMaryWinnersScreenOption = screens::SmallMaryWinnersScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Small Mary Winners Screen";
  static constexpr int WINNERS_ASKED = 50;
  static void Register(engine::Registries& registries);

  // It only keeps the option: what it shows is asked for by the type toggles.
  void Initialize(const Option& value) override { option = value; }

  int PlayerEntriesPerPage() const { return playerEntriesPerPage; }
  int PageIndex() const { return pageIndex; }
  int MaxPages() const { return maxPages; }

 private:
  void Bind() override;

  void RequestType(const std::string& type);
  void OnWinners(const std::string& type, const Shared<core::SmallMaryController::SmallMaryWinnersData>& data);
  void ShowPage(int page);

  int playerEntriesPerPage = 0;
  int pageIndex = -1;
  int maxPages = -1;
  Shared<core::SmallMaryController::SmallMaryWinnersData> smallMaryWinnersData;
  std::string requestedType;
};

// One winner: the badge and a sentence of who won what, and where.
class SmallMaryWinnerViewController final : public ui::UIViewController {
  DECLARE_CLASS(SmallMaryWinnerViewController, UIViewController);

  void UpdateEntry(const model::SmallMaryWinner& winner);

  static std::string GetCurrencyName(const model::GameCurrency& currency);
};

}  // namespace tilehaven::screens
