// Draws the present world with no window, between any two frames: `SaveScreenshot("/tmp/shop.png")`. The first call of
// a run opens an offscreen GL context, and throws when there is none to be had.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/display.h"
#include "engine/render/renderer.h"

namespace tilehaven::sim {

// The renderer of the run's window, or else an offscreen one.
engine::Renderer& UseRenderer();

// At another size than the display's, canvases are laid out for it and then put back, but no hook runs. For a screen
// that reads the display's size itself, call `Display::SetSize` before it opens.
engine::Bitmap Screenshot(int width = engine::Display::Width(), int height = engine::Display::Height());
// As a PNG, which it also gives back. Missing folders are made.
engine::Bitmap SaveScreenshot(const std::filesystem::path& file, int width = engine::Display::Width(),
                              int height = engine::Display::Height());

// The paths of the active labels whose text does not fit even when shrunk.
std::vector<std::string> OverflowingLabels();

}  // namespace tilehaven::sim
