// Draws the current world, which it only reads: each live camera's view and then the overlay. A GL context must be
// current for its whole life.
#pragma once

#include <memory>

#include "base/handle.h"
#include "engine/render/bitmap.h"

namespace tilehaven::engine {

class Camera;
class RenderTexture;

class Renderer final : public Tracked {
 public:
  Renderer();
  ~Renderer();

  // The newest one of this run; empty when nothing draws.
  static Handle<Renderer> Current();

  // Into the window, or into a texture of the display's size.
  void Draw(const RenderTexture* target = nullptr);
  // Draws a frame apart and reads it back.
  Bitmap Capture();
  // Draws one camera into its target, now.
  void DrawTarget(const Handle<Camera>& camera);
  // What was last drawn into the texture.
  Bitmap Read(const RenderTexture& texture);
  // Waits until the frame is really drawn.
  void Finish();
  // Of the last frame.
  int DrawCalls() const;

 private:
  class Frame;

  std::unique_ptr<Frame> frame;
};

}  // namespace tilehaven::engine
