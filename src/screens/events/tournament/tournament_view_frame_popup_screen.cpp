/*
 * Splits the levels of a frame reward into pages and shows one of them at a time. Fill takes the
 * frames and the paging limits from the frame map, builds the whole list of pages and ends by
 * showing the first. The arrow buttons then only move through that list: ShowBorderPage rebuilds
 * the container, the page label and the arrows from it. The page list, the number of pages on
 * offer and the current index are the state that these steps share, so Fill must set them before a
 * page can be shown.
 */
#include "screens/events/tournament/tournament_view_frame_popup_screen.h"

#include <algorithm>

#include "ui/screen/screen_actions.h"
#include "views/badge/player_frame_backing.h"

namespace tilehaven::screens {

using core::PlayerFrameBackingMap;

namespace {

class OpenTournamentViewFramePopupScreen final : public ui::OpenScreen<TournamentViewFramePopupScreenController> {
  DECLARE_CLASS(OpenTournamentViewFramePopupScreen, OpenScreen);

  EventParam onClose;
  StringParam frameID, tournamentLobbyType;

 private:
  Option BuildOption() override {
    return {.tournamentLobbyType = tournamentLobbyType.Get(), .frameID = frameID.Get(), .onClose = Raises(onClose)};
  }
};

DEFINE_CLASS(OpenTournamentViewFramePopupScreen, "Nimbra.Tilehaven.UI.OpenTournamentViewFramePopupScreen",
             FIELD(onClose), FIELD(frameID), FIELD(tournamentLobbyType));

}  // namespace

DEFINE_CLASS(TournamentViewFramePopupScreenController, "Nimbra.Tilehaven.UI.TournamentViewFramePopupScreenController");

void TournamentViewFramePopupScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenTournamentViewFramePopupScreen>(registries);
}

void TournamentViewFramePopupScreenController::Bind() {
  Report("[Close Btn]", &Option::onClose);
  // The index is read at the press, not when the button is bound, so one binding serves every
  // page.
  Child("[Page Left]").OnClick(this, [this] { ShowBorderPage(currentPageIndex - 1); });
  Child("[Page Right]").OnClick(this, [this] { ShowBorderPage(currentPageIndex + 1); });
}

void TournamentViewFramePopupScreenController::Fill() {
  // Everything below comes from the map, so without one the screen closes before it builds a page.
  if (!PlayerFrameBackingMap::Current()) return Close();
  // The family is the part before the first "_": "gold_3" gives "gold". An ID without "_" is taken
  // whole, as find then returns npos.
  frameFamily = option.frameID.substr(0, option.frameID.find('_'));
  frameName = option.frameID;
  framePaginationDetails = PlayerFrameBackingMap::GetFramePaginationDetails(frameFamily);
  frameList = PlayerFrameBackingMap::GetFramesBatchList(frameName);

  pages.clear();
  const auto perPage = static_cast<size_t>(std::max(framePaginationDetails.FramesPerPage, 0));
  std::string pageFrame;
  bool fresh = true;
  for (const core::FrameData& frame : frameList) {
    // A page ends when it is full or when the frame's name changes. With 4 to a page, five levels
    // of A and two of B make pages of 4, 1 and 2. A perPage of 0 never matches, since a page gets
    // its first frame at once, so then only the name divides them.
    if (fresh || pages.back().size() == perPage || frame.frameName != pageFrame) {
      pages.emplace_back();
      pageFrame = frame.frameName;
      fresh = false;
    }
    pages.back().push_back(frame);
  }
  const int count = static_cast<int>(pages.size());
  // This is a count, one past the last index allowed. Three pages under a limit of 2 leave 2 on
  // offer; a limit of 0 or less leaves all three.
  lastPageIndex = framePaginationDetails.PageLimit > 0 ? std::min(count, framePaginationDetails.PageLimit) : count;
  ShowBorderPage(0);
}

void TournamentViewFramePopupScreenController::ShowBorderPage(int pageIndex) {
  // An index out of range changes nothing, so the page on show and currentPageIndex stay in step.
  if (pages.empty() || pageIndex < 0 || pageIndex >= lastPageIndex) return;
  const ui::Node container = Child("[Frames Container]");
  container.Clear(true);
  for (const core::FrameData& frame : pages[pageIndex]) {
    const ui::Node copy = CreateFromTemplate("[Player Rectangular Frame Avatar]", container);
    if (const auto renderer = copy->FindInChildren<views::PlayerFrameBacking>(engine::Inactive::Include)) {
      renderer->SetFrame(frame.frameName, frame.frameLevel);
    }
  }
  currentPageIndex = pageIndex;
  Child("[Page]").SetText(Format("{0}/{1}", pageIndex + 1, lastPageIndex));
  Child("[Page Left]").SetActive(pageIndex != 0);
  Child("[Page Right]").SetActive(pageIndex + 1 != lastPageIndex);
}

}  // namespace tilehaven::screens
