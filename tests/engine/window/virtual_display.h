// An X server of the test's own, which windows open on for as long as it lives. Its pointer and keyboard are worked
// from outside the process, and its pixels are read from its frame buffer.
#pragma once

#include <string>
#include <vector>

#include "engine/render/bitmap.h"
#include "support/process/child_process.h"
#include "support/scoped_variable.h"
#include "support/temp_folder.h"

namespace tilehaven::test {

class VirtualDisplay {
 public:
  VirtualDisplay(int width, int height);
  ~VirtualDisplay();

  // A chain of xdotool commands, apart by blanks.
  void Do(const std::string& commands) const;
  engine::Bitmap Pixels() const;

 private:
  TempFolder folder;
  ChildProcess server;
  ScopedVariable display;
  ScopedVariable driver{"SDL_VIDEODRIVER", "x11"};
};

}  // namespace tilehaven::test
