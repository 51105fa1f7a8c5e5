// A tile as a picture on a panel. The template `table/hud/ui_tile` has one.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "model/fwd.h"

namespace tilehaven::engine {
class Image;
}
namespace tilehaven::match {
class Tile;
}

namespace tilehaven::match {

class UITile final : public engine::Component {
  DECLARE_CLASS(UITile, Component);

  // Puts the tiles on the children of `slots`, in order, and hides those that are left over.
  static void Fill(const engine::SceneObject& slots, const std::vector<Shared<model::Tile>>& tiles);

  // Away from the table too.
  void SetTile(int tileID);
  void SetTile(const Shared<model::Tile>& tile);
  // The face that the table tile shows now. An empty handle changes nothing.
  void SetTile(const Handle<match::Tile>& tile);
  // An unknown suit changes nothing.
  void SetTileSuit(const std::string& tileSuit);

  Handle<engine::Image> TileFace;
};

}  // namespace tilehaven::match
