// Real transfers through the desktop network helper from a loopback HTTP server: a fetch with
// its response hash, a batch of downloads with one missing file, and a pack unpacked on arrival.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/downloader/KWMultiDownloader.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWNetworkHandler.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWRequestDownloader.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWRequestFetcher.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/zip/KWZipUtil.h"
#include "tests/support/ScriptedJavaFixture.h"
#include "tests/support/TempFolder.h"

namespace {

// Runs the network classes end to end over HTTP, with a server thread in the same process as the
// far side. Each test registers its routes, builds requests for the server's address, starts a
// handler or a batch, and then pumps runUntil, which waits for the workers and delivers their
// results to the delegate. The delegates only record what reached them, except that the batch
// owner also unpacks zip files. They live on the test's stack, so handlers and downloaders are
// invalidated and released before the test returns.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class LoopbackServer {
 public:
  LoopbackServer() {
    // The port is bound before the thread starts, so url() gives the right address as soon as the
    // constructor returns.
    m_port = m_server.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    // A stop before the loop runs is lost, and the loop would wait in accept for ever.
    while (!m_server.is_running()) std::this_thread::yield();
  }
  ~LoopbackServer() {
    // Stopping makes the listening call return. Without it the join below would wait for ever, and
    // a thread destroyed while still joinable ends the program.
    m_server.stop();
    m_thread.join();
  }
  httplib::Server& server() { return m_server; }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
  }

 private:
  httplib::Server m_server;
  int m_port = 0;
  std::thread m_thread;
};

class DesktopDownloadTest : public testsupport::DesktopJavaFixture {
 protected:
  // Lets the helper's workers finish and delivers their results, until done() or no work is left.
  void runUntil(const std::function<bool()>& done) {
    // The round limit keeps a transfer that never finishes from hanging the test. A round that
    // delivers nothing also ends the loop, and the test's own expectations then show what is
    // absent.
    for (int round = 0; round < 50 && !done(); ++round) {
      javaside::JavaSide::instance().waitForWorkers();
      if (drain() == 0 && !done()) break;
    }
  }
};

class FetchRecorder : public KWNetworkHandlerDelegate {
 public:
  void webResponseSucess(KWResponse* response) override {
    body = response->getNetworkHandler()->getResponseData();
    finished = true;
  }
  void webResponseFailure(KWResponse*, kKWResponseStatusCode c) override {
    code = c;
    finished = true;
  }
  bool webAuthResponse(KWResponse*) override { return false; }
  // Returning true accepts the response, so the fetch goes on to the success callback; the hash is
  // kept for the test to compare.
  bool webAuthResponse(KWResponse*, const std::string& serverHash) override {
    hash = serverHash;
    return true;
  }
  bool finished = false;
  int code = 0;
  std::string body;
  std::string hash;
};

TEST_F(DesktopDownloadTest, FetchReachesTheDelegateWithTheServerHash) {
  LoopbackServer loopback;
  loopback.server().Post("/server/config", [](const httplib::Request& req, httplib::Response& res) {
    res.set_header("X-ZAR-RESPONSE-HASH", "abc");
    // The server sends back both the request body and the X-Test header, so one comparison of the
    // response proves that both arrived: {"a":1} and v=1 come back as {"echo":{"a":1},"h":"v=1"}.
    res.set_content("{\"echo\":" + req.body + ",\"h\":\"" + req.get_header_value("X-Test") + "\"}",
                    "application/json");
  });
  KWRequestFetcher* request =
      KWRequestFetcher::getNewInstance(loopback.url("/server/config"), 0, std::string("{\"a\":1}"));
  KWMap* headers = new KWMap();
  KWString* value = new KWString("v=1");
  headers->setKeyValue("X-Test", value);
  // The test gives up its own reference once the map has the value; the map and the request below
  // are handed over in the same way.
  value->release();
  request->setCustomHeaders(headers);
  headers->release();
  FetchRecorder recorder;
  KWNetworkHandler* handler = KWNetworkHandler::getNewInstance(&recorder, request);
  request->release();
  handler->start();
  runUntil([&] { return recorder.finished; });

  // The code is set only by the failure callback, so 0 here means that callback never ran with an
  // error.
  EXPECT_EQ(recorder.code, 0);
  EXPECT_EQ(recorder.body, "{\"echo\":{\"a\":1},\"h\":\"v=1\"}");
  EXPECT_EQ(recorder.hash, "abc");
  handler->invalidate();
  handler->release();
}

class PackOwner : public KWMultiDownloaderDelegate {
 public:
  void responseSucess(KWMultiDownloader*) override { reports.push_back("success"); }
  void responseFailure(KWMultiDownloader*, int count) override {
    reports.push_back("failure " + std::to_string(count));
  }
  void responseProgress(KWMultiDownloader*, int, int succeeded) override { done = succeeded; }
  bool authSubDownload(KWMultiDownloader*, KWResponse* response) override {
    auto* request = static_cast<KWRequestDownloader*>(response->getRequest());
    std::string path = response->getNetworkHandler()->getResponseData();
    // The length is tested first because size() - 4 would wrap round for a shorter path and make
    // compare throw. Files other than zips are accepted as they are.
    if (path.size() < 4 || path.compare(path.size() - 4, 4, ".zip") != 0) return true;
    // The result of unpacking decides whether the download is accepted, so a broken pack counts
    // against the batch even though its transfer succeeded.
    return KWZipUtil::unzipFileAtPath(path, request->getDirectoryPath() + "unpacked/", true);
  }
  bool authResponse(KWMultiDownloader*) override { return true; }

  std::vector<std::string> reports;
  int done = 0;
};

TEST_F(DesktopDownloadTest, BatchOfFilesFromLoopback) {
  testsupport::TempFolder temp;
  // A pack made by the zip tool, served as bytes.
  std::string src = temp.path() + "src/";
  // Zipping from inside src keeps the entry names relative, so the file is stored as x/y.txt and
  // later appears under unpacked/x/.
  std::string cmd = "mkdir -p '" + src + "x' && printf inner > '" + src + "x/y.txt' && cd '" + src +
                    "' && zip -qr ../pack.zip . > /dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::string pack = readFile(temp.path() + "pack.zip");

  LoopbackServer loopback;
  // The pattern serves f0, f1 and f3. No route matches missing.txt, so the server answers it with
  // 404.
  loopback.server().Get(R"(/files/(f\d)\.txt)", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content("content of " + req.matches[1].str(), "text/plain");
  });
  // The handler refers to pack without copying it. That holds because pack is declared before the
  // server, whose destructor joins the thread first.
  loopback.server().Get("/files/pack.zip", [&pack](const httplib::Request&, httplib::Response& res) {
    res.set_content(pack, "application/zip");
  });

  KWArray* requests = new KWArray();
  std::vector<std::string> names = {"f0.txt", "f1.txt", "missing.txt", "f3.txt", "pack.zip"};
  std::string folder = temp.path() + "cache/";
  for (size_t i = 0; i < names.size(); ++i) {
    KWRequestDownloader* r = KWRequestDownloader::getNewInstance(
        loopback.url("/files/" + names[i]), static_cast<int>(i), nullptr, folder, names[i]);
    requests->addValue(r);
    r->release();
  }
  PackOwner owner;
  KWMultiDownloader* downloader = KWMultiDownloader::getNewInstance(&owner, requests);
  requests->release();
  downloader->start();
  runUntil([&] { return !owner.reports.empty(); });

  // Five requests give four accepted files and one failure. The report carries the number of
  // failures, and it comes once, after the other files are done.
  EXPECT_EQ(owner.reports, std::vector<std::string>{"failure 1"});
  EXPECT_EQ(downloader->getLastFailedStatusCode(), 2);  // the HTTP error of the missing file
  EXPECT_EQ(owner.done, 4);
  EXPECT_EQ(readFile(folder + "f0.txt"), "content of f0");
  EXPECT_EQ(readFile(folder + "f3.txt"), "content of f3");
  EXPECT_EQ(readFile(folder + "unpacked/x/y.txt"), "inner");
  downloader->invalidate();
  downloader->release();
}

}  // namespace
