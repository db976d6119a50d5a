// The multi-file downloader over a recording Java network class: three transfers at a time,
// each completion starting the next, one batch report, failure counts and codes, restarts.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/kitewing/network/FakeNetworkHelper.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/downloader/KWMultiDownloader.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWNetworkHandler.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWRequestDownloader.h"
#include "platform/engine/EngineThreadQueue.h"

namespace {

// Drives the multi-file downloader without a network: a fake Java helper records each download
// call, and the tests play the Java side by reporting success or failure for the recorded ids. The
// owner here notes what the downloader tells it, can refuse single files or the whole batch, and
// can run a hook from inside a callback. A test makes a batch, starts it, finishes transfers in a
// chosen order and compares the owner's records with the downloader's state. Ids have to be read
// again as the batch moves on, since waiting files get a recorded call only when a running one
// ends.
class BatchOwner : public KWMultiDownloaderDelegate {
 public:
  void responseSucess(KWMultiDownloader*) override {
    reports.push_back("success");
    // The hook runs after the report is recorded, because it may release the downloader while this
    // call is still on the stack.
    if (onReport) onReport();
  }
  void responseFailure(KWMultiDownloader*, int count) override {
    reports.push_back("failure " + std::to_string(count));
    if (onReport) onReport();
  }
  void responseProgress(KWMultiDownloader*, int total, int succeeded) override {
    progress.emplace_back(total, succeeded);
    if (onProgress) onProgress();
  }
  bool authSubDownload(KWMultiDownloader*, KWResponse* response) override {
    const char* data = response->getNetworkHandler()->getResponseData();
    // A null path is recorded as an empty string, since building a std::string from null is
    // undefined.
    accepted.push_back(data ? data : "");
    tags.push_back(response->getRequest()->getTag());
    // The path and tag are recorded before the decision, so accepted also lists the files that are
    // refused here.
    return refuse.count(data ? data : "") == 0;
  }
  bool authResponse(KWMultiDownloader*) override { return acceptBatch; }

  std::vector<std::string> reports;
  std::vector<std::pair<int, int>> progress;
  std::vector<std::string> accepted;
  std::vector<int> tags;
  std::set<std::string> refuse;
  bool acceptBatch = true;
  std::function<void()> onReport;
  std::function<void()> onProgress;
};

class MultiDownloaderTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (downloader) {
      // This runs while owner and java still exist, as fixture members are destroyed only after
      // TearDown. Clearing the queue afterwards keeps undelivered work from reaching the next
      // test.
      downloader->invalidate();
      downloader->release();
    }
    engine::clearEngineThreadQueue();
  }

  // A downloader for files f0, f1, ... in folder d/, each request tagged with its number.
  void makeBatch(const std::vector<std::string>& files) {
    KWArray* requests = new KWArray();
    for (size_t i = 0; i < files.size(); ++i) {
      // Folder and file name are joined in what the owner sees: "d/" and "f1" come back as "d/f1".
      KWRequestDownloader* r = KWRequestDownloader::getNewInstance(
          "http://h/" + files[i], static_cast<int>(i), nullptr, "d/", files[i]);
      requests->addValue(r);
      r->release();
    }
    downloader = KWMultiDownloader::getNewInstance(&owner, requests);
    // The downloader now has the requests it needs, so the test drops its own reference and keeps
    // only the one to the downloader.
    requests->release();
  }
  void makeBatchOf(int n) {
    std::vector<std::string> files;
    for (int i = 0; i < n; ++i) files.push_back("f" + std::to_string(i));
    makeBatch(files);
  }

  FakeNetworkHelper java;
  BatchOwner owner;
  KWMultiDownloader* downloader = nullptr;
};

TEST_F(MultiDownloaderTest, NullArgumentsGiveNoDownloader) {
  KWArray* requests = new KWArray();
  EXPECT_EQ(KWMultiDownloader::getNewInstance(nullptr, requests), nullptr);
  EXPECT_EQ(KWMultiDownloader::getNewInstance(&owner, nullptr), nullptr);
  requests->release();
}

TEST_F(MultiDownloaderTest, FiveDownloadsThreeAtATimeOneReport) {
  makeBatchOf(5);
  downloader->start();
  // The list holds each download call since the last clearCalls, in the order of starting, and
  // finished transfers stay in it. Growth from 3 to 4 therefore means exactly one new start.
  std::vector<int> ids = java.downloadIds();
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(downloader->getHandlerState(), KWMultiDownloader::kStateRunning);

  // Completions in any order, successful or not, each start the next.
  FakeNetworkHelper::downloadSuccess(ids[1]);
  ASSERT_EQ(java.downloadIds().size(), 4u);
  FakeNetworkHelper::downloadFailure(ids[0], 3);
  ids = java.downloadIds();
  ASSERT_EQ(ids.size(), 5u);
  FakeNetworkHelper::downloadSuccess(ids[2]);
  FakeNetworkHelper::downloadSuccess(ids[3]);
  EXPECT_TRUE(owner.reports.empty());
  FakeNetworkHelper::downloadSuccess(ids[4]);
  EXPECT_EQ(java.downloadIds().size(), 5u);
  EXPECT_EQ(owner.reports, std::vector<std::string>{"failure 1"});
  // Progress counts accepted files only: the failure of f0 adds no entry, so five files give four
  // steps and the last is {5, 4}.
  EXPECT_EQ(owner.progress,
            (std::vector<std::pair<int, int>>{{5, 1}, {5, 2}, {5, 3}, {5, 4}}));
  // The order is that of completion, not of the request list.
  EXPECT_EQ(owner.accepted, (std::vector<std::string>{"d/f1", "d/f2", "d/f3", "d/f4"}));

  // Late reports of finished transfers change nothing.
  FakeNetworkHelper::downloadSuccess(ids[4]);
  EXPECT_EQ(owner.reports.size(), 1u);
}

TEST_F(MultiDownloaderTest, AllAcceptedSucceedsOnce) {
  makeBatchOf(4);
  downloader->start();
  for (int step = 0; step < 4; ++step) {
    // Read again in each step, because the fourth id exists only after the first transfer has
    // ended.
    std::vector<int> ids = java.downloadIds();
    FakeNetworkHelper::downloadSuccess(ids[static_cast<size_t>(step)]);
  }
  EXPECT_EQ(owner.progress, (std::vector<std::pair<int, int>>{{4, 1}, {4, 2}, {4, 3}, {4, 4}}));
  EXPECT_EQ(owner.reports, std::vector<std::string>{"success"});
  EXPECT_EQ(downloader->getHandlerState(), KWMultiDownloader::kStateSucceeded);
  EXPECT_EQ(owner.tags, (std::vector<int>{0, 1, 2, 3}));
  // Each accepted download was cancelled at the Java side and left the request table.
  EXPECT_EQ(java.calls("invalidateDownloaderWithTag").size(), 4u);
  for (int id : java.downloadIds()) EXPECT_EQ(KWNetworkHandler::getNetworkHandlerFromMap(id), nullptr);
}

TEST_F(MultiDownloaderTest, SamePathTwiceIsOneTransfer) {
  makeBatch({"same", "same"});
  downloader->start();
  ASSERT_EQ(java.downloadIds().size(), 1u);
  FakeNetworkHelper::downloadSuccess(java.downloadIds()[0]);
  // The total is 1, so the duplicate is dropped from the batch's count as well as from the
  // transfers.
  EXPECT_EQ(owner.progress, (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_EQ(owner.reports, std::vector<std::string>{"success"});
}

TEST_F(MultiDownloaderTest, FailuresAndTheirCodes) {
  struct Case {
    const char* what;
    std::vector<int> codes;  // per download, 0 = success
    std::string report;
    int lastFailed;
  };
  // Code 1 counts as a failure but is not kept as the last failed code: {0, 1, 0} leaves 0, and
  // {4, 1} leaves 4. Other codes replace the one before, so 3 then 6 leaves 6.
  const Case cases[] = {
      {"two of five fail with 3 then 6", {0, 3, 0, 6, 0}, "failure 2", 6},
      {"a failure reported with code 1", {0, 1, 0}, "failure 1", 0},
      {"code 1 after a real code keeps it", {4, 1}, "failure 2", 4},
      {"all fail with 10", {10, 10}, "failure 2", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    java.clearCalls();
    // The owner is reset in place and keeps its address; the previous case's downloader has
    // already been released by then.
    owner = BatchOwner();
    makeBatchOf(static_cast<int>(c.codes.size()));
    downloader->start();
    for (size_t i = 0; i < c.codes.size(); ++i) {
      // With five files the fourth id appears only once an earlier transfer has ended, so the id
      // is looked up just before use. If it were absent, at() would throw.
      int id = java.downloadIds().at(i);
      if (c.codes[i] == 0) {
        FakeNetworkHelper::downloadSuccess(id);
      } else {
        FakeNetworkHelper::downloadFailure(id, c.codes[i]);
      }
    }
    EXPECT_EQ(owner.reports, std::vector<std::string>{c.report});
    EXPECT_EQ(downloader->getLastFailedStatusCode(), c.lastFailed);
    EXPECT_EQ(downloader->getHandlerState(), KWMultiDownloader::kStateFailed);
    downloader->invalidate();
    downloader->release();
    // Cleared so that TearDown does not release it a second time.
    downloader = nullptr;
  }
}

TEST_F(MultiDownloaderTest, RefusedFileCountsAsFailureSeven) {
  makeBatchOf(2);
  owner.refuse.insert("d/f1");
  downloader->start();
  FakeNetworkHelper::downloadSuccess(java.downloadIds()[0]);
  FakeNetworkHelper::downloadSuccess(java.downloadIds()[1]);
  // Both transfers succeeded, yet the refused file is counted as failed and leaves code 7.
  EXPECT_EQ(owner.reports, std::vector<std::string>{"failure 1"});
  EXPECT_EQ(downloader->getLastFailedStatusCode(), 7);
}

TEST_F(MultiDownloaderTest, RefusedBatchReportsSeven) {
  makeBatchOf(2);
  owner.acceptBatch = false;
  downloader->start();
  FakeNetworkHelper::downloadSuccess(java.downloadIds()[0]);
  FakeNetworkHelper::downloadSuccess(java.downloadIds()[1]);
  // The number is a status code here, not a count: no single file failed, but the owner turned
  // down the finished batch.
  EXPECT_EQ(owner.reports, std::vector<std::string>{"failure 7"});
  EXPECT_EQ(downloader->getHandlerState(), KWMultiDownloader::kStateFailed);
}

TEST_F(MultiDownloaderTest, StartWhileRunningChangesNothing) {
  makeBatchOf(4);
  downloader->start();
  downloader->start();
  // Four files leave one waiting, so a second start that launched anything would show up as a
  // fourth call.
  EXPECT_EQ(java.downloadIds().size(), 3u);
}

TEST_F(MultiDownloaderTest, MissingJavaMethodFailsEveryDownload) {
  java.removeMethod("download", FakeNetworkHelper::kDownloadSig);
  makeBatchOf(4);
  downloader->start();
  // The failures are not delivered from inside start(). They wait in the engine thread queue, so
  // the owner hears nothing until it is drained.
  EXPECT_TRUE(owner.reports.empty());
  // Each frame delivers the failures of the transfers started the frame before.
  for (int frame = 0; frame < 4 && owner.reports.empty(); ++frame) engine::drainEngineThreadQueue();
  EXPECT_EQ(owner.reports, std::vector<std::string>{"failure 4"});
  EXPECT_EQ(downloader->getLastFailedStatusCode(), 8);
}

TEST_F(MultiDownloaderTest, RestartSendsOnlyTheFailedWithTheirIds) {
  makeBatchOf(5);
  downloader->start();
  std::vector<int> ids = java.downloadIds();
  FakeNetworkHelper::downloadFailure(ids[0], 3);
  FakeNetworkHelper::downloadSuccess(ids[1]);
  FakeNetworkHelper::downloadSuccess(ids[2]);
  ids = java.downloadIds();
  FakeNetworkHelper::downloadFailure(ids[3], 6);
  FakeNetworkHelper::downloadSuccess(ids[4]);
  ASSERT_EQ(owner.reports, std::vector<std::string>{"failure 2"});

  // Only the calls, progress and tags of the second run are to be seen below. The reports are
  // kept, so the first run's "failure 2" still leads that list.
  java.clearCalls();
  owner.progress.clear();
  owner.tags.clear();
  downloader->start();
  // Only f0 and f3 are sent again, and under their former ids, so the ids read in the first run
  // still serve to finish them.
  EXPECT_EQ(java.downloadIds(), (std::vector<int>{ids[0], ids[3]}));
  // Starting again clears the 6 left by the first run.
  EXPECT_EQ(downloader->getLastFailedStatusCode(), 0);
  FakeNetworkHelper::downloadSuccess(ids[3]);
  FakeNetworkHelper::downloadSuccess(ids[0]);
  EXPECT_EQ(owner.tags, (std::vector<int>{3, 0}));
  // The total is the number of files sent again, 2, and not the 5 of the whole batch.
  EXPECT_EQ(owner.progress, (std::vector<std::pair<int, int>>{{2, 1}, {2, 2}}));
  EXPECT_EQ(owner.reports, (std::vector<std::string>{"failure 2", "success"}));
  EXPECT_EQ(downloader->getHandlerState(), KWMultiDownloader::kStateSucceeded);
}

// A transfer the Java side reports more than once counts once, and the batch reports once.
TEST_F(MultiDownloaderTest, RepeatedReportsOfOneTransferCountOnce) {
  makeBatchOf(3);
  downloader->start();
  std::vector<int> ids = java.downloadIds();
  FakeNetworkHelper::downloadFailure(ids[0], 3);
  FakeNetworkHelper::downloadFailure(ids[0], 3);  // while the others still run
  EXPECT_TRUE(owner.reports.empty());
  FakeNetworkHelper::downloadSuccess(ids[1]);
  // Had f0 counted twice, its two failures and this success would make three and end the batch
  // while f2 was still running.
  EXPECT_TRUE(owner.reports.empty());
  FakeNetworkHelper::downloadSuccess(ids[2]);
  EXPECT_EQ(owner.reports, std::vector<std::string>{"failure 1"});

  // After the batch ended: a failed transfer reporting again, now as a failure and a success.
  FakeNetworkHelper::downloadFailure(ids[0], 6);
  FakeNetworkHelper::downloadSuccess(ids[0]);
  EXPECT_EQ(owner.reports, std::vector<std::string>{"failure 1"});
  EXPECT_EQ(owner.accepted, (std::vector<std::string>{"d/f1", "d/f2"}));
  EXPECT_EQ(owner.progress, (std::vector<std::pair<int, int>>{{3, 1}, {3, 2}}));
  // The late failure with code 6 does not replace the 3 recorded while the batch ran.
  EXPECT_EQ(downloader->getLastFailedStatusCode(), 3);
  EXPECT_EQ(downloader->getHandlerState(), KWMultiDownloader::kStateFailed);
}

TEST_F(MultiDownloaderTest, InvalidateSilencesTheBatch) {
  makeBatchOf(5);
  downloader->start();
  std::vector<int> ids = java.downloadIds();
  downloader->invalidate();
  // Five calls for three running transfers: the two files still waiting are invalidated too.
  EXPECT_EQ(java.calls("invalidateDownloaderWithTag").size(), 5u);
  for (int id : ids) FakeNetworkHelper::downloadSuccess(id);
  // Successes that arrive after invalidation start none of the waiting files.
  EXPECT_EQ(java.downloadIds().size(), 3u);
  EXPECT_TRUE(owner.reports.empty());
  EXPECT_TRUE(owner.accepted.empty());
  // Invalidation is final: a later start sends nothing.
  downloader->start();
  EXPECT_EQ(java.downloadIds().size(), 3u);
}

// The owner releases the downloader from inside its report, which comes from inside a network
// handler's callback; both stay alive until the calls return (checked under the sanitizer).
TEST_F(MultiDownloaderTest, OwnerDropsTheDownloaderInsideTheReport) {
  for (bool succeed : {true, false}) {
    SCOPED_TRACE(succeed);
    java.clearCalls();
    owner = BatchOwner();
    makeBatchOf(1);
    // The hook invalidates before it releases, and clears the pointer so that TearDown leaves the
    // downloader alone. The owner is reset in each round, so the hook has to be set again.
    owner.onReport = [this] {
      downloader->invalidate();
      downloader->release();
      downloader = nullptr;
    };
    downloader->start();
    int id = java.downloadIds().at(0);
    if (succeed) {
      FakeNetworkHelper::downloadSuccess(id);
    } else {
      FakeNetworkHelper::downloadFailure(id, 3);
    }
    EXPECT_EQ(downloader, nullptr);
    EXPECT_EQ(owner.reports.size(), 1u);
    // The transfer has also left the request table, so a later report for this id would find no
    // handler.
    EXPECT_EQ(KWNetworkHandler::getNetworkHandlerFromMap(id), nullptr);
  }
}

TEST_F(MultiDownloaderTest, OwnerDropsTheDownloaderInsideProgress) {
  makeBatchOf(4);
  owner.onProgress = [this] {
    downloader->invalidate();
    downloader->release();
    downloader = nullptr;
  };
  downloader->start();
  std::vector<int> ids = java.downloadIds();
  FakeNetworkHelper::downloadSuccess(ids[0]);
  EXPECT_EQ(downloader, nullptr);
  // One of four files had just ended and the fourth was waiting. Dropping the downloader inside
  // the progress call must keep that file from being started.
  EXPECT_EQ(java.downloadIds().size(), 3u);  // nothing more was started
  for (int id : ids) EXPECT_EQ(KWNetworkHandler::getNetworkHandlerFromMap(id), nullptr);
  EXPECT_TRUE(owner.reports.empty());
}

TEST_F(MultiDownloaderTest, DroppedWithoutInvalidateLeavesNoHandlerBehind) {
  makeBatchOf(2);
  downloader->start();
  std::vector<int> ids = java.downloadIds();
  // Releasing alone has to take the running handlers out of the request table. The successes sent
  // below then find no handler, and the owner, which is still alive, hears nothing.
  downloader->release();
  downloader = nullptr;
  for (int id : ids) {
    EXPECT_EQ(KWNetworkHandler::getNetworkHandlerFromMap(id), nullptr);
    FakeNetworkHelper::downloadSuccess(id);
  }
  EXPECT_TRUE(owner.reports.empty());
}

}  // namespace
