// The simulation's allocator for small blocks. A sitting makes and frees millions of small objects, nearly all on one
// thread, and the system's allocator spent about a tenth of the simulation's instructions on them. Here each thread
// keeps a free list for each size class, filled by carving slabs of one region of address space reserved once, so that
// most allocations and frees are a few instructions. Memory is never given back to the system: a free block waits for
// the next allocation of its class. Only the simulation's program puts it behind `operator new`; the client, the tests
// and sanitized builds keep the system's allocator.
#pragma once

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace tilehaven::sim {

class SmallBlocks {
 public:
  static constexpr std::size_t GRAIN = 16;  // Each class is a multiple of it, so every block is aligned to it.
  // Up to FINE_SIZE, a size's class is its count of grains, rounded up; zero bytes have a class of their own, of one
  // grain, which keeps that a division. Above come STEPS classes to each doubling, up to MAX_SIZE, so that a larger
  // block wastes at most an eighth of itself.
  static constexpr std::size_t FINE_SIZE = 1024;
  static constexpr std::size_t FINE_CLASSES = FINE_SIZE / GRAIN + 1;
  static constexpr std::size_t STEPS = 8;
  static constexpr std::size_t DOUBLINGS = 3;
  static constexpr std::size_t MAX_SIZE = FINE_SIZE << DOUBLINGS;
  static constexpr std::size_t CLASSES = FINE_CLASSES + DOUBLINGS * STEPS;
  static constexpr std::size_t SLAB_SIZE = std::size_t{64} << 10;   // Each holds blocks of one class.
  static constexpr std::size_t REGION_SIZE = std::size_t{4} << 30;  // Address space only, until it is touched.
  static constexpr std::size_t SLABS = REGION_SIZE / SLAB_SIZE;

  static constexpr std::size_t ClassOf(std::size_t size) {
    if (size <= FINE_SIZE) return (size + GRAIN - 1) / GRAIN;
    const std::size_t doubling = std::bit_width((size - 1) / FINE_SIZE) - 1;
    const std::size_t start = FINE_SIZE << doubling;
    return FINE_CLASSES + doubling * STEPS + (size - 1 - start) / (start / STEPS);
  }
  static constexpr std::size_t SizeOf(std::size_t kind) {
    if (kind < FINE_CLASSES) return kind == 0 ? GRAIN : kind * GRAIN;
    const std::size_t doubling = (kind - FINE_CLASSES) / STEPS;
    const std::size_t start = FINE_SIZE << doubling;
    return start + ((kind - FINE_CLASSES) % STEPS + 1) * (start / STEPS);
  }

  // A block of at least `size` bytes, or null when the size is too large or the region cannot give one.
  static void* Allocate(std::size_t size) noexcept;
  // The same from the thread's lists alone, for the fine classes: null leaves the rest to Allocate.
  static void* AllocateFast(std::size_t size) noexcept {
    if (size > FINE_SIZE) return nullptr;
    const std::size_t kind = ClassOf(size);
    return Take(kind, lists.classes[kind]);
  }

  // Takes the block back if it is one of ours; anything else is left to the caller.
  static bool Free(void* pointer) noexcept {
    const std::size_t size = reserved.load(std::memory_order_acquire);
    const std::size_t offset = reinterpret_cast<std::uintptr_t>(pointer) -
                               reinterpret_cast<std::uintptr_t>(region.load(std::memory_order_relaxed));
    if (offset >= size) return false;
    const std::size_t kind = slabClasses[offset / SLAB_SIZE].load(std::memory_order_relaxed);
    if (lists.state != State::Live) [[unlikely]] {
      FreeElsewhere(pointer, kind);
      return true;
    }
    List& list = lists.classes[kind];
    Block* block = static_cast<Block*>(pointer);
    block->next = list.free;
    list.free = block;
    return true;
  }

 private:
  // A free block. `nextChain` links whole lists handed to the shared pool, through their first blocks.
  struct Block {
    Block* next;
    Block* nextChain;
  };
  // The uncarved rest of a slab, handed to the shared pool, described in its own first bytes.
  struct Rest {
    Rest* next;
    std::byte* end;
  };
  struct List {
    Block* free;
    std::byte* carved;  // The next block of the current slab, up to `end`.
    std::byte* end;
  };
  // A thread enlists at its first allocation or free, and its lists go to the shared pool when it ends; the main
  // thread's stay, as it ends with the process.
  enum class State : std::uint8_t { New, Live, Gone };
  struct ThreadLists {
    List classes[CLASSES];
    State state;
  };
  struct Pool;
  // Hands the thread's lists to the pool when the thread ends.
  struct Leaver {
    ~Leaver();
  };

  static void* Take(std::size_t kind, List& list) noexcept {
    if (Block* block = list.free) {
      list.free = block->next;
      // The next free block was most likely freed long ago; fetching it now hides its miss from the next take.
      __builtin_prefetch(list.free);
      return block;
    }
    if (list.carved == list.end) return nullptr;
    std::byte* block = list.carved;
    list.carved += SizeOf(kind);
    return block;
  }
  static bool Fill(std::size_t kind, List& list) noexcept;
  static void Give(std::size_t kind, List& list) noexcept;
  static bool Reserve() noexcept;
  static void* Refill(std::size_t kind) noexcept;
  static void FreeElsewhere(void* pointer, std::size_t kind) noexcept;
  static void Enlist() noexcept;
  static void Retire() noexcept;

  // All zero, so that a thread's lists need no constructor and no guard.
  static constinit thread_local ThreadLists lists;
  static constinit std::atomic<std::byte*> region;
  static constinit std::atomic<std::size_t> reserved;  // Zero until the region is reserved.
  static constinit std::atomic<std::uint8_t> slabClasses[SLABS];
  static Pool pool;
};

}  // namespace tilehaven::sim
