// How a title is earned: its combination, the tiles it needs and may use, and the level of its next picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/screen/screen.h"

namespace tilehaven::screens {

struct TitleInfoScreenOption {
  std::string titleID;
  // The player's level of it; 0 before the first.
  int32_t titleLevel = 0;
  Callback<> onClose;
};

class TitleInfoScreenController final : public ui::Screen<TitleInfoScreenController, TitleInfoScreenOption> {
  DECLARE_CLASS(TitleInfoScreenController, Screen);

  using TitleInfoScreenOption = screens::TitleInfoScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "TitleInfoScreen";
  static void Register(engine::Registries& registries);

  // Again for each option, tiles included.
  void DisplayTitleInfo(const std::string& titleID, int32_t level);

 private:
  void Fill() override { DisplayTitleInfo(option.titleID, option.titleLevel); }
  void Bind() override { CloseOn("[Close Btn]"); }

  // The heading, when the template has one, goes with its tiles.
  void AddTiles(std::string_view container, std::string_view heading, const std::vector<int32_t>& tileIDs);
};

}  // namespace tilehaven::screens
