// Any content either loads or is refused, and a refusal leaves the scene empty. Zero bytes part the input into the
// files "0.xml", "1.xml" and so on, which can name each other.

#include <cstdlib>

#include "base/format.h"
#include "base/run_state_fwd.h"
#include "base/text.h"
#include "engine/content/catalog.h"
#include "engine/registries.h"
#include "sim/driver/stage.h"

using namespace tilehaven;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sim::Stage stage;
  engine::RegisterEngine(PerRun<engine::Registries>());
  engine::Catalog& catalog = PerRun<engine::Catalog>();
  int number = 0;
  for (std::string& text : Split({reinterpret_cast<const char*>(data), size}, '\0')) {
    catalog.AddFile(Format("{0}.xml", number++), std::move(text));
  }

  catalog.CheckAll();
  if (stage.world.ObjectCount() != 0) std::abort();

  const auto load = catalog.Instantiate("0");
  stage.RunFrames(3);
  if (load.Status() == engine::LoadStatus::Failed && stage.world.ObjectCount() != 0) std::abort();
  return 0;
}
