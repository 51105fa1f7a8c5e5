/*
 * Replaces the global operator new and delete with malloc and free, and counts each successful or
 * failed request per thread.
 */
#include "allocations.h"

#include <cstdlib>
#include <new>

namespace {

thread_local int64_t allocations = 0;

}  // namespace

int64_t tilehaven::bench::AllocationCount() { return allocations; }

void* operator new(size_t size) {
  ++allocations;
  // Zero becomes one byte, as malloc(0) may return null, which would throw here.
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
