/*
 * Moves one selection between gates and switches their details, badge and lock to match.
 */
#include "screens/shell/lobby/gate_view.h"

#include "base/fields.h"
#include "base/run_state.h"
#include "base/text.h"
#include "views/badge/rank_text.h"

namespace tilehaven::screens {
namespace {

// Kept per run and not per gate, so that a click on one gate can close another.
struct Selection {
  Handle<GateView> PreviousSelectedGate;
};

}  // namespace

DEFINE_CLASS(GateView, "Nimbra.Tilehaven.UI.GateView");

void GateView::OnFirstRun() {
  Base::OnFirstRun();
  Child("[Gate Icon]").OnClick(this, &Self::Clicked);
}

void GateView::Clicked() {
  Handle<GateView>& previous = PerRun<Selection>().PreviousSelectedGate;
  // Selected is tested as well, because SetSelected can be called directly without touching the
  // stored gate. Clicking A, B and B again selects A, then B, then nothing.
  const bool wasSelected = previous == this && Selected;
  if (previous) previous->SetSelected(false);
  previous = nullptr;
  if (wasSelected) return;
  SetSelected(true);
  previous = this;
  OnChosen();
}

void GateView::SetSelected(bool selected) {
  Selected = selected;
  Child("[Current Stats Container]").SetActive(selected);
  Child("[Badge Container]").SetActive(!selected);
}

void GateView::ShowRankIcon(const std::string& majorName) {
  for (const char* image : {"[Badge]", "[Rank Icon]"}) {
    Child(image).SetImageFromSpriteLibrary(views::RANK_ICON_LIBRARY, views::RankIconName(ToLower(majorName)));
  }
}

void GateView::SetLocked(bool locked) {
  isLocked = locked;
  Child("[Lock]").SetActive(locked);
  // Unlocking restores neither the icon's clicks nor the containers, so callers run SetSelected
  // before this.
  if (!locked) return;
  Child("[Gate Icon]").SetInteractable(false);
  Child("[Badge Container]").SetActive(false);
  Child("[Current Stats Container]").SetActive(false);
}

}  // namespace tilehaven::screens
