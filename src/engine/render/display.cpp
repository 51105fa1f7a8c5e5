/*
 * Holds the display's size as state of the current run.
 */
#include "engine/render/display.h"

#include <algorithm>

#include "base/run_state.h"

namespace tilehaven::engine {
namespace {

struct DisplaySize {
  int width = 1920;
  int height = 1080;
};

}  // namespace

int Display::Width() { return PerRun<DisplaySize>().width; }
int Display::Height() { return PerRun<DisplaySize>().height; }
// A size of 0 by 0 becomes 1 by 1, so that Aspect can divide by the height.
void Display::SetSize(int width, int height) { PerRun<DisplaySize>() = {std::max(width, 1), std::max(height, 1)}; }

}  // namespace tilehaven::engine
