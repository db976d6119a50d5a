// A fetched reply inside a download batch is taken only with the game server's response hash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/GameConfigFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/downloader/KWMultiDownloader.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWNetworkHandler.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWRequestDownloader.h"
#include "tests/support/ScriptedJavaFixture.h"
#include "platform/java/JavaSide.h"
#include "platform/java/UtilHelper.h"

namespace {

// The owner records what a batch tells it, and the fixture runs a batch of one download against
// the scripted Java side. A reply travels from answerFetch through the downloader, which checks
// the hash before it asks authSubDownload, and ends as one line in reports. The two tests differ
// only in the hash sent with the same body.
class BatchOwner : public KWMultiDownloaderDelegate {
 public:
  void responseSucess(KWMultiDownloader*) override { reports.push_back("success"); }
  void responseFailure(KWMultiDownloader* d, int count) override {
    reports.push_back("failure " + std::to_string(count) + " code " + std::to_string(d->getLastFailedStatusCode()));
  }
  void responseProgress(KWMultiDownloader*, int, int) override {}
  bool authSubDownload(KWMultiDownloader*, KWResponse*) override {
    // Counting the calls shows where a refused reply stops: the count stays 0 when the hash is
    // wrong, so this method's true cannot let such a reply in.
    ++authorised;
    return true;
  }
  bool authResponse(KWMultiDownloader*) override { return true; }

  std::vector<std::string> reports;
  int authorised = 0;
};

class SignedBatchReplyTest : public testsupport::ScriptedJavaFixture {
 protected:
  void SetUp() override {
    ScriptedJavaFixture::SetUp();
    // The hash is computed by the desktop Java side instead of being scripted, so the comparison
    // works on real digests.
    script().useDesktop(javaside::kUtilHelper, "calculateSHA256");
    std::string config = R"({"game_id": 7, "app_key": "ak", "game_code": "farm",
      "game_server_url": "https://game.test/", "social_server_url": "https://social.test/",
      "game_log_server_url": "https://log.test/", "in_app_log_server_url": "https://iap.test/"})";
    // The salt must be the one the first test hashes with, or its good reply would be refused.
    // withKey takes JSON text, hence the added quotes.
    installSharedGameConfig(withKey(config, "request_salt", (std::string("\"") + kTestRequestSalt + "\"").c_str()));
  }

  // Runs a batch of one download whose transfer the Java side reports as a fetched reply with
  // body and hash; returns the batch report.
  std::vector<std::string> runWithHash(const std::string& body, const std::string& hash) {
    KWArray* requests = new KWArray();
    KWRequestDownloader* request = KWRequestDownloader::getNewInstance("https://game.test/f", 0, nullptr, "d/", "f");
    requests->addValue(request);
    // The request stays in use through the array, and the array through the downloader, so the
    // local references are given up as soon as they are handed on.
    request->release();
    KWMultiDownloader* downloader = KWMultiDownloader::getNewInstance(&owner, requests);
    requests->release();
    downloader->start();
    // The id exists only once start() has asked Java for the download, and the answer must carry
    // it to reach this transfer.
    int id = script().last("download").args[3].asInt();
    script().answerFetch(id, body, hash);
    // The reports are complete only after the queued work has run, so this comes before they are
    // returned.
    drain();
    downloader->invalidate();
    downloader->release();
    return owner.reports;
  }

  BatchOwner owner;
};

TEST_F(SignedBatchReplyTest, ReplyWithTheServersHashIsTaken) {
  std::string body = R"({"status":true})";
  // The hashed text is the salt followed directly by the body, with no separator.
  auto reports = runWithHash(body, javaside::UtilHelper::sha256Hex(std::string(kTestRequestSalt) + body));
  EXPECT_EQ(owner.authorised, 1);
  EXPECT_EQ(reports, std::vector<std::string>{"success"});
}

TEST_F(SignedBatchReplyTest, ReplyWithAnotherHashIsRefused) {
  // This is a proper SHA-256 digest, only of another text, so the refusal comes from the
  // comparison and not from the form of the hash.
  auto reports = runWithHash(R"({"status":true})", javaside::UtilHelper::sha256Hex("forged"));
  EXPECT_EQ(owner.authorised, 0);
  EXPECT_EQ(reports, std::vector<std::string>{"failure 1 code 7"});
}

}  // namespace
