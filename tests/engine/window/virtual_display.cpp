/*
 * Runs an Xvfb server, points DISPLAY at it, works it through xdotool and reads its screen from
 * the file it keeps in the -fbdir folder. The server picks a free display number and prints it on
 * descriptor 1, so reading that line also waits until it is up.
 */
#include "engine/window/virtual_display.h"

#include <X11/XWDFile.h>
#include <endian.h>

#include <csignal>
#include <cstring>
#include <iterator>
#include <sstream>

#include "base/error.h"
#include "base/format.h"
#include "platform/files.h"

namespace tilehaven::test {

VirtualDisplay::VirtualDisplay(int width, int height)
    : server({"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0",
              Format("{0}x{1}x24", width, height), "-fbdir", folder.Path().string()}),
      display("DISPLAY", ":" + server.ReadLine().value()) {}

// Asked politely, it removes its socket.
VirtualDisplay::~VirtualDisplay() {
  server.Signal(SIGTERM);
  Guard("stopping the X server", [this] { server.Wait(); });
}

void VirtualDisplay::Do(const std::string& commands) const {
  std::istringstream words("xdotool " + commands);
  const ProcessResult result = RunProcess({std::istream_iterator<std::string>(words), {}});
  if (result.exitStatus != 0) throw Error("xdotool failed: " + commands);
}

engine::Bitmap VirtualDisplay::Pixels() const {
  const std::string dump = platform::ReadFile(folder / "Xvfb_screen0").value();
  XWDFileHeader header;
  std::memcpy(&header, dump.data(), sizeof header);
  // The header is big-endian, and the colour map stands between it and the pixels.
  const char* first = dump.data() + be32toh(header.header_size) + be32toh(header.ncolors) * sz_XWDColor;

  engine::Bitmap picture(be32toh(header.pixmap_width), be32toh(header.pixmap_height));
  std::memcpy(picture.Pixels().data(), first, picture.Pixels().size_bytes());
  // The server stores blue first, so red and blue change places, and alpha becomes opaque.
  for (engine::Pixel& pixel : picture.Pixels()) pixel = {pixel.b, pixel.g, pixel.r, 255};
  return picture;
}

}  // namespace tilehaven::test
