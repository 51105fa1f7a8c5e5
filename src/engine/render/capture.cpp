#include "engine/render/capture.h"

#include "engine/render/renderer.h"

namespace tilehaven::engine {

Shared<Sprite> CaptureScreen() {
  const Handle<Renderer> renderer = Renderer::Current();
  return MakeShared<Sprite>(renderer ? renderer->Capture() : Bitmap(16, 9, Pixel::From(Color::Black())));
}

}  // namespace tilehaven::engine
