// The graphics drivers keep some memory for good. In a build with the leak checker that is excused by the names of
// their libraries, so that our own leaks are still found.
#pragma once

namespace tilehaven::engine {

// Call it before the drivers are unloaded. It does nothing in other builds.
void ExcuseDriverLeaks();

}  // namespace tilehaven::engine
