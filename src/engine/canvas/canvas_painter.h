// Turns a canvas into shapes, parents before children.
#pragma once

namespace tilehaven::engine {

class Canvas;
class DrawList;

// Leaves out the canvases below it that have their own sort order.
void PaintCanvas(const Canvas& canvas, DrawList& list);

}  // namespace tilehaven::engine
