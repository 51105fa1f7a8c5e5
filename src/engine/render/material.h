// How the surface of a mesh looks. It is shared and never changed: a MeshRenderer keeps its own main texture.
#pragma once

#include "engine/render/texture.h"

namespace tilehaven::engine {

class Material final : public Asset {
  DECLARE_CLASS(Material, Asset);

  // These two multiply. On a tile they are its back layer.
  Shared<Texture> texture;
  Color color;
  // The front layer of a tile.
  Color frontColor{1, 0.975f, 0.91f};
  // The strength of the highlight, from 0 to 1.
  float gloss = 0;
  bool lit = true;
};

}  // namespace tilehaven::engine
