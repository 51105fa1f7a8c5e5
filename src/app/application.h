// The game itself, apart from where it runs: every class registered, the ports between the floors wired, and the
// content open. The program, the scripted player and tests each bring a platform and a world, and run the frames.
#pragma once

#include "base/handle.h"

namespace tilehaven::app {

class Application final : public Tracked {
 public:
  // After the platform's services and the world. The content is that of the settings, or else the folder "content"
  // beside the program's own. Throws an Error fit to show the player when it is not the game's.
  Application();

  // Loads the first scene, whose graph does the rest. If that fails, the world is asked to quit.
  void Start();
  bool FailedToStart() const { return failedToStart; }

 private:
  bool failedToStart = false;
};

}  // namespace tilehaven::app
