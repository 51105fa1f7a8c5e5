// Before each match: the player chooses a chip boost and a number of tile swaps. It reports the choice and remembers
// it for the next time, but sends and charges nothing. A player with enough tokens gets a row's largest option.
#pragma once

#include <cstdint>
#include <string>

#include "model/fwd.h"
#include "ui/screen/screen.h"

namespace tilehaven::match_screens {

// The gem cost of both choices, the boost and the number of swaps.
using ChipBoostSelectedDelegate = Callback<int64_t, int, int>;

struct ChipBoostScreenOption {
  int lobbyId = 0;
  std::string lobbyType;
  ChipBoostSelectedDelegate onSelected;
  // At every close, also after Play.
  Callback<> onCancel;
  bool isExam = false;
  // Just before the screen closes itself for the frenzy's prices, so that the graph can tell that close from a No.
  Callback<> onFrenzyStart;
};

class ChipBoostScreenController final : public ui::Screen<ChipBoostScreenController, ChipBoostScreenOption> {
  DECLARE_CLASS(ChipBoostScreenController, Screen);

  using ChipBoostScreenOption = match_screens::ChipBoostScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Chip Boost Screen";
  static void Register(engine::Registries& registries);

 private:
  // Gems by boost, or by number of swaps, in the server's order.
  using Costs = OrderedMap<int32_t, int64_t>;

  void Fill() override;
  void Bind() override;
  ui::TransitionStyle Transition() const override { return ui::TransitionStyle::Dialog(); }
  void OnScreenClosing() override { option.onCancel(); }
  void OnFrame() override;

  void SetupBoostBtns(const model::Lobby& lobby);
  void OfferBoosts(const Costs& costs, bool frenzy);
  void ForceMaxBoost(const Costs& costs, bool frenzy, const ui::Node& noBoost);
  void SetupTileSwapBtns(const model::Lobby& lobby);
  void ForceMaxSwaps(const Costs& costs, const ui::Node& noSwap);
  void ShowInsurance(const model::Lobby& lobby);
  // Whether the event's last stretch, with its own prices, is running.
  bool StartFrenzyClocks(const model::Lobby& lobby);
  bool RemembersLobbyType() const;

  ui::Node SpawnGemBoostBtn(int multiplier, int64_t cost, int index);
  ui::Node SpawnFreeBoostBtn(int multiplier, bool sheen, int index);
  // With tokens, the cost is their number.
  ui::Node SpawnWinBoostRushBtn(int multiplier, int64_t cost, bool tokens, int index);
  ui::Node SpawnGemTileSwapBtn(int count, int64_t cost);
  ui::Node SpawnFreeTileSwapBtn(int count, bool sheen);
  ui::Node SpawnOption(std::string_view templateName, std::string_view row, int multiplier, int64_t shownCost);
  ui::Node SelectsBoost(const ui::Node& button, int64_t cost, int multiplier, int index);
  ui::Node SelectsSwaps(const ui::Node& button, int64_t cost, int count);

  void BoostBtnClicked(int64_t cost, int multiplier, int index);
  void SwapBtnClicked(int64_t cost, int count);
  void StartBtnClicked();
  void InfoBtnClicked();
  void TileSwapInfoBtnClicked();
  void InsurancceInfoBtnCliked();
  void UpdateTimer();

  int64_t selectedGemCost = 0;
  int selectedChipBoost = 0;
  int selectedChipBoostIndex = 0;  // From 1 among the lobby's boosts.
  int64_t selectedTileSwapGemCost = 0;
  int selectedTileSwap = 0;
  bool newPlayerGuideOn = false;
  // In milliseconds; -1 when there is none.
  int64_t durationToFrenzyStart = -1;
  int64_t durationToFrenzyEnd = -1;
};

}  // namespace tilehaven::match_screens
