// The small-object pool: distinct aligned blocks per size, reuse of freed blocks, blocks that move
// between threads and outlive the thread that freed them, large sizes passed to the heap, and
// slabs that go back to the heap once all their blocks are free.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObjectPool.h"

namespace {

bool aligned(const void* block) { return reinterpret_cast<uintptr_t>(block) % KWObjectPool::kAlignment == 0; }

TEST(ObjectPool, LiveBlocksAreDistinctAlignedAndWholeForEverySize) {
  for (size_t size : {size_t(1), size_t(8), size_t(9), size_t(24), size_t(48), size_t(127), size_t(128), size_t(129),
                      size_t(1000)}) {
    std::vector<unsigned char*> blocks;
    // More than one slab's worth for the small sizes.
    const int count = size <= KWObjectPool::kMaxPooledSize ? 5000 : 50;
    for (int i = 0; i < count; ++i) {
      auto* block = static_cast<unsigned char*>(KWObjectPool::allocate(size));
      ASSERT_TRUE(aligned(block)) << size;
      std::memset(block, i & 0xff, size);
      blocks.push_back(block);
    }
    std::set<unsigned char*> distinct(blocks.begin(), blocks.end());
    EXPECT_EQ(distinct.size(), blocks.size()) << size;
    // No block overlaps another: each still holds its own fill.
    for (int i = 0; i < count; ++i) {
      for (size_t at = 0; at < size; ++at) ASSERT_EQ(blocks[i][at], i & 0xff) << "size " << size << " block " << i;
    }
    for (unsigned char* block : blocks) KWObjectPool::deallocate(block, size);
  }
}

TEST(ObjectPool, AFreedBlockIsHandedOutAgain) {
  void* first = KWObjectPool::allocate(40);
  KWObjectPool::deallocate(first, 40);
  void* second = KWObjectPool::allocate(33);  // the same size class
  EXPECT_EQ(second, first);
  KWObjectPool::deallocate(second, 33);
  KWObjectPool::deallocate(nullptr, 40);  // nothing
}

TEST(ObjectPool, BlocksFreedOnOtherThreadsAndByEndedThreadsStayUsable) {
  constexpr int kBlocks = 3000;
  std::vector<void*> made(kBlocks);
  for (void*& block : made) block = KWObjectPool::allocate(24);
  // Another thread frees them all and ends: its lists go to the shared depot.
  std::thread([&made] {
    for (void* block : made) KWObjectPool::deallocate(block, 24);
  }).join();
  // Threads allocating at once get distinct blocks, some of them the depot's.
  std::vector<std::vector<void*>> taken(4);
  std::vector<std::thread> threads;
  for (auto& list : taken) {
    threads.emplace_back([&list] {
      for (int i = 0; i < kBlocks; ++i) {
        void* block = KWObjectPool::allocate(24);
        std::memset(block, 0x5a, 24);
        list.push_back(block);
      }
    });
  }
  for (std::thread& t : threads) t.join();
  std::set<void*> distinct;
  size_t reused = 0;
  const std::set<void*> freed(made.begin(), made.end());
  for (const auto& list : taken) {
    for (void* block : list) {
      distinct.insert(block);
      reused += freed.count(block);
    }
  }
  EXPECT_EQ(distinct.size(), size_t(4 * kBlocks));
  EXPECT_GT(reused, 0u);
  for (const auto& list : taken) {
    for (void* block : list) KWObjectPool::deallocate(block, 24);
  }
}

// A thread's first block brings a whole new slab; handing most of it on must keep every list's
// length exact, or a later thread walks past the end of one.
TEST(ObjectPool, ListsKeepTheirLengthsWhenASlabIsHandedOn) {
  std::thread([] { KWObjectPool::deallocate(KWObjectPool::allocate(8), 8); }).join();
  std::thread([] {
    for (int round = 0; round < 3; ++round) {
      std::vector<void*> blocks(20000);
      for (void*& block : blocks) block = KWObjectPool::allocate(8);
      std::set<void*> distinct(blocks.begin(), blocks.end());
      EXPECT_EQ(distinct.size(), blocks.size());
      for (void* block : blocks) KWObjectPool::deallocate(block, 8);
    }
  }).join();
}

// Blocks of the sizes a parsed tree takes (boxed values, strings, maps, arrays), many slabs' worth,
// each filled with its own byte.
using Blocks = std::vector<std::pair<unsigned char*, size_t>>;

Blocks takeTree(int count) {
  static const size_t kSizes[] = {32, 56, 32, 48, 24, 32, 56, 48, 128, 8};
  Blocks blocks;
  for (int i = 0; i < count; ++i) {
    const size_t size = kSizes[i % (sizeof kSizes / sizeof kSizes[0])];
    auto* block = static_cast<unsigned char*>(KWObjectPool::allocate(size));
    std::memset(block, i & 0xff, size);
    blocks.emplace_back(block, size);
  }
  return blocks;
}

// Frees in an order unlike the one of allocation, so slabs empty out of turn.
void freeShuffled(Blocks blocks) {
  std::shuffle(blocks.begin(), blocks.end(), std::mt19937(7));
  for (const auto& [block, size] : blocks) KWObjectPool::deallocate(block, size);
}

void onThread(const std::function<void()>& work) { std::thread(work).join(); }

TEST(ObjectPool, AFreedTreeLeavesNoSlabTaken) {
  constexpr int kCount = 60000;
  struct Case {
    const char* name;
    // Takes a tree, frees it, and makes sure no thread still caches its blocks.
    std::function<void(size_t* heldWhileLive)> run;
  };
  const Case cases[] = {
      {"freed by the thread that took it",
       [](size_t* held) {
         Blocks blocks = takeTree(kCount);
         *held = KWObjectPool::bytesHeld();
         freeShuffled(std::move(blocks));
         KWObjectPool::releaseCached();
       }},
      {"taken and freed by a thread that ends",
       [](size_t* held) {
         onThread([held] {
           Blocks blocks = takeTree(kCount);
           *held = KWObjectPool::bytesHeld();
           freeShuffled(std::move(blocks));
         });
       }},
      {"taken here, freed by a thread that ends",
       [](size_t* held) {
         Blocks blocks = takeTree(kCount);
         *held = KWObjectPool::bytesHeld();
         onThread([&blocks] { freeShuffled(std::move(blocks)); });
         KWObjectPool::releaseCached();
       }},
      {"taken by a thread that ends, freed here",
       [](size_t* held) {
         Blocks blocks;
         onThread([&blocks] { blocks = takeTree(kCount); });
         *held = KWObjectPool::bytesHeld();
         freeShuffled(std::move(blocks));
         KWObjectPool::releaseCached();
       }},
  };
  for (const Case& c : cases) {
    KWObjectPool::releaseCached();
    const size_t before = KWObjectPool::bytesHeld();
    size_t whileLive = 0;
    c.run(&whileLive);
    EXPECT_GE(whileLive, before + kCount * 8) << c.name;
    EXPECT_EQ(KWObjectPool::bytesHeld(), before) << c.name;
  }
}

// One live block keeps exactly its own slab, which still serves it while the rest come and go.
TEST(ObjectPool, ALiveBlockKeepsItsSlab) {
  KWObjectPool::releaseCached();
  const size_t before = KWObjectPool::bytesHeld();
  Blocks blocks = takeTree(20000);
  const auto kept = blocks[12345];
  blocks.erase(blocks.begin() + 12345);
  freeShuffled(std::move(blocks));
  KWObjectPool::releaseCached();
  EXPECT_EQ(KWObjectPool::bytesHeld(), before + KWObjectPool::kSlabBytes);

  freeShuffled(takeTree(20000));
  KWObjectPool::releaseCached();
  for (size_t at = 0; at < kept.second; ++at) ASSERT_EQ(kept.first[at], 12345 & 0xff) << at;
  KWObjectPool::deallocate(kept.first, kept.second);
  KWObjectPool::releaseCached();
  EXPECT_EQ(KWObjectPool::bytesHeld(), before);
}

}  // namespace
