/*
 * Sets the shared display size, raises the layout phase and captures a frame, then sets the old
 * size and lays out again. Saving encodes and writes that same picture. The check for overflowing
 * labels draws nothing and judges the layout as it stands.
 */
#include "sim/driver/screenshot.h"

#include <fstream>

#include "base/run_state.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "engine/window/gl_surface.h"

namespace tilehaven::sim {
namespace {

// The order of the members matters: the surface is made before the renderer and destroyed after
// it.
struct Offscreen {
  engine::GlSurface surface{{.width = 16, .height = 16, .offscreen = true}};
  engine::Renderer renderer;
};

void LayOutFor(int width, int height) {
  engine::Display::SetSize(width, height);
  engine::World::Current().On(engine::Phase::Layout).Raise();
}

}  // namespace

engine::Renderer& UseRenderer() {
  const Handle<engine::Renderer> current = engine::Renderer::Current();
  return current ? *current : PerRun<Offscreen>().renderer;
}

engine::Bitmap Screenshot(int width, int height) {
  engine::Renderer& renderer = UseRenderer();
  // Read before the first layout, which overwrites the display's size.
  const engine::PixelSize before{engine::Display::Width(), engine::Display::Height()};
  LayOutFor(width, height);
  engine::Bitmap picture = renderer.Capture();
  LayOutFor(before.width, before.height);
  return picture;
}

engine::Bitmap SaveScreenshot(const std::filesystem::path& file, int width, int height) {
  engine::Bitmap picture = Screenshot(width, height);
  // Encoded before the file is opened, since opening empties a file that is already there.
  const std::vector<uint8_t> bytes = picture.EncodePng();
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  std::ofstream stream(file, std::ios::binary);
  stream.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
  // A failed open or write leaves the stream failed, and flushing pushes out what is still
  // buffered, so this one test covers all three.
  if (!stream.flush()) throw Error("cannot write " + file.string());
  return picture;
}

std::vector<std::string> OverflowingLabels() {
  std::vector<std::string> paths;
  for (const Handle<engine::Label>& label : engine::World::Current().FindAll<engine::Label>()) {
    // The text of an input field scrolls, and a name may be meant to end in an ellipsis.
    if (label->cursor || label->Style().fit == engine::TextFit::Ellipsis) continue;
    if (label->Overflows()) paths.push_back(label->Owner().Path());
  }
  return paths;
}

}  // namespace tilehaven::sim
