// The base of what is drawn as flat shapes in the world: sprites, 3D labels and particles. Meshes hide them; among
// themselves they go by sorting layer, then sorting order, then from far to near.
#pragma once

#include "engine/scene/component.h"

namespace tilehaven::engine {

class DrawList;

class Drawable : public Component {
  DECLARE_CLASS(Drawable, Component);

  // The list comes with the object's transform set. It must not change the scene.
  virtual void Draw(DrawList& list) = 0;

  int sortingLayer = 0;
  // What lies on a surface beneath meshes, as shadows and decals do, takes an order below 0.
  int sortingOrder = 0;
};

}  // namespace tilehaven::engine
