/*
 * Takes pictures through the current renderer, and makes black ones of a fixed or requested size
 * when there is none.
 */
#include "engine/render/capture.h"

#include <utility>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace tilehaven::engine {

Shared<Sprite> CaptureScreen() {
  const Handle<Renderer> renderer = Renderer::Current();
  return MakeShared<Sprite>(renderer ? renderer->Capture() : Bitmap(16, 9, Pixel::From(Color::Black())));
}

Bitmap CaptureCamera(const Handle<Camera>& camera, int width, int height) {
  const Shared<RenderTexture> target = MakeShared<RenderTexture>(width, height);
  if (const Handle<Renderer> renderer = Renderer::Current()) {
    // The camera takes its view size, and so its aspect, from its target. The swap makes it fit
    // the requested picture, and its own target must be put back for later frames.
    const Shared<RenderTexture> ownTarget = std::exchange(camera->target, target);
    renderer->DrawTarget(camera);
    camera->target = ownTarget;
  }
  return CaptureTexture(*target);
}

Bitmap CaptureTexture(const RenderTexture& texture) {
  const Handle<Renderer> renderer = Renderer::Current();
  return renderer ? renderer->Read(texture) : Bitmap(texture.Width(), texture.Height(), Pixel::From(Color::Black()));
}

}  // namespace tilehaven::engine
