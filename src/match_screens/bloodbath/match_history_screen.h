// The wins of the bloodbath that has just ended, a page for each: the hand, its combinations and multipliers, and what
// each seat gained or lost by it. It is built once, from the driver's match.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "model/fwd.h"
#include "model/match/response_match_action.h"
#include "ui/screen/screen.h"

namespace tilehaven::match_screens {

class BloodBathMatchHistoryPlayerViewController final : public ui::UIViewController {
  DECLARE_CLASS(BloodBathMatchHistoryPlayerViewController, ui::UIViewController);

  const Shared<model::MatchPlayer>& MatchPlayer() const { return matchPlayer; }
  void SetMatchPlayer(Shared<model::MatchPlayer> value);
  void UpdateResignedFlag(int32_t currentSequence);
  void UpdateFanWinnings(int64_t winnings);

  // The step from which the seat counts as resigned, or -1.
  int32_t ResignedSequence = -1;

 private:
  Shared<model::MatchPlayer> matchPlayer;
};

struct BloodBathMatchHistoryScreenOption {
  Callback<> onClose;
  Callback<> onSaveScreenshotClicked;
  Callback<> onShareScreenshotClicked;
};

class BloodBathMatchHistoryScreenController final
    : public ui::Screen<BloodBathMatchHistoryScreenController, BloodBathMatchHistoryScreenOption> {
  DECLARE_CLASS(BloodBathMatchHistoryScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "BB Match History";
  static void Register(engine::Registries& registries);

  struct WinActionData {
    Shared<model::response::ResponseMatchAction> responseMatchAction;
    Shared<model::MatchActionPrompt> bloodBathWinPrompt;
    Shared<model::Tile> bloodBathWinningTile;
  };

  // The number of pages.
  int32_t lastPageIndex() const { return static_cast<int32_t>(matchWinActionList.size()); }
  // A page that does not exist is ignored.
  void UpdatePageIndex(int32_t newPageIndex);
  void PopulatePageData();
  // The earliest of the three steps up to that one in which the seat was asked to resign, or -1.
  int32_t GetPlayerResignedSequence(int32_t seatIndex, int32_t currentSequence) const;

 private:
  using Row = BloodBathMatchHistoryPlayerViewController;

  void Reinitialize(const Option& value) override;
  void Fill() override;
  void Bind() override;

  void BindRows();
  void CollectPages();
  // Empty for a seat that the match does not have.
  Handle<Row> RowOf(int32_t seat) const;
  void ShowHand(const model::MatchActionPrompt& win);
  void ShowFan(const WinActionData& page);
  void ShowAmounts(const WinActionData& page);

  Shared<model::Match> match;
  int32_t pageIndex = -1;
  OrderedMap<std::string, Handle<Row>> matchHistoryMatchPlayerVCs;  // By player id.
  std::vector<WinActionData> matchWinActionList;
};

}  // namespace tilehaven::match_screens
