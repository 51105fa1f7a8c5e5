// Passes the native window's pointer, key and text events on to Input. Touches arrive as the mouse.
#pragma once

#include "engine/math.h"

union SDL_Event;

namespace tilehaven::engine {

// `pixelsPerPoint` is above 1 on a dense display, where the window's coordinates are coarser than its pixels.
void FeedInput(const SDL_Event& event, Vec2 pixelsPerPoint);

}  // namespace tilehaven::engine
