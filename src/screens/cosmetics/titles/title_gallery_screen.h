// Every title by category and sort order, page by page; and an equip mode in which the player picks the titles that the
// badge shows. It reports a tapped title and an edited list, and sends nothing itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/screen/screen.h"

namespace tilehaven::screens {

class EquipTitleViewController;
class TitleDisplayViewController;

struct TitleGalleryScreenOption {
  int32_t maxEquippedTitles = 0;
  // The title's id and the player's level of it, in view mode.
  Callback<std::string, int32_t> onTitleClicked;
  // The edited list, when it differs from the equipped one.
  Callback<std::vector<std::string>> onTitleEquip;
  Callback<> onClose;
};

class TitleGalleryScreenController final : public ui::Screen<TitleGalleryScreenController, TitleGalleryScreenOption> {
  DECLARE_CLASS(TitleGalleryScreenController, Screen);

  using TitleGalleryScreenOption = screens::TitleGalleryScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "TitleGalleryScreen";
  static void Register(engine::Registries& registries);

  // Clamped to the pages there are. The same category and page again redraw nothing unless forced.
  void ShowPage(const std::string& category, int32_t page, bool forced);
  void ShowEquippedTitles(bool keepEdits);
  void ShowGallery(bool equipMode, const std::string& category);

  const std::string& CurrentCategory() const { return currentCategory; }
  int32_t CurrentPageIndex() const { return currentPageIndex; }
  int32_t TitlesPerPage() const { return titlesPerPage; }
  const std::string& CurrentSortingMethod() const { return currentSortingMethod; }
  const std::vector<std::string>& CachedEquippedTitles() const { return cachedEquippedTitles; }

  Handle<engine::SceneObject> currentActiveTab;
  std::vector<Handle<EquipTitleViewController>> equipTitlesVCs;
  std::vector<Handle<TitleDisplayViewController>> displayedTitleVCs;
  std::vector<std::string> cachedEquippedTitles;
  bool isAllowEquip = false;
  std::string currentCategory;
  int32_t currentPageIndex = -1;
  int32_t titlesPerPage = 8;
  int32_t maxEquippedTitles = 5;
  int32_t maxColumnCount = 4;
  std::vector<std::string> sortingMethods{"PRIORITY", "LEVEL"};
  std::string currentSortingMethod = "DEFAULT";

 private:
  // A live screen takes the new callbacks and the limit, and redraws nothing.
  void Fill() override { maxEquippedTitles = option.maxEquippedTitles; }
  void Bind() override;

  void ComputePageSize();
  void BindTabs();
  void MoveTabMarker(const Handle<engine::SceneObject>& tab);
  void ShowCategory(const std::string& category);
  void NextSortingMethod();
  void ResetSortingMethod() { currentSortingMethod = sortingMethods.front(); }
  void ToggleEquipped(const std::string& titleID);
  void UpdateEquipStates();
  void Done();
};

}  // namespace tilehaven::screens
