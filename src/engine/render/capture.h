// Pictures of the game as it stands, for screenshots.
#pragma once

#include "engine/render/sprite.h"

namespace tilehaven::engine {

class Camera;

// At the display's size; call it after `co_await EndOfFrame()`. When nothing draws, as in a run without a window, it
// is a small black picture. Encode it with `Pixels().EncodeJpeg()` or `EncodePng()`.
Shared<Sprite> CaptureScreen();

// Both are opaque, and black when nothing draws.
Bitmap CaptureCamera(const Handle<Camera>& camera, int width, int height);
Bitmap CaptureTexture(const RenderTexture& texture);

}  // namespace tilehaven::engine
