// The store's one writer: writes from many threads at once all wait their turn and are stored,
// writes committed together keep apart (a failed one leaves nothing, the others stay), and work
// run inside a write shares its transaction.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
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

TEST_F(WriteQueueTest, AWriteAfterCloseFailsAtOnce) {
  store_.close();
  std::string error;
  EXPECT_FALSE(putCounter("late", false, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace devtest
