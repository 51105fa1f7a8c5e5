// The pages of the lobby map. Every lobby screen hears every such view turn.
#pragma once

#include "engine/canvas/controls/page_view.h"

namespace tilehaven::screens {

class LobbyScrollController final : public engine::PageView {
  DECLARE_CLASS(LobbyScrollController, engine::PageView);

  // With the current page, whether or not it is another one.
  static Event<int>& OnLobbyPageChangeEvent();

  int GetCurrentPage() const { return CurrentPage(); }
  void SetPage(int newPage) override;
  void LerpToPage(int newPage) override;
};

}  // namespace tilehaven::screens
