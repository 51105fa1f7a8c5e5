#include "sim/memory/small_blocks.h"

#include <sys/mman.h>
#include <unistd.h>

#include <mutex>
#include <new>

namespace tilehaven::sim {

// What the threads share, under the lock: the next slab of the region, and what ended threads left behind.
struct SmallBlocks::Pool {
  std::mutex lock;
  bool tried = false;  // To reserve the region; a failure is not tried again.
  std::size_t slabsCarved = 0;
  Block* chains[CLASSES] = {};
  Rest* rests[CLASSES] = {};
};

constinit thread_local SmallBlocks::ThreadLists SmallBlocks::lists = {};
constinit std::atomic<std::byte*> SmallBlocks::region = nullptr;
constinit std::atomic<std::size_t> SmallBlocks::reserved = 0;
constinit std::atomic<std::uint8_t> SmallBlocks::slabClasses[SLABS] = {};
constinit SmallBlocks::Pool SmallBlocks::pool;

SmallBlocks::Leaver::~Leaver() { Retire(); }

bool SmallBlocks::Reserve() noexcept {
  if (reserved.load(std::memory_order_relaxed) != 0) return true;
  if (pool.tried) return false;
  pool.tried = true;
  void* start = mmap(nullptr, REGION_SIZE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (start == MAP_FAILED) return false;
  region.store(static_cast<std::byte*>(start), std::memory_order_relaxed);
  reserved.store(REGION_SIZE, std::memory_order_release);
  return true;
}

// Gives the list a chain of free blocks, the rest of a slab, or a new slab, in that order. Under the lock.
bool SmallBlocks::Fill(std::size_t kind, List& list) noexcept {
  if (Block* chain = pool.chains[kind]) {
    pool.chains[kind] = chain->nextChain;
    list.free = chain;
    return true;
  }
  if (Rest* rest = pool.rests[kind]) {
    pool.rests[kind] = rest->next;
    list.end = rest->end;
    list.carved = reinterpret_cast<std::byte*>(rest);
    return true;
  }
  if (!Reserve() || pool.slabsCarved == SLABS) return false;
  std::byte* slab = region.load(std::memory_order_relaxed) + pool.slabsCarved * SLAB_SIZE;
  slabClasses[pool.slabsCarved].store(static_cast<std::uint8_t>(kind), std::memory_order_relaxed);
  ++pool.slabsCarved;
  list.carved = slab;
  list.end = slab + SLAB_SIZE / SizeOf(kind) * SizeOf(kind);
  return true;
}

// Hands what the list holds to the pool, and empties it. Under the lock.
void SmallBlocks::Give(std::size_t kind, List& list) noexcept {
  if (list.free) {
    list.free->nextChain = pool.chains[kind];
    pool.chains[kind] = list.free;
  }
  if (list.carved != list.end) pool.rests[kind] = new (list.carved) Rest{pool.rests[kind], list.end};
  list = {};
}

void* SmallBlocks::Allocate(std::size_t size) noexcept {
  if (size > MAX_SIZE) return nullptr;
  const std::size_t kind = ClassOf(size);
  if (void* block = Take(kind, lists.classes[kind])) return block;
  return Refill(kind);
}

void* SmallBlocks::Refill(std::size_t kind) noexcept {
  if (lists.state == State::New) Enlist();
  std::lock_guard hold(pool.lock);
  if (lists.state == State::Live) {
    List& list = lists.classes[kind];
    return Fill(kind, list) ? Take(kind, list) : nullptr;
  }
  // A thread that has ended keeps no lists: its block comes from the pool, and the rest goes back.
  List once = {};
  if (!Fill(kind, once)) return nullptr;
  void* block = Take(kind, once);
  Give(kind, once);
  return block;
}

void SmallBlocks::FreeElsewhere(void* pointer, std::size_t kind) noexcept {
  if (lists.state == State::New) {
    Enlist();
    Free(pointer);
    return;
  }
  std::lock_guard hold(pool.lock);
  Block* block = static_cast<Block*>(pointer);
  block->next = nullptr;
  block->nextChain = pool.chains[kind];
  pool.chains[kind] = block;
}

void SmallBlocks::Enlist() noexcept {
  // The main thread ends with the process, so its lists are not handed on: the frees of static destructors, after
  // the thread's own destructors, stay as quick as any.
  if (gettid() != getpid()) {
    static thread_local Leaver leaver;
  }
  lists.state = State::Live;
}

void SmallBlocks::Retire() noexcept {
  std::lock_guard hold(pool.lock);
  for (std::size_t kind = 0; kind < CLASSES; ++kind) Give(kind, lists.classes[kind]);
  lists.state = State::Gone;
}

}  // namespace tilehaven::sim
