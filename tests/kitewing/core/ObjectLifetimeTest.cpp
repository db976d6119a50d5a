// Reference counting: deletion at the last release, the debug-build checks, the locked variant
// under threads and the scope holder.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObjectTS.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Probe.h"

namespace {

// Follows reference counts from creation at 1 down to deletion, using classes whose destructors
// bump a static counter. That counter outlives a test, so the fixture zeroes the one in Probe and
// the threaded tests zero their own before creating objects. The tests first call retain and
// release by hand, then from several threads, and last through KWRef, where adopt takes over an
// existing reference and retain adds one.
class ObjectLifetime : public ::testing::Test {
 protected:
  void SetUp() override { Probe::destroyed = 0; }
};

TEST_F(ObjectLifetime, SecondReleaseAfterRetainDeletes) {
  auto* p = new Probe();
  EXPECT_EQ(p->getRetainCount(), 1);
  p->retain();
  EXPECT_EQ(p->getRetainCount(), 2);
  p->release();
  EXPECT_EQ(Probe::destroyed, 0);
  p->release();
  EXPECT_EQ(Probe::destroyed, 1);
}

#ifdef FARM_CHECKED_REFCOUNT
struct SelfReleasing : KWObject {
  ~SelfReleasing() override { release(); }  // a cycle releasing an object already being destroyed
};

// The first block deletes directly while the count is 2, one from creation and one from retain. In
// the second, release takes the count from 1 to 0 and starts the destructor, whose own release
// then finds 0.
TEST_F(ObjectLifetime, CheckedCountsAbortOnMisuse) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        auto* o = new KWInt(1);
        o->retain();
        delete o;
      },
      "destroyed while still referenced .*retain count 2");
  EXPECT_DEATH(
      {
        auto* o = new SelfReleasing();
        o->release();
      },
      "release of a released object .*retain count 0");
}
#endif

struct CountedTS : KWObjectTS {
  // Atomic because the destructor runs on whichever thread makes the last release.
  static inline std::atomic<int> destroyed{0};
  ~CountedTS() override { ++destroyed; }
};

TEST(ObjectTS, RetainAndReleaseFromManyThreads) {
  CountedTS::destroyed = 0;
  auto* shared = new CountedTS();
  KWObject* plain = shared;  // held as a plain KWObject, the count is still guarded
  constexpr int kThreads = 8;
  constexpr int kRounds = 20000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // Each thread retains before it releases, so the creator's reference keeps the count between 1
    // and 17 (1 + 8 * 2) and nothing is deleted midway. A lost update would leave a final count
    // other than 1.
    threads.emplace_back([plain] {
      for (int i = 0; i < kRounds; ++i) {
        plain->retain();
        plain->retain();
        plain->release();
        plain->release();
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(shared->getRetainCount(), 1);
  EXPECT_EQ(CountedTS::destroyed, 0);
  shared->release();
  EXPECT_EQ(CountedTS::destroyed, 1);
}

TEST(ObjectTS, LastReleaseOnAnyThreadDeletesOnce) {
  CountedTS::destroyed = 0;
  constexpr int kThreads = 8;
  for (int round = 0; round < 200; ++round) {
    auto* shared = new CountedTS();
    // Creation plus seven retains gives eight references, one for each thread to release.
    for (int t = 1; t < kThreads; ++t) shared->retain();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) threads.emplace_back([shared] { shared->release(); });
    for (auto& t : threads) t.join();
  }
  EXPECT_EQ(CountedTS::destroyed, 200);
}

TEST_F(ObjectLifetime, RefReleasesOnScopeExitAndHandsOver) {
  {
    KWRef<Probe> held = KWRef<Probe>::adopt(new Probe());
    EXPECT_TRUE(held);
    EXPECT_EQ(held->getRetainCount(), 1);
  }
  EXPECT_EQ(Probe::destroyed, 1);

  Probe* handed = nullptr;
  {
    KWRef<Probe> held = KWMakeRef<Probe>();
    // Gives up the pointer without lowering the count, so the caller now owes the release made
    // below.
    handed = held.release();
    EXPECT_FALSE(held);
  }
  EXPECT_EQ(Probe::destroyed, 1);
  handed->release();
  EXPECT_EQ(Probe::destroyed, 2);
}

TEST_F(ObjectLifetime, RefRetainsLentCopiesAndMoves) {
  KWRef<KWArray> array = KWRef<KWArray>::adopt(new KWArray());
  {
    KWRef<Probe> owned = KWRef<Probe>::adopt(new Probe());
    array->addValue(owned.get());
  }
  KWObject* lent = array->getValueAtIndex(0);
  {
    KWRef<KWObject> kept = KWRef<KWObject>::retain(lent);
    EXPECT_EQ(lent->getRetainCount(), 2);
    KWRef<KWObject> copy = kept;
    EXPECT_EQ(lent->getRetainCount(), 3);
    KWRef<KWObject> moved = std::move(copy);
    EXPECT_EQ(lent->getRetainCount(), 3);
    moved.reset();
    EXPECT_EQ(lent->getRetainCount(), 2);
  }
  EXPECT_EQ(lent->getRetainCount(), 1);
  KWRef<KWObject> base = KWMakeRef<Probe>();  // derived to base
  // Assigning drops the Probe that base held, which is the one destruction counted, and adds a
  // second reference to lent beside the array's.
  base = KWRef<KWObject>::retain(lent);
  EXPECT_EQ(Probe::destroyed, 1);
  EXPECT_EQ(lent->getRetainCount(), 2);
}

}  // namespace
