// The shaders and buffers that put a batcher's calls on the screen. A GL context must be current for its whole life.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/render/pipeline/batcher.h"
#include "engine/render/pipeline/damage.h"

namespace tilehaven::engine {

class GlDevice {
 public:
  GlDevice();
  ~GlDevice();
  GlDevice(const GlDevice&) = delete;

  // Framebuffer 0 is the window's.
  void SetTarget(uint32_t framebuffer, Vec2 size);
  void ClearColor(const Color& color);
  void ClearDepth();
  void Draw(const Batcher& batcher, bool testDepth);
  // Draw in steps, for drawing parts of the same vertices more than once: the vertices, and then calls of them.
  void Upload(const Batcher& batcher);
  void DrawCalls(std::span<const uint32_t> indices, std::span<const Batcher::Call> calls, bool testDepth);
  // Until reset, clears and draws touch only the area.
  void SetScissor(const std::optional<PixelArea>& area);
  // Copies the framebuffer's pixels to the window's.
  void Show(uint32_t framebuffer, int width, int height);
  // From the target, made opaque.
  Bitmap ReadPixels(int width, int height);
  // Waits until everything is drawn.
  void Finish();

 private:
  void Apply(const DrawState& state);

  uint32_t vertexArray = 0;
  uint32_t buffers[2] = {};
  // By shading and by whether there is a mask. Each is compiled when first used.
  uint32_t programs[3][2] = {};
};

}  // namespace tilehaven::engine
