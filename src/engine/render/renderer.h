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

  // Into the window, or into a texture of the display's size: the whole frame.
  void Draw(const RenderTexture* target = nullptr);
  // Into the window: only what changed since the last call is drawn again. Into a window that keeps its pixels from one
  // frame to the next, directly; else into a frame kept in a texture of our own, which is then copied to the window.
  // False, and nothing drawn, when nothing changed.
  bool DrawChanges(bool windowKeepsFrame = false);
  // The next DrawChanges draws the whole frame, as after the window lost what it showed.
  void ForgetKept();
  // The frame that DrawChanges keeps in its texture.
  Bitmap ReadKept();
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
