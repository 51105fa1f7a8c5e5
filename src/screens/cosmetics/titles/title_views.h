// A title as the gallery shows it: a card with its progress, level and share of players, and an equip slot.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/player/player.h"
#include "ui/screen/view_controller.h"

namespace tilehaven::engine {
class Animator;
}
namespace tilehaven::views {
class PlayerTitleViewController;
}

namespace tilehaven::screens {

// Children: "[Title]" (its picture), "[Subtitle]", "[Completion Status]" with "[Completion Rate]" and "[Progress Bar]",
// "[Level]", "[Locked Icon]", "[Locked Overlay]", "[Equip Icon]", "[Cancel Icon]", "[Slot Overlay]", "[Slot Label]".
// Its animator's clip alternates the subtitle by calling ChangeSubtitleText.
class TitleDisplayViewController final : public ui::UIViewController {
  DECLARE_CLASS(TitleDisplayViewController, ui::UIViewController);

  // A title that has progress the player has not seen animates it once.
  void SetTitle(const model::Player::TitleProgress& title, bool isEquipMode);
  // The title's place in the edited list; -1 when it is not there.
  void UpdateEquipState(int position);
  std::optional<std::string> GetTitleID() const;
  int32_t GetTitleLevel() const;
  void ChangeSubtitleText();

  // The K form starts above a million.
  static std::string ShortenLargeNumber(int64_t number);
  static float ConvertSignificantFigure(float value, int digits);

  Handle<views::PlayerTitleViewController> playerTitleVC;
  std::vector<std::string> subtitleTexts;
  Handle<engine::Animator> subtitleAnimator;

 private:
  void OnCreate() override;
  void ShowShareOfPlayers(const model::Player::TitleProgress& title);
  // Whether it has taken over the title's picture.
  bool ShowProgress(const model::Player::TitleProgress& title);
  void ShowTitle(const std::string& titleID, int32_t level);
};

// Children: "[Equipped]" with "[Title]" and "[Subtitle]", and "[Empty]".
class EquipTitleViewController final : public ui::UIViewController {
  DECLARE_CLASS(EquipTitleViewController, ui::UIViewController);

  // None, or an empty id, is an empty slot.
  void SetTitle(const std::optional<std::string>& titleID);
};

std::string TitleSubtitle(const std::string& titleID);

}  // namespace tilehaven::screens
