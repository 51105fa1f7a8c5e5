/*
 * Tests an allocator that serves small requests from classes of fixed block sizes, first on one
 * thread and then across several. The single-thread tests check class limits, alignment, reuse and
 * overlap. The threaded ones check that blocks pass on when a thread frees them or ends. Those
 * compare exact addresses, so they rely on freed blocks being given out before new ones, and on
 * each join having ended a thread before the next begins.
 */
#include "sim/memory/small_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace tilehaven::sim {
namespace {

// The blocks share the process's one allocator, so each test that hands blocks between threads keeps to a class of
// its own, which nothing else in the process asks for.
constexpr std::size_t ACROSS_SIZE = 1000;
constexpr std::size_t ENDED_SIZE = 5000;
constexpr std::size_t LATE_SIZE = 960;

std::uintptr_t Address(const void* block) { return reinterpret_cast<std::uintptr_t>(block); }

// The blocks stand in the order in which they were given, which the tests of ended threads rely
// on.
std::vector<void*> AllocateMany(std::size_t size, std::size_t count) {
  std::vector<void*> blocks;
  for (std::size_t i = 0; i < count; ++i) blocks.push_back(SmallBlocks::Allocate(size));
  return blocks;
}

void FreeAll(const std::vector<void*>& blocks) {
  for (void* block : blocks) EXPECT_TRUE(SmallBlocks::Free(block));
}

TEST(SmallBlocks, GivesEachSizeAnAlignedBlockOfItsClass) {
  for (std::size_t size = 0; size <= SmallBlocks::MAX_SIZE; ++size) {
    const std::size_t kind = SmallBlocks::ClassOf(size);
    ASSERT_LT(kind, SmallBlocks::CLASSES);
    EXPECT_GE(SmallBlocks::SizeOf(kind), size);
    // The class below must be too small, which proves that the chosen one is the tightest. Sizes
    // up to GRAIN are left out, as size 0 is in class 0 and has no class below.
    if (size > SmallBlocks::GRAIN) EXPECT_LT(SmallBlocks::SizeOf(kind - 1), size) << size;
    void* block = SmallBlocks::Allocate(size);
    ASSERT_NE(block, nullptr) << size;
    EXPECT_EQ(Address(block) % SmallBlocks::GRAIN, 0u) << size;
    // Writes the whole block and not just the size asked for, as all of it belongs to the caller.
    std::memset(block, 0xA5, SmallBlocks::SizeOf(kind));
    EXPECT_TRUE(SmallBlocks::Free(block));
  }
  // One byte too many gives null, not a larger block.
  EXPECT_EQ(SmallBlocks::Allocate(SmallBlocks::MAX_SIZE + 1), nullptr);
}

TEST(SmallBlocks, AFreedBlockServesItsOwnClassAgain) {
  using Blocks = SmallBlocks;
  for (std::size_t kind = 0; kind < Blocks::CLASSES; ++kind) {
    // Class 0 serves size 0 alone and class 1 begins at size 1. From there on, a class runs from
    // one byte above the block size of the class before up to its own.
    const std::size_t largest = kind == 0 ? 0 : Blocks::SizeOf(kind);
    const std::size_t smallest = kind <= 1 ? kind : Blocks::SizeOf(kind - 1) + 1;
    // The nearest size of another class: the next one up, or for the last class the largest size
    // of the class below.
    const std::size_t neighbour = kind + 1 < Blocks::CLASSES ? largest + 1 : Blocks::SizeOf(kind - 1);
    ASSERT_EQ(Blocks::ClassOf(largest), kind);
    ASSERT_EQ(Blocks::ClassOf(smallest), kind);
    ASSERT_NE(Blocks::ClassOf(neighbour), kind);
    void* block = Blocks::Allocate(largest);
    ASSERT_TRUE(Blocks::Free(block));
    // Asked for while the block lies free, so a block handed to the wrong class would turn up
    // here.
    void* other = Blocks::Allocate(neighbour);
    EXPECT_NE(other, block) << largest;
    // The block freed last is given first, and the smallest size of the class must get the one
    // that served the largest.
    EXPECT_EQ(Blocks::Allocate(smallest), block) << largest;
    Blocks::Free(other);
    Blocks::Free(block);
  }
}

TEST(SmallBlocks, LeavesWhatItDoesNotOwnToTheSystem) {
  void* large = std::malloc(64);
  int local = 0;
  // Free answers false and leaves the memory alone, so the test still has to return it to the
  // system itself.
  EXPECT_FALSE(SmallBlocks::Free(large));
  EXPECT_FALSE(SmallBlocks::Free(&local));
  EXPECT_FALSE(SmallBlocks::Free(nullptr));
  std::free(large);
}

// Each block holds its own number in every byte, so a block given twice, or two that overlap, spoil each other.
TEST(SmallBlocks, ManyBlocksOfEveryClassNeverOverlap) {
  std::mt19937 random(7);
  // Mostly of the fine classes, as the simulation's are.
  std::uniform_int_distribution<std::size_t> fine(0, SmallBlocks::FINE_SIZE);
  std::uniform_int_distribution<std::size_t> any(0, SmallBlocks::MAX_SIZE);
  struct Given {
    unsigned char* block;
    std::size_t size;
    unsigned char mark;
  };
  std::vector<Given> given;
  std::size_t marks = 0;
  const auto give = [&] {
    // One block in four is of any size, the rest of the fine ones.
    const std::size_t size = given.size() % 4 == 0 ? any(random) : fine(random);
    auto* block = static_cast<unsigned char*>(SmallBlocks::Allocate(size));
    ASSERT_NE(block, nullptr);
    // 31 is odd, so 256 marks in a row are all different after the cut to one byte. The first is
    // 31, the second 62, and the ninth 279 - 256 = 23.
    const auto mark = static_cast<unsigned char>(++marks * 31);
    std::memset(block, mark, size);
    given.push_back({block, size, mark});
  };
  const auto check = [&] {
    for (const Given& g : given) {
      ASSERT_TRUE(std::all_of(g.block, g.block + g.size, [&](unsigned char c) { return c == g.mark; })) << g.size;
    }
  };
  for (std::size_t i = 0; i < 20'000; ++i) give();
  check();
  // Free every other block and take as many again, from the freed ones and from new slabs.
  std::vector<Given> kept;
  // Frees the 10,000 blocks at even places and keeps the other 10,000 with their marks. The 30,000
  // given next cannot all come from the freed ones, and the last check covers old and new
  // together.
  for (std::size_t i = 0; i < given.size(); ++i) {
    if (i % 2 == 0) {
      EXPECT_TRUE(SmallBlocks::Free(given[i].block));
    } else {
      kept.push_back(given[i]);
    }
  }
  given = kept;
  for (std::size_t i = 0; i < 30'000; ++i) give();
  check();
  for (const Given& g : given) SmallBlocks::Free(g.block);
}

TEST(ThreadedSmallBlocks, ABlockFreedOnAnotherThreadServesThatThreadAndOutlivesIt) {
  const std::vector<void*> blocks = AllocateMany(ACROSS_SIZE, 100);
  // Compared as sets, since blocks come back in another order than they were freed. The size check
  // makes sure that none was given twice.
  const std::set<void*> mine(blocks.begin(), blocks.end());
  ASSERT_EQ(mine.size(), blocks.size());
  std::thread([&] {
    FreeAll(blocks);
    std::set<void*> again;
    for (void* block : AllocateMany(ACROSS_SIZE, blocks.size())) again.insert(block);
    EXPECT_EQ(again, mine);
    FreeAll(blocks);
  }).join();
  // The thread has ended; what it held waits in the pool for the next thread that needs the class.
  std::thread([&] {
    const std::vector<void*> again = AllocateMany(ACROSS_SIZE, blocks.size());
    EXPECT_EQ(std::set<void*>(again.begin(), again.end()), mine);
    FreeAll(again);
  }).join();
}

TEST(ThreadedSmallBlocks, AnEndedThreadLeavesItsBlocksAndItsSlabToTheNext) {
  std::vector<void*> freed;
  void* uncarved = nullptr;
  std::thread([&] {
    freed = AllocateMany(ENDED_SIZE, 10);
    // The address just behind the last block is where the slab would carve its next one. This
    // holds while the class is untouched by others and the slab has room left.
    uncarved = static_cast<char*>(freed.back()) + SmallBlocks::SizeOf(SmallBlocks::ClassOf(ENDED_SIZE));
    FreeAll(freed);
  }).join();
  std::thread([&] {
    // One more than was freed: the first ten must be the old blocks, and the eleventh the next
    // piece of the ended thread's slab, not of a new one.
    const std::vector<void*> again = AllocateMany(ENDED_SIZE, freed.size() + 1);
    EXPECT_EQ(std::set<void*>(again.begin(), again.end() - 1), std::set<void*>(freed.begin(), freed.end()));
    EXPECT_EQ(again.back(), uncarved);
    FreeAll(again);
  }).join();
}

// Destroyed after the allocator has retired the thread's lists, as it was made before the thread's first allocation.
struct LateHolder {
  void* block = nullptr;
  // Points to a variable of the test, because the holder itself is gone once the thread has ended.
  void** late = nullptr;
  ~LateHolder() {
    *late = SmallBlocks::Allocate(LATE_SIZE);
    // Writes to the block, so that memory which cannot be used shows at once.
    std::memset(*late, 1, LATE_SIZE);
    EXPECT_TRUE(SmallBlocks::Free(*late));
    EXPECT_TRUE(SmallBlocks::Free(block));
  }
};
thread_local LateHolder lateHolder;

TEST(ThreadedSmallBlocks, AllocatesAndFreesAfterTheThreadsListsAreGone) {
  void* block = nullptr;
  void* late = nullptr;
  std::thread([&] {
    // This has to stay ahead of the allocation. The first use makes the holder, and a thread's
    // objects are destroyed in the reverse order of their making, so the other order would destroy
    // it before the allocator's lists.
    lateHolder.late = &late;
    lateHolder.block = block = SmallBlocks::Allocate(LATE_SIZE);
  }).join();
  ASSERT_NE(late, nullptr);
  // The first block was still held when the late one was given, so the two must differ.
  EXPECT_NE(late, block);
  std::thread([&] {
    const std::vector<void*> again = AllocateMany(LATE_SIZE, 2);
    // The late block was freed first and the other after it, so they come back the other way
    // round. Both frees reached the pool although the thread had no lists left.
    EXPECT_EQ(again, (std::vector<void*>{block, late}));
    FreeAll(again);
  }).join();
}

}  // namespace
}  // namespace tilehaven::sim
