// A paged gallery of a frame reward: every level of the frame, then of each frame of its later tiers. Each frame
// starts a page of its own.
#pragma once

#include <string>
#include <vector>

#include "core/cosmetics/player_frame_backing_map.h"
#include "ui/screen/screen.h"

namespace tilehaven::screens {

struct TournamentViewFramePopupScreenOption {
  std::string tournamentLobbyType;
  std::string frameID;  // Its family, "_" and the rest.
  int framesPerPage = 0;
  int genericFramesPerPage = 0;
  // From the close button, and again at every close.
  Callback<> onClose;
};

class TournamentViewFramePopupScreenController final
    : public ui::Screen<TournamentViewFramePopupScreenController, TournamentViewFramePopupScreenOption> {
  DECLARE_CLASS(TournamentViewFramePopupScreenController, Screen);

  using TournamentViewFramePopupScreenOption = screens::TournamentViewFramePopupScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Tournament View Frame Popup";
  static void Register(engine::Registries& registries);

  void ShowBorderPage(int pageIndex);

 private:
  void Fill() override;
  void Bind() override;

  int currentPageIndex = 0;
  int lastPageIndex = 0;  // The number of pages shown.
  std::string frameFamily;
  std::string frameName;
  core::FramePaginationDetails framePaginationDetails;
  std::vector<core::FrameData> frameList;
  std::vector<std::vector<core::FrameData>> pages;
};

}  // namespace tilehaven::screens
