// Weak handles: null once the object's last reference goes (also inside its own destructor),
// copies and reassignment, interfaces, and locking from several threads while the object goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObjectTS.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWWeak.h"
#include "Probe.h"

namespace {

struct Listener {
  virtual ~Listener() = default;
  virtual int heard() const = 0;
};

// A KWObject behind an interface, as delegates are.
struct ListeningProbe : Probe, Listener {
  int heard() const override { return 7; }
};

class WeakHandle : public ::testing::Test {
 protected:
  void SetUp() override { Probe::destroyed = 0; }
};

TEST_F(WeakHandle, EveryHandleReadsNullOnceTheObjectGoes) {
  auto* probe = new Probe();
  KWWeak<Probe> first = probe;
  KWWeak<Probe> copy = first;
  KWWeak<Probe> assigned;
  assigned = copy;
  KWWeak<KWObject> asBase = probe;
  probe->retain();
  probe->release();
  EXPECT_EQ(first.get(), probe) << "a handle takes no reference and the object stays";
  EXPECT_EQ(probe->getRetainCount(), 1);

  probe->release();
  EXPECT_EQ(Probe::destroyed, 1);
  for (const KWWeak<Probe>* handle : {&first, &copy, &assigned}) {
    EXPECT_EQ(handle->get(), nullptr);
    EXPECT_FALSE(*handle);
    EXPECT_FALSE(handle->lock());
  }
  EXPECT_EQ(asBase.get(), nullptr);
}

TEST_F(WeakHandle, ReassignmentAndMovesFollowTheirObject) {
  KWRef<Probe> kept = KWMakeRef<Probe>();
  KWWeak<Probe> handle = KWMakeRef<Probe>().get();  // that one is gone at once
  EXPECT_EQ(handle.get(), nullptr);
  handle = kept.get();
  EXPECT_EQ(handle.get(), kept.get());
  KWWeak<Probe> moved = std::move(handle);
  EXPECT_EQ(moved.get(), kept.get());
  EXPECT_EQ(handle.get(), nullptr);
  moved.reset();
  EXPECT_EQ(moved.get(), nullptr);
  EXPECT_EQ(kept->getRetainCount(), 1);
}

TEST_F(WeakHandle, HandlesMayOutliveOrPrecedeTheirObject) {
  // Handles dropped first, then the object; and the object first, then the handles: ASan sees
  // the shared block freed once and never read after.
  {
    KWRef<Probe> object = KWMakeRef<Probe>();
    { KWWeak<Probe> brief = object.get(); }
    KWWeak<Probe> again = object.get();
    EXPECT_EQ(again.get(), object.get());
  }
  auto* handles = new std::vector<KWWeak<Probe>>();
  {
    KWRef<Probe> object = KWMakeRef<Probe>();
    handles->assign(3, KWWeak<Probe>(object.get()));
  }
  for (const auto& handle : *handles) EXPECT_EQ(handle.get(), nullptr);
  delete handles;
  EXPECT_EQ(Probe::destroyed, 2);
}

TEST_F(WeakHandle, WatchesAnInterfaceItsObjectImplements) {
  auto* probe = new ListeningProbe();
  KWWeak<Listener> delegate = static_cast<Listener*>(probe);
  ASSERT_NE(delegate.get(), nullptr);
  EXPECT_EQ(delegate->heard(), 7);
  probe->release();
  EXPECT_EQ(delegate.get(), nullptr);
}

// A delegate that is no KWObject: held as a plain pointer its owner withdraws, never a throw.
struct PlainListener : Listener {
  int heard() const override { return 2; }
};

TEST_F(WeakHandle, AnInterfaceImplementedByNoKWObjectIsHeldAsItIs) {
  PlainListener plain;
  KWWeak<Listener> delegate;
  EXPECT_NO_THROW(delegate = static_cast<Listener*>(&plain));
  ASSERT_EQ(delegate.get(), &plain);
  EXPECT_EQ(delegate->heard(), 2);
  EXPECT_FALSE(delegate.isWatched());
  delegate.reset();
  EXPECT_EQ(delegate.get(), nullptr);
}

// An object whose destructor asks an observer that watches it: the observer must already read
// null, not a half-destroyed object.
struct Watched;
struct Observer {
  KWWeak<Watched> watched;
  bool sawObjectInDestructor = true;
};
struct Watched : Probe {
  Observer* observer = nullptr;
  ~Watched() override { observer->sawObjectInDestructor = observer->watched.get() != nullptr; }
};

TEST_F(WeakHandle, ReadsNullInsideTheObjectsOwnDestructor) {
  Observer observer;
  auto* watched = new Watched();
  watched->observer = &observer;
  observer.watched = watched;
  watched->release();
  EXPECT_FALSE(observer.sawObjectInDestructor);
  EXPECT_EQ(observer.watched.get(), nullptr);
}

// Every object of this class takes the same storage, so the next one has the address of the one
// that went before.
struct Recycled : Probe {
  static void* operator new(size_t) { return storage; }
  static void operator delete(void*, size_t) {}
  alignas(Probe) static inline unsigned char storage[sizeof(Probe)];
};

TEST_F(WeakHandle, AnObjectAtTheAddressOfAGoneOneIsWatchedAfresh) {
  // Whether a handle of the first object outlives it or was dropped while it lived, its block
  // leaves with it: the old handle never reads the new object, a new handle does.
  for (const bool oldHandleKept : {true, false}) {
    SCOPED_TRACE(oldHandleKept ? "old handle kept" : "old handle dropped first");
    auto* first = new Recycled();
    KWWeak<Recycled> old = first;
    if (!oldHandleKept) old.reset();
    first->release();
    auto* second = new Recycled();
    ASSERT_EQ(second, first);
    KWWeak<Recycled> fresh = second;
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_FALSE(old.lock());
    EXPECT_EQ(fresh.get(), second);
    EXPECT_EQ(fresh.lock().get(), second);
    second->release();
    EXPECT_EQ(fresh.get(), nullptr);
  }
}

TEST_F(WeakHandle, ManyWatchedObjectsGoInAnyOrder) {
  // Thousands of watched objects, some with two handles, some whose only handle went while they
  // lived; half of them go in a shuffled order, then new ones come, likely in the storage of
  // those gone.
  constexpr int kObjects = 3000;
  struct Watch {
    size_t object;
    KWWeak<Probe> handle;
  };
  std::vector<Probe*> objects;
  std::vector<Watch> watches;
  for (int i = 0; i < kObjects; ++i) {
    objects.push_back(new Probe());
    const size_t index = objects.size() - 1;
    watches.push_back({index, objects.back()});
    if (i % 5 == 0) watches.push_back({index, objects.back()});
    if (i % 7 == 0) KWWeak<Probe> dropped = objects.back();
  }
  std::vector<size_t> order(objects.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(11));
  std::vector<bool> gone(objects.size(), false);
  for (size_t k = 0; k < order.size() / 2; ++k) {
    objects[order[k]]->release();
    gone[order[k]] = true;
  }
  std::vector<KWRef<Probe>> newcomers;
  std::vector<KWWeak<Probe>> newHandles;
  for (int i = 0; i < kObjects / 2; ++i) {
    newcomers.push_back(KWMakeRef<Probe>());
    newHandles.emplace_back(newcomers.back().get());
  }
  for (const Watch& watch : watches) {
    EXPECT_EQ(watch.handle.get(), gone[watch.object] ? nullptr : objects[watch.object]) << watch.object;
  }
  for (size_t i = 0; i < newcomers.size(); ++i) EXPECT_EQ(newHandles[i].get(), newcomers[i].get()) << i;

  for (size_t k = order.size() / 2; k < order.size(); ++k) objects[order[k]]->release();
  newcomers.clear();
  for (const Watch& watch : watches) EXPECT_EQ(watch.handle.get(), nullptr);
  for (const auto& handle : newHandles) EXPECT_EQ(handle.get(), nullptr);
  EXPECT_EQ(Probe::destroyed, kObjects + kObjects / 2);
}

TEST_F(WeakHandle, ReadsNullAfterTheLastReleaseOnAnotherThread) {
  auto* probe = new Probe();
  KWWeak<Probe> handle = probe;
  KWWeak<KWObject> asBase = probe;
  std::thread([probe] { probe->release(); }).join();
  EXPECT_EQ(Probe::destroyed, 1);
  EXPECT_EQ(handle.get(), nullptr);
  EXPECT_FALSE(handle.lock());
  EXPECT_EQ(asBase.get(), nullptr);
}

struct CountedShared : KWObjectTS {
  static inline std::atomic<int> destroyed{0};
  ~CountedShared() override { ++destroyed; }
};

TEST(WeakHandleThreads, LockOnOtherThreadsWhileTheLastReferenceGoes) {
  // Java threads lock the handle while the owner drops its reference: each lock either holds a
  // live object or none, and the object is deleted once, by whoever released last.
  constexpr int kRounds = 200;
  constexpr int kThreads = 4;
  CountedShared::destroyed = 0;
  std::atomic<int> locked{0};
  for (int round = 0; round < kRounds; ++round) {
    auto* shared = new CountedShared();
    const KWWeak<CountedShared> handle = shared;
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&handle, &go, &locked, round] {
        while (!go.load()) std::this_thread::yield();
        for (int i = 0; i < 50; ++i) {
          KWRef<CountedShared> held = handle.lock();
          if (!held) return;
          // Held, so not deleted: only the earlier rounds' objects are.
          EXPECT_EQ(CountedShared::destroyed.load(), round);
          ++locked;
        }
      });
    }
    go = true;
    shared->release();
    for (auto& t : threads) t.join();
    EXPECT_FALSE(handle.lock());
  }
  EXPECT_EQ(CountedShared::destroyed, kRounds);
}

TEST(WeakHandleThreads, HandlesMadeOnManyThreadsShareOneBlock) {
  auto* shared = new CountedShared();
  std::vector<std::thread> threads;
  std::vector<KWWeak<CountedShared>> handles(8);
  for (size_t t = 0; t < handles.size(); ++t) {
    threads.emplace_back([&handles, t, shared] { handles[t] = shared; });
  }
  for (auto& t : threads) t.join();
  shared->release();
  for (const auto& handle : handles) EXPECT_EQ(handle.get(), nullptr);
}

// Threads each watching objects of their own while the others do the same: the side table's
// stripes take blocks in and out at once, and every handle follows its own object.
TEST(WeakHandleThreads, WatchedObjectsComeAndGoOnManyThreadsAtOnce) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 2000;
  CountedShared::destroyed = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([] {
      std::vector<KWWeak<CountedShared>> earlier;
      for (int i = 0; i < kRounds; ++i) {
        auto* shared = new CountedShared();
        KWWeak<CountedShared> handle = shared;
        if (i % 4 == 0) earlier.push_back(handle);
        KWRef<CountedShared> held = handle.lock();
        EXPECT_EQ(held.get(), shared);
        shared->release();
        EXPECT_EQ(handle.get(), shared) << "still held";
        held.reset();
        EXPECT_FALSE(handle.lock());
      }
      for (const auto& handle : earlier) EXPECT_EQ(handle.get(), nullptr);
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(CountedShared::destroyed, kThreads * kRounds);
}

}  // namespace
