// Lights the tiles of one suit that are out on the table already. Its children are the glows; it copies more at need.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace tilehaven::match {

class Tile;

class PriorTileHighlighter final : public engine::Component {
  DECLARE_CLASS(PriorTileHighlighter, Component);

  // Among the discards, bonus tiles and melds of every seat.
  void HighlightSuit(std::string suit);
  void Highlight(Handle<Tile> t);
  void Hide();

  std::vector<Handle<engine::SceneObject>> HighlightGlows;
  std::string LastHighlighted;
  int ActiveHighlightCount = 0;

 private:
  void OnCreate() override;
};

}  // namespace tilehaven::match
