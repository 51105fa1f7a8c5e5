// A solid, lit shape centred on its object. Its top, which is a tile's front, faces the object's y axis.
#pragma once

#include "base/enum_names.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace tilehaven::engine {

enum class MeshShape {
  Tile,
  Box,
  Plane,
  StandingTile,  // Its front faces -z instead.
  Frame,         // Four beams around an opening, each twice as wide as it is high.
};
ENUM_NAMES(MeshShape, Tile, Box, Plane, StandingTile, Frame);

class MeshRenderer final : public Component {
  DECLARE_CLASS(MeshRenderer, Component);

  const Shared<Material>& GetMaterial() const { return material; }
  // The main texture becomes the new material's.
  void SetMaterial(Shared<Material> value);
  // This object's own, or else its material's.
  Shared<Texture> MainTexture() const;
  void SetMainTexture(Shared<Texture> value) { texture = std::move(value); }

  MeshShape shape = MeshShape::Box;
  Vec3 size{1};
  // The radius of the edges.
  float bevel = 0;
  // Multiplies the material's colours.
  Color color;

 private:
  Shared<Material> material;
  Shared<Texture> texture;
};

}  // namespace tilehaven::engine
