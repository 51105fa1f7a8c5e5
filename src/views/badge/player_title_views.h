// A player's title on its plate, and the line that shows the equipped titles in turn.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "ui/screen/view_controller.h"

namespace tilehaven::views {

// Its own object shows the title's sprite. Optional children: "[Level Label]", "[Level Info]", and "[Title Name]" for
// plates that have no lettering of their own.
class PlayerTitleViewController final : public ui::UIViewController {
  DECLARE_CLASS(PlayerTitleViewController, ui::UIViewController);

  const std::string& TitleID() const { return titleID; }
  void SetTitleID(std::string value);
  int32_t TitleLevel() const { return titleLevel; }
  void SetTitleLevel(int32_t value);
  bool IsDisplayLevel() const { return isDisplayLevel; }
  void SetIsDisplayLevel(bool value);

 private:
  void OnCreate() override;
  void SlowUpdate() override { WriteName(); }
  void Redraw();
  void WriteName();

  std::string titleID;
  int32_t titleLevel = 0;
  bool isDisplayLevel = true;
};

// The animator on its object runs while there are several titles, and its clip calls SwitchDisplayedTitles.
class PlayerTitlesAnimationViewController final : public ui::UIViewController {
  DECLARE_CLASS(PlayerTitlesAnimationViewController, ui::UIViewController);

  using Titles = OrderedMap<std::string, int64_t>;

  // Levels by title id. The same ids in the same order change nothing, whatever their levels. No titles hide the line.
  void SetPlayerTitles(Titles titles);
  Titles PlayerTitles() const { return playerTitles.value_or(Titles()); }
  void SwitchDisplayedTitles();

 private:
  void OnCreate() override;
  void ShowFirstTitle();

  std::optional<Titles> playerTitles;
  std::vector<std::string> displayedTitles;
};

// In the current language; empty when it has none.
std::string TitleName(std::string_view titleID);

}  // namespace tilehaven::views
