// An action that finishes as soon as it has been entered. Events that it raises later reach whatever state the graph
// is in by then.
#pragma once

#include "engine/graph/action.h"

namespace tilehaven::services {

class InstantAction : public engine::Action {
 protected:
  virtual void Run() = 0;

 private:
  void OnEnter() final {
    Run();
    Finish();
  }
};

}  // namespace tilehaven::services
