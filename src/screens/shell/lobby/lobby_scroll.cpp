/*
 * Turns pages as the base does, then raises one shared event, so listeners get the page that the
 * base reports after the turn.
 */
#include "screens/shell/lobby/lobby_scroll.h"

#include "base/fields.h"
#include "base/run_state.h"

namespace tilehaven::screens {
namespace {

struct PageChanges {
  Event<int> event;
};

}  // namespace

DEFINE_CLASS(LobbyScrollController, "Nimbra.Tilehaven.UI.LobbyScrollController");

Event<int>& LobbyScrollController::OnLobbyPageChangeEvent() { return PerRun<PageChanges>().event; }

void LobbyScrollController::SetPage(int newPage) {
  Base::SetPage(newPage);
  OnLobbyPageChangeEvent().Raise(CurrentPage());
}

void LobbyScrollController::LerpToPage(int newPage) {
  Base::LerpToPage(newPage);
  // An empty view has no page to report.
  if (PageCount() > 0) OnLobbyPageChangeEvent().Raise(CurrentPage());
}

}  // namespace tilehaven::screens
