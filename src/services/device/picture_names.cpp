#include "services/device/picture_names.h"

#include <algorithm>

#include "base/format.h"
#include "base/run_state.h"
#include "platform/clock.h"

namespace tilehaven::services {
namespace {

struct LastStamp {
  int64_t milliseconds = 0;
};

}  // namespace

std::string PictureFileName(std::string_view product, std::string_view extension) {
  // A later millisecond stands in for a taken one, so that a picture never overwrites the one before.
  int64_t& last = PerRun<LastStamp>().milliseconds;
  last = std::max(Use<platform::Clock>().UtcNow().ToUnixMilliseconds(), last + 1);
  return Format("{0}_{1}.{2}", product, last, extension);
}

}  // namespace tilehaven::services
