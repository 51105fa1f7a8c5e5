// Keeps the canvases that are drawn and hit in an order of their own, and gives them their turns in the frame.
#pragma once

#include <span>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/input/pointer_router.h"

namespace tilehaven::engine {

class DrawList;

class CanvasSystem final : public Tracked {
 public:
  // A live canvas that is a root or has its own sort order.
  struct Layer {
    Handle<Canvas> canvas;
    Handle<Camera> camera;
    int order = 0;
  };

  CanvasSystem();

  void SetListed(Canvas& canvas, bool listed);
  // From back to front. Good until the next call.
  std::span<const Layer> SortedLayers();

 private:
  void LayOut();
  void Draw(DrawList* list);

  std::vector<Handle<Canvas>> canvases;
  std::vector<Layer> layers;
  PointerRouter router;
};

}  // namespace tilehaven::engine
