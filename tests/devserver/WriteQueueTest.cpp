// The store's one writer: writes from many threads at once all wait their turn and are stored,
// writes committed together keep apart (a failed one leaves nothing, the others stay), and work
// run inside a write shares its transaction.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "devserver/PlayerStore.h"
#include "devserver/SqlStatement.h"
#include "tests/support/TempFolder.h"

namespace devtest {
namespace {

using devserver::PlayerStore;
using devserver::Statement;

class WriteQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(store_.open(folder_.path() + "store.sqlite", &error)) << error;
  }
  // Stores a counter row; fails (after writing it) when told to.
  bool putCounter(const std::string& name, bool failAfter, std::string* error) {
    return store_.inTransaction(
        [&](std::string* failure) {
          Statement insert(store_.handle(), "INSERT INTO counters (name, value) VALUES (?1, 1)");
          if (!insert.bind(1, name).run(failure)) return false;
          if (failAfter) *failure = "told to fail";
          return !failAfter;
        },
        error);
  }
  // The thread a write's work runs on: the writer's.
  std::thread::id writerThread() {
    std::thread::id id;
    std::string error;
    EXPECT_TRUE(store_.inTransaction(
        [&](std::string*) {
          id = std::this_thread::get_id();
          return true;
        },
        &error));
    return id;
  }
  // A read through the idle writer's turn: the counters matching the pattern and the thread it ran on.
  bool readCounters(const std::string& pattern, int64_t* count, std::thread::id* thread, std::string* error) {
    return store_.readOnIdleWriter(
        [&](std::string*) {
          *thread = std::this_thread::get_id();
          *count = counters(pattern);
          return *count >= 0;
        },
        error);
  }
  int64_t counters(const std::string& pattern) {
    Statement select(store_.handle(), "SELECT COUNT(*) FROM counters WHERE name LIKE ?1");
    select.bind(1, pattern);
    std::string error;
    return select.step(&error) == SQLITE_ROW ? select.integer(0) : -1;
  }

  testsupport::TempFolder folder_;
  PlayerStore store_;
};

TEST_F(WriteQueueTest, ManyThreadsWritingAtOnceAreAllStoredAndAFailedOneLeavesNothing) {
  constexpr int kThreads = 48;
  constexpr int kWrites = 12;
  std::atomic<int> refused{0};
  std::atomic<int> wrongOutcome{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kWrites; ++i) {
        // Every fifth write fails after its insert: of it nothing may stay.
        const bool fail = (t * kWrites + i) % 5 == 0;
        std::string error;
        const bool stored = putCounter((fail ? "failed-" : "kept-") + std::to_string(t) + "-" + std::to_string(i), fail,
                                       &error);
        if (stored == fail) ++wrongOutcome;
        if (!stored && error != "told to fail") ++refused;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrongOutcome.load(), 0);
  EXPECT_EQ(refused.load(), 0) << "a busy store refused a write";
  const int failing = (kThreads * kWrites + 4) / 5;
  EXPECT_EQ(counters("kept-%"), kThreads * kWrites - failing);
  EXPECT_EQ(counters("failed-%"), 0);
  EXPECT_EQ(store_.integrityCheck(), "ok");
}

TEST_F(WriteQueueTest, WorkInsideAWriteSharesItsTransactionAndSeesItsWrites) {
  std::string error;
  // The inner write succeeds, the outer fails after it: neither stays.
  EXPECT_FALSE(store_.inTransaction(
      [&](std::string* failure) {
        if (!putCounter("inner", false, failure)) return false;
        int64_t value = 0;
        // A read inside the write sees what the write did.
        if (!store_.countValue("inner", &value, failure) || value != 1) return false;
        *failure = "outer fails";
        return false;
      },
      &error));
  EXPECT_EQ(error, "outer fails");
  EXPECT_EQ(counters("inner"), 0);

  // A failed inner write leaves the outer one's own writes.
  EXPECT_TRUE(store_.inTransaction(
      [&](std::string* failure) {
        std::string ignored;
        EXPECT_FALSE(putCounter("nested-failed", true, &ignored));
        return putCounter("outer", false, failure);
      },
      &error))
      << error;
  EXPECT_EQ(counters("outer"), 1);
  EXPECT_EQ(counters("nested-failed"), 0);
}

TEST_F(WriteQueueTest, AReadInsideAReadSharesItsSnapshotInsteadOfGoingToTheWriter) {
  std::string error;
  ASSERT_TRUE(putCounter("first", false, &error)) << error;
  int64_t inner = -1;
  std::thread::id ranOn;
  ASSERT_TRUE(store_.inTransaction(
      [&](std::string* failure) {
        if (counters("%") != 1) return false;  // the outer read's snapshot starts here
        // Committed by another thread after the snapshot: the inner read must not see it.
        std::string other;
        if (!std::async(std::launch::async, [&] { return putCounter("second", false, &other); }).get()) {
          *failure = other;
          return false;
        }
        return readCounters("%", &inner, &ranOn, failure);
      },
      &error, false))
      << error;
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_EQ(counters("%"), 2);
}

// A guard against a read queued where it must not be: the test fails instead of hanging.
constexpr auto kHung = std::chrono::seconds(60);

TEST_F(WriteQueueTest, AReadTakenByTheIdleWriterSeesWhatWasCommittedAndABusyWriterDelaysNoRead) {
  const std::thread::id writer = writerThread();
  std::string error;
  ASSERT_TRUE(putCounter("before", false, &error)) << error;
  int64_t count = -1;
  std::thread::id ranOn;
  ASSERT_TRUE(readCounters("before", &count, &ranOn, &error)) << error;
  EXPECT_EQ(count, 1);
  EXPECT_EQ(ranOn, writer) << "an idle writer leaves the read to the caller";

  // A write held in the writer's turn: reads meanwhile run on their own threads and see none of it.
  std::promise<void> started, release;
  std::shared_future<void> released = release.get_future().share();
  std::future<bool> held = std::async(std::launch::async, [&] {
    std::string failure;
    return store_.inTransaction(
        [&](std::string* inner) {
          Statement insert(store_.handle(), "INSERT INTO counters (name, value) VALUES ('held', 1)");
          if (!insert.run(inner)) return false;
          started.set_value();
          released.wait();
          return true;
        },
        &failure);
  });
  started.get_future().wait();
  std::future<bool> read = std::async(std::launch::async, [&] { return readCounters("held", &count, &ranOn, &error); });
  const bool readWhileHeld = read.wait_for(kHung) == std::future_status::ready;
  release.set_value();
  ASSERT_TRUE(readWhileHeld) << "a read waited for a write";
  EXPECT_TRUE(read.get()) << error;
  EXPECT_EQ(count, 0) << "a read saw a write before its commit";
  EXPECT_NE(ranOn, writer);
  EXPECT_TRUE(held.get());
  ASSERT_TRUE(readCounters("held", &count, &ranOn, &error)) << error;
  EXPECT_EQ(count, 1);
}

TEST_F(WriteQueueTest, WritesWaitForOneReadOnTheWriterAndOtherReadsForNone) {
  const std::thread::id writer = writerThread();
  // A read held on the writer.
  std::promise<void> started, release;
  std::shared_future<void> released = release.get_future().share();
  std::thread::id heldOn;
  std::future<bool> held = std::async(std::launch::async, [&] {
    std::string failure;
    return store_.readOnIdleWriter(
        [&](std::string*) {
          heldOn = std::this_thread::get_id();
          started.set_value();
          released.wait();
          return true;
        },
        &failure);
  });
  started.get_future().wait();
  ASSERT_EQ(heldOn, writer);
  // Another read meanwhile runs on its caller's thread, not behind the held one.
  int64_t count = -1;
  std::thread::id ranOn;
  std::string error;
  std::future<bool> read = std::async(std::launch::async, [&] { return readCounters("%", &count, &ranOn, &error); });
  const bool readWhileHeld = read.wait_for(kHung) == std::future_status::ready;
  // A write queued behind the held read goes through once the read ends.
  std::future<bool> write = std::async(std::launch::async, [&] {
    std::string failure;
    return putCounter("after", false, &failure);
  });
  release.set_value();
  ASSERT_TRUE(readWhileHeld) << "a read waited for another read on the writer";
  EXPECT_TRUE(read.get()) << error;
  EXPECT_NE(ranOn, writer);
  EXPECT_TRUE(held.get());
  EXPECT_TRUE(write.get());
  EXPECT_EQ(counters("after"), 1);
}

TEST_F(WriteQueueTest, ReadsBesideWritesSeeEachWriteWholeOrNotAtAll) {
  constexpr int kWrites = 200;
  std::atomic<bool> writing{true};
  std::thread writes([&] {
    for (int i = 0; i < kWrites; ++i) {
      std::string error;
      // Two rows in one transaction: a read sees both or neither.
      EXPECT_TRUE(store_.inTransaction(
          [&](std::string* failure) {
            return putCounter("pair-a-" + std::to_string(i), false, failure) &&
                   putCounter("pair-b-" + std::to_string(i), false, failure);
          },
          &error))
          << error;
    }
    writing = false;
  });
  int torn = 0;
  int reads = 0;
  while (writing || reads == 0) {
    int64_t count = -1;
    std::thread::id ranOn;
    std::string error;
    ASSERT_TRUE(readCounters("pair-%", &count, &ranOn, &error)) << error;
    if (count % 2 != 0) ++torn;
    ++reads;
  }
  writes.join();
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  EXPECT_EQ(counters("pair-%"), 2 * kWrites);
}

TEST_F(WriteQueueTest, AWriteAfterCloseFailsAtOnce) {
  store_.close();
  std::string error;
  EXPECT_FALSE(putCounter("late", false, &error));
  EXPECT_FALSE(error.empty());
  int64_t count = -1;
  std::thread::id ranOn;
  error.clear();
  EXPECT_FALSE(readCounters("%", &count, &ranOn, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace devtest
