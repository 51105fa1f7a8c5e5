/*
 * Counts fixed steps and, each time enough have passed, writes the next frame of a looping row of
 * dots to the label.
 */
#include "core/session/reconnecting_panel.h"

#include <algorithm>

#include "engine/text/label.h"

namespace tilehaven::core {

DEFINE_CLASS(ReconnectingPanel, "ReconnectingPanel", FIELD(DotCount), FIELD(FramesBeforeUpdate));

void ReconnectingPanel::ShowIfPresent(bool visible) {
  if (const Handle<ReconnectingPanel> panel = Instance()) panel->Show(visible);
}

void ReconnectingPanel::OnCreate() {
  Base::OnCreate();
  // One more place than dots, for the step that shows none.
  DotCount = std::max(DotCount, 0) + 1;
  DotDisplay = Owner().FindDescendant("DotDisplay")->Get<engine::Label>();
}

void ReconnectingPanel::OnFixedStep() {
  if (++Timer < FramesBeforeUpdate) return;
  // Dots and spaces fill DotCount places together: with DotCount at 6 and Counter at 2, two dots
  // and four spaces, so the text keeps its length.
  DotDisplay->SetText("<mspace=0.5em>" + std::string(Counter, '.') + std::string(DotCount - Counter, ' ') +
                      "</mspace>");
  Timer -= FramesBeforeUpdate;
  // OnCreate leaves DotCount at 1 or more, so the modulo has no zero divisor.
  Counter = (Counter + 1) % DotCount;
}

}  // namespace tilehaven::core
