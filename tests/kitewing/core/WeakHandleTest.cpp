// Weak handles: null once the object's last reference goes (also inside its own destructor),
// copies and reassignment, interfaces, and locking from several threads while the object goes.
#include <gtest/gtest.h>

#include <atomic>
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
      threads.emplace_back([&handle, &go, &locked] {
        while (!go.load()) std::this_thread::yield();
        for (int i = 0; i < 50; ++i) {
          KWRef<CountedShared> held = handle.lock();
          if (!held) return;
          EXPECT_GT(held->getRetainCount(), 0);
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

}  // namespace
