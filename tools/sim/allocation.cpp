// Serves the simulation's small blocks from its own allocator. Larger blocks, over-aligned ones and whatever C code
// asks of malloc stay with the system's allocator, and a pointer that the small blocks do not own goes back to it.
#include <cstdlib>
#include <new>

#include "sim/memory/small_blocks.h"

namespace {

using tilehaven::sim::SmallBlocks;

void* FromSystem(std::size_t size) {
  for (;;) {
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    const std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

[[gnu::noinline]] void* AllocateSlowly(std::size_t size) {
  if (void* block = SmallBlocks::Allocate(size)) return block;
  return FromSystem(size);
}

// The thread's lists serve most blocks; everything else is out of line, so that this path keeps no registers.
void* Allocate(std::size_t size) {
  if (void* block = SmallBlocks::AllocateFast(size)) return block;
  return AllocateSlowly(size);
}

void* AllocateOrNull(std::size_t size) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void Release(void* block) noexcept {
  if (!SmallBlocks::Free(block)) std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }

void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }
