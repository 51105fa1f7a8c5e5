// Counts what our own code takes from the heap, by replacing operator new for the whole benchmark program.
#pragma once

#include <cstdint>

namespace tilehaven::bench {

// Since the calling thread started. The C libraries' malloc calls are not counted.
int64_t AllocationCount();

}  // namespace tilehaven::bench
