// The desktop network helper against a loopback HTTP server: fetches with parameters, headers and
// the response hash, failures, and downloads written to a folder with progress.
#include "tests/support/JavaCalls.h"
#include "ProbeNatives.h"
#include "tests/support/ScriptedJavaFixture.h"
#include "tests/support/TempFolder.h"

#include "platform/java/NativeMethods.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <utility>

namespace {

using javaside::kNetworkHelper;
using testsupport::callStatic;

// Requests go from callStatic into the network helper, whose workers talk to a real httplib server
// on a port picked at run time. The workers queue their results for the engine thread, and
// finish() waits for them, runs the queue and returns what the probe natives recorded. Results of
// parallel requests may arrive in any order, so tests with several requests match them by id. The
// /held route blocks until release() is called, which lets a test act while an exchange is surely
// unfinished.
const char* const kFetchSig = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;IIIIZ)V";
// The arguments begin with URL, target folder, file name and request id. The folder and the name
// are separate, so the helper can judge the name against the folder.
const char* const kDownloadSig =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;ILjava/lang/String;Ljava/lang/String;III)V";

class DesktopNetworkTest : public testsupport::DesktopJavaFixture {
 protected:
  void SetUp() override {
    DesktopJavaFixture::SetUp();
    // The probe's records are global to the process, so leftovers of an earlier test must go
    // before this one counts its own.
    probe::clear();
    javaside::redirectNatives(kNetworkHelper, probe::kClass);
    // The reply spells out what the server received, so the test checks the request as sent. A
    // missing parameter or header shows up as an empty string.
    server_.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
      std::string text = "q=" + req.get_param_value("q") + ";token=" + req.get_header_value("X-Token") +
                         ";key=" + req.get_header_value("X-ZAR-USER-KEY");
      res.set_header("X-ZAR-RESPONSE-HASH", "abc123");
      res.set_content(text, "text/plain");
    });
    server_.Post("/post", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("got " + req.body + " as " + req.get_header_value("Content-Type"), "text/plain");
    });
    server_.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
    server_.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("no", "text/plain");
    });
    server_.Get("/file", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(200000, 'z'), "application/zip");
    });
    server_.Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("token=" + req.get_header_value("X-Token") + ";evil=" + req.get_header_value("X-Evil") +
                          ";key=" + req.get_header_value("X-ZAR-USER-KEY"),
                      "text/plain");
    });
    // The hash header sits on the redirect reply alone, and /plain sends none. A hash reported for
    // this fetch could only have leaked from the first hop.
    server_.Get("/hop", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("X-ZAR-RESPONSE-HASH", "from-the-redirect");
      res.set_redirect("/plain");
    });
    server_.Get("/plain", [](const httplib::Request&, httplib::Response& res) { res.set_content("end", "text/plain"); });
    server_.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    server_.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock<std::mutex> lock(heldMutex_);
      // The predicate covers a release that comes before the wait as well as spurious wake-ups.
      // Once released_ is set, later requests pass straight through.
      heldCv_.wait(lock, [this] { return released_; });
      res.set_content("late", "text/plain");
    });
    // Binding happens before the thread starts, so port_ is known by the time url() needs it. A
    // failed bind gives a negative port, and the assertion then stops the setup before any thread
    // exists.
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // The socket listens from the bind on, so requests queue until the loop accepts them. A stop
    // before the loop runs is lost (the loop would then wait in accept for ever), so the loop must
    // be running before the test can end.
    while (!server_.is_running()) std::this_thread::yield();
  }
  void TearDown() override {
    // The order matters. A handler still waiting in /held would keep the server from shutting
    // down, and the join would then hang, so handlers are freed first, the loop is stopped next
    // and its thread joined last.
    release();
    server_.stop();
    thread_.join();
    DesktopJavaFixture::TearDown();
  }

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // An absent params or headers string is passed as jni::Null, which reaches the helper as a Java
  // null. The id comes back with the result and ties it to this call.
  void fetch(const std::string& path, jni::Value params, jni::Value headers, int32_t id, int32_t method,
             bool hasBody) {
    callStatic(kNetworkHelper, "fetch", kFetchSig,
               {url(path), params, headers, id, method, int32_t(5), int32_t(10), hasBody});
  }

  // Waits for the worker threads, then runs what they queued for the engine thread.
  std::vector<probe::Delivery> finish() {
    // Waiting must come before draining. A worker that finished after the drain would leave its
    // result in the queue, and the test would see too few deliveries.
    javaside::JavaSide::instance().waitForWorkers();
    drain();
    return probe::deliveries();
  }

  void release() {
    // Setting the flag under the waiters' mutex means that no handler can test it, miss the
    // notification and then sleep. Calling this twice does no harm, and teardown does so after
    // tests that released already.
    std::lock_guard<std::mutex> lock(heldMutex_);
    released_ = true;
    heldCv_.notify_all();
  }

  httplib::Server server_;
  std::mutex heldMutex_;
  std::condition_variable heldCv_;
  bool released_ = false;
  // Has to be joined before the fixture is destroyed, because destroying a joinable std::thread
  // ends the process.
  std::thread thread_;
  int port_ = 0;
};

TEST_F(DesktopNetworkTest, GetSendsParametersAndHeadersAndPassesTheResponseHash) {
  // Headers are pairs split at "&", and each pair is split at its first "=" only: "X-Token=t=1"
  // gives the name X-Token and the value "t=1". With no body, "q=7" travels in the query of the
  // URL.
  fetch("/echo", "q=7", "X-Token=t=1&X-ZAR-USER-KEY=u9", 11, 1, false);
  const auto got = finish();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].method, "onNativeFetchSuccess");
  EXPECT_EQ(got[0].id, 11);
  EXPECT_EQ(got[0].data, "q=7;token=t=1;key=u9");
  EXPECT_EQ(got[0].hash, std::optional<std::string>("abc123"));
}

TEST_F(DesktopNetworkTest, PostSendsTheBody) {
  // With the last argument true, the parameter string is sent unchanged as the body and labelled
  // as JSON.
  fetch("/post", "{\"a\":1}", jni::Null{}, 12, 2, true);
  const auto got = finish();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].data, "got {\"a\":1} as application/json");
  EXPECT_EQ(got[0].hash, std::optional<std::string>()) << "no hash header, null hash";
}

TEST_F(DesktopNetworkTest, FailuresCarryTheirCodes) {
  struct Case {
    std::string target;
    int32_t code;
  };
  // The codes separate the kinds of failure: 2 for an error status from the server, 9 for a good
  // status with an empty body, 3 for a refused connection and 5 for a URL that cannot be used.
  const Case cases[] = {
      {url("/broken"), 2},
      {url("/empty"), 9},
      {"http://127.0.0.1:1/", 3},  // nothing listens on port 1: refused
      {"notascheme://x", 5},
  };
  // Ids start at 100 so that a result finds its case whatever the order of arrival: id 102 belongs
  // to cases[2], the refused connection.
  int32_t id = 100;
  for (const auto& c : cases) {
    callStatic(kNetworkHelper, "fetch", kFetchSig,
               {c.target, jni::Null{}, jni::Null{}, id++, int32_t(1), int32_t(5), int32_t(5), true});
  }
  const auto got = finish();
  ASSERT_EQ(got.size(), 4u);
  for (const auto& d : got) {
    SCOPED_TRACE(d.id);
    EXPECT_EQ(d.method, "onNativeFetchFailure");
    EXPECT_EQ(d.code, cases[d.id - 100].code);
  }
}

TEST_F(DesktopNetworkTest, HeaderValuesCannotAddHeaderLines) {
  // Split at "&", this gives two pairs, and the first holds the line break. An empty token in the
  // reply shows that the whole pair was left out; cutting it at the break would have sent "a".
  fetch("/headers", jni::Null{}, "X-Token=a\r\nX-Evil: 1&X-ZAR-USER-KEY=u9", 13, 1, false);
  const auto got = finish();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].data, "token=;evil=;key=u9") << "the pair holding a line break is dropped, the others sent";
}

TEST_F(DesktopNetworkTest, RedirectsAreFollowedWithinLimits) {
  fetch("/hop", jni::Null{}, jni::Null{}, 14, 1, true);
  fetch("/loop", jni::Null{}, jni::Null{}, 15, 1, true);
  const auto got = finish();
  ASSERT_EQ(got.size(), 2u);
  for (const auto& d : got) {
    if (d.id == 14) {
      EXPECT_EQ(d.method, "onNativeFetchSuccess");
      EXPECT_EQ(d.data, "end");
      EXPECT_EQ(d.hash, std::optional<std::string>()) << "a hash sent with the redirect is not the reply's";
    } else {
      EXPECT_EQ(d.method, "onNativeFetchFailure");
      EXPECT_EQ(d.code, 2) << "an endless redirect ends as a server error, not a time-out";
    }
  }
}

TEST_F(DesktopNetworkTest, OnlyHttpUrlsAreFetched) {
  testsupport::TempFolder folder;
  // The file must really exist, so that the failures below are due to the scheme and not to a
  // missing file.
  std::ofstream(folder.path() + "local.txt") << "local secret";
  callStatic(kNetworkHelper, "fetch", kFetchSig,
             {"file://" + folder.path() + "local.txt", jni::Null{}, jni::Null{}, int32_t(16), int32_t(1), int32_t(5),
              int32_t(5), true});
  callStatic(kNetworkHelper, "download", kDownloadSig,
             {"file://" + folder.path() + "local.txt", folder.path(), "copy.txt", int32_t(17), jni::Null{},
              jni::Null{}, int32_t(1), int32_t(5), int32_t(5)});
  auto got = finish();
  ASSERT_EQ(got.size(), 2u);
  // The two run on workers of their own, so either may report first.
  if (got[0].id != 16) std::swap(got[0], got[1]);
  EXPECT_EQ(got[0].method, "onNativeFetchFailure");
  EXPECT_EQ(got[0].code, 5);
  EXPECT_EQ(got[1].method, "onNativeDownloadFailure");
  EXPECT_EQ(got[1].code, 5);
  EXPECT_FALSE(std::ifstream(folder.path() + "copy.txt").good());
}

TEST_F(DesktopNetworkTest, InvalidatedFetchReportsNothing) {
  // Both requests are parked at the server, so neither can finish before 31 is invalidated. With
  // an ordinary route, 31 might already have reported.
  fetch("/held", jni::Null{}, jni::Null{}, 31, 1, true);
  fetch("/held", jni::Null{}, jni::Null{}, 32, 1, true);
  callStatic(kNetworkHelper, "invalidateFetcherWithTag", "(I)V", {int32_t(31)});
  release();
  const auto got = finish();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].id, 32);
  EXPECT_EQ(got[0].data, "late");
}

// A process that ends while an exchange runs stops and joins its worker on the way out.
TEST_F(DesktopNetworkTest, ExitWhileAFetchRunsIsClean) {
  // The fixture already runs a server thread, and a plain fork would carry over only the calling
  // thread. This style starts the test program anew for the child, which then runs its own setup
  // and server.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // /held is not released in the child, so its worker has no reply when std::exit runs. Exit runs
  // static destructors but does not destroy the fixture, so the worker has to be stopped from
  // there; a hang, or a crash on a thread still joinable, would not give exit code 0.
  EXPECT_EXIT(
      {
        fetch("/held", jni::Null{}, jni::Null{}, 51, 1, true);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(DesktopNetworkTest, DownloadWritesTheFileAndReportsProgress) {
  testsupport::TempFolder folder;
  // Nothing creates this subfolder beforehand, so the download has to make it.
  const std::string dir = folder.path() + "stores/";
  callStatic(kNetworkHelper, "download", kDownloadSig,
             {url("/file"), dir, "1_3_0.zip", int32_t(21), jni::Null{}, jni::Null{}, int32_t(1), int32_t(5),
              int32_t(10)});
  const auto got = finish();
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back().method, "onNativeDownloadSuccess");
  EXPECT_EQ(got.back().id, 21);
  bool sawFull = false;
  // The last delivery is the success, so all before it must be progress. Writing i + 1 < size
  // avoids subtracting from an unsigned size.
  for (size_t i = 0; i + 1 < got.size(); ++i) {
    EXPECT_EQ(got[i].method, "onNativeDownloadProgress");
    // The body has 200000 bytes, which gives a total of 200.
    EXPECT_EQ(got[i].b, 200);  // thousands of bytes
    sawFull = sawFull || got[i].n == 100;
  }
  EXPECT_TRUE(sawFull);
  std::ifstream in(dir + "1_3_0.zip", std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), std::string(200000, 'z'));
  // The ".part" name is gone once the download is complete, leaving only the finished file.
  EXPECT_FALSE(std::ifstream(dir + "1_3_0.zip.part").good());
}

TEST_F(DesktopNetworkTest, FailedDownloadLeavesNoFile) {
  testsupport::TempFolder folder;
  callStatic(kNetworkHelper, "download", kDownloadSig,
             {url("/broken"), folder.path(), "x.zip", int32_t(22), jni::Null{}, jni::Null{}, int32_t(1), int32_t(5),
              int32_t(10)});
  const auto got = finish();
  // Exactly one delivery means that the error page's body was not reported as download progress.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].method, "onNativeDownloadFailure");
  EXPECT_EQ(got[0].code, 2);
  EXPECT_FALSE(std::ifstream(folder.path() + "x.zip").good());
  EXPECT_FALSE(std::ifstream(folder.path() + "x.zip.part").good());
}

TEST_F(DesktopNetworkTest, DownloadFileNameStaysInsideItsFolder) {
  testsupport::TempFolder folder;
  const std::string dir = folder.path() + "stores/";
  // From stores/, the first two names both resolve to escaped.zip in the parent folder: "a/../../"
  // goes down one level and up two. The third names the parent folder itself.
  const char* const names[] = {"../escaped.zip", "a/../../escaped.zip", ".."};
  int32_t id = 40;
  for (const char* name : names) {
    callStatic(kNetworkHelper, "download", kDownloadSig,
               {url("/file"), dir, name, id++, jni::Null{}, jni::Null{}, int32_t(1), int32_t(5), int32_t(10)});
  }
  // After the loop id is 43, one past the three refused names, and it marks the download that
  // should succeed.
  callStatic(kNetworkHelper, "download", kDownloadSig,
             {url("/file"), dir, "packs/1/1_2.zip", id, jni::Null{}, jni::Null{}, int32_t(1), int32_t(5),
              int32_t(10)});
  const auto got = finish();
  int failures = 0;
  bool nestedDone = false;
  // The nested download also reports progress, so the number of deliveries is not fixed. Counting
  // failures and looking for one success by id works in any order.
  for (const auto& d : got) {
    if (d.method == "onNativeDownloadFailure") {
      EXPECT_EQ(d.code, 5);
      ++failures;
    }
    nestedDone = nestedDone || (d.method == "onNativeDownloadSuccess" && d.id == id);
  }
  EXPECT_EQ(failures, 3);
  EXPECT_TRUE(nestedDone) << "a name with subfolders inside the folder is fine";
  EXPECT_FALSE(std::ifstream(folder.path() + "escaped.zip").good());
  EXPECT_TRUE(std::ifstream(dir + "packs/1/1_2.zip").good());
}

}  // namespace
