// The hall of fame, a card for each past tournament season with the players it honours, and the hall of champions, a
// row for each player with their first places. The screen asks for both lists itself and pages through them.
#pragma once

#include <optional>
#include <vector>

#include "model/player/hall_of_fame.h"
#include "ui/screen/screen.h"

namespace tilehaven::screens {

// A player inside a card, or a row of the champions.
class HallOfFameEntryViewController final : public ui::UIViewController {
  DECLARE_CLASS(HallOfFameEntryViewController, UIViewController);

  // Whether the player's frame and frame level are drawn with the avatar.
  bool BordersActive() const { return useBorders; }
  void SetBordersActive(bool value);
  const Shared<model::HallOfFamePlayer>& HallOfFameplayerData() const { return hallOfFameplayerData; }
  // Stores the player and redraws at once; null is stored but leaves the last drawing in place.
  void SetHallOfFameplayerData(Shared<model::HallOfFamePlayer> value);
  const Shared<model::HallOfChampion>& HallOfChampionData() const { return hallOfChampionData; }
  void SetHallOfChampionData(Shared<model::HallOfChampion> value);

  // The two refreshes look for differently named nodes, one set for players inside a card and one
  // for champion rows. Each returns at once when its own data is missing.
  void refreshHallOfFamePlayerData();
  void refreshHallOfChampionData();

 private:
  // Read when a player is drawn; champion rows ignore it.
  bool useBorders = false;
  Shared<model::HallOfFamePlayer> hallOfFameplayerData;
  Shared<model::HallOfChampion> hallOfChampionData;
};

// One tournament season.
class HallOfFameViewController final : public ui::UIViewController {
  DECLARE_CLASS(HallOfFameViewController, UIViewController);

  const Shared<model::HallOfFame>& HallOfFameData() const { return hallOfFameData; }
  // Stores the season and rebuilds the card, entries included; null leaves the card as it is.
  void SetHallOfFameData(Shared<model::HallOfFame> value);
  void refreshData();

 private:
  Shared<model::HallOfFame> hallOfFameData;
};

struct HallOfFameScreenOption {
  Callback<> onClose;
};

// Both lists share one start index and one page label, so a change of list has to go through
// ToggleHallOfFame, which resets the index.
class HallOfFameScreenController final : public ui::Screen<HallOfFameScreenController, HallOfFameScreenOption> {
  DECLARE_CLASS(HallOfFameScreenController, Screen);

  using HallOfFameScreenOption = screens::HallOfFameScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Hall of Fame Screen";
  static constexpr int32_t HOF_COUNT_PER_PAGE = 3;
  static constexpr int32_t HOC_COUNT_PER_PAGE = 5;
  static void Register(engine::Registries& registries);

  void Initialize(const Option& value) override;

  void RequestHOFData();
  void RequestHOCData();
  // Defined in the source file, where both of its uses are.
  template <class Request, class Reply, class Rows>
  void RequestList(std::string_view name, std::optional<Rows> Self::* into, Rows Reply::* field);
  void ToggleHallOfFame(bool isHallOfFame);
  // The start is an index into the boards on show, not into the data passed in.
  void PopulateHOF(const std::vector<Shared<model::HallOfFame>>& data, int32_t start);
  void PopulateHOC(const std::vector<Shared<model::HallOfChampion>>& data, int32_t start);
  void UpdatePagination();

  void OnLeftClick();
  void OnRightClick();
  void OnHallOfFameClick(bool active);
  void OnHallOfChampionsClick(bool active);

  // Zero-based index of the first entry on the page, moved in steps of PageSize.
  int32_t startingCount = 0;
  // Unset until the server has accepted the request; an empty list is an answer too.
  std::optional<std::vector<Shared<model::HallOfFame>>> hallOfFameList;
  std::optional<std::vector<Shared<model::HallOfChampion>>> hallOfChampionList;
  bool isShowingHallOfFame = true;
  // Set once both lists have arrived and the first page was drawn, which stops the check in
  // OnFrame.
  bool initialized = false;

 private:
  void Bind() override;
  void OnFrame() override;

  int32_t ShownLength() const;
  // Follows the list on show, so it must be read after the flag has changed.
  int32_t PageSize() const { return isShowingHallOfFame ? HOF_COUNT_PER_PAGE : HOC_COUNT_PER_PAGE; }
  // Redraws the current page, or does nothing while its list is missing.
  void FillShown();
};

}  // namespace tilehaven::screens
