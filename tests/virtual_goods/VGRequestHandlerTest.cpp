// Signed game-server requests against the scripted Java side: the header set by loader state,
// the checksum over its exact fields, the response hash, the envelope codes and the life cycle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/GameConfigFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "services/social/SLCUser.h"
#include "tests/support/ScriptedJavaFixture.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/VGLoadUtil.h"
#include "virtual_goods/network/VGRequestHandler.h"
#include "virtual_goods/network/VGRequestHandlerDelegate.h"
#include "virtual_goods/network/VGResponse.h"
#include "platform/java/UtilHelper.h"
#include "platform/os/os.h"

namespace {

// Tests work out the expected timestamp themselves and compare it with the one sent. With a
// running clock, the two readings could fall on different sides of a tick.
const int64_t kNowMillis = 1700000000000;

// The build configuration of these tests, with the test salt.
std::string requestConfig(const char* salt = kTestRequestSalt) {
  std::string text = R"({"game_id": 7, "app_key": "ak", "game_code": "farm",
    "game_server_url": "https://game.test/", "social_server_url": "https://social.test/",
    "game_log_server_url": "https://log.test/", "in_app_log_server_url": "https://iap.test/"})";
  // withKey takes raw JSON, so the quotes are added here. A salt containing a quote or a backslash
  // would break the document.
  return withKey(text, "request_salt", (std::string("\"") + salt + "\"").c_str());
}

struct Outcome {
  std::string kind;  // "success" or "failed"
  // Stays 0 for a success, because that callback passes no code.
  unsigned int code = 0;
};

// Records the callbacks in the order they arrive, so a test can check that exactly one came, or
// none. It can also drop a reference to the handler from inside the callback, to check that the
// handler survives its own release until it is done.
class RecordingDelegate : public VGRequestHandlerDelegate {
 public:
  void vgRequestSucess(VGRequestHandler* handler) override {
    // Recorded before onResult(), which may release the handler, so the outcome is kept whatever
    // happens to it.
    outcomes.push_back({"success", 0});
    onResult(handler);
  }
  void vgRequestFailed(VGRequestHandler* handler, unsigned int code) override {
    outcomes.push_back({"failed", code});
    onResult(handler);
  }
  std::vector<Outcome> outcomes;
  // A handler whose reference this delegate drops at the first result, or null to leave the
  // handler to its owner.
  VGRequestHandler* releaseOnResult = nullptr;

 private:
  void onResult(VGRequestHandler*) {
    if (releaseOnResult) releaseOnResult->release();
    // Cleared after the release so that a second callback cannot release again. The test also
    // reads the null as a sign that the release took place.
    releaseOnResult = nullptr;
  }
};

class RequestTest : public testsupport::ScriptedJavaFixture {
 protected:
  // Sets up what goes into a signature: clock, app version 1.5, platform 1, salt, user key and
  // user type. SHA-256 runs for real, so digests can be compared with those from sha(). The loader
  // starts in the Connect state, where requests are signed; tests of unsigned requests lower the
  // state themselves.
  void SetUp() override {
    ScriptedJavaFixture::SetUp();
    os::testing::useManualClock(kNowMillis);
    script().setReturn(javaside::kUtilHelper, "getAppVersion", 1.5f);
    script().setReturn(javaside::kUtilHelper, "getDevicePlatform", int32_t{1});
    script().useDesktop(javaside::kUtilHelper, "calculateSHA256");
    installSharedGameConfig(requestConfig());
    user_.setUserKey("user-key-1");
    user_.setUserType(2);
    loader()->setSocialUser(&user_);
    loader()->setLoaderState(kVGGameLoaderState_Connect);
  }
  // The loader is shared and outlives the test, while user_ is destroyed with the fixture, so the
  // pointer has to be taken back. Resetting the state keeps the next test from inheriting this
  // one's.
  void TearDown() override {
    loader()->setSocialUser(nullptr);
    loader()->setLoaderState(kVGGameLoaderState_None);
    ScriptedJavaFixture::TearDown();
  }
  static VGGameLoader* loader() { return VGGameLoader::sharedInstance(); }
  static std::string sha(const std::string& text) { return javaside::UtilHelper::sha256Hex(text); }

  // The checksum the server computes over the fields it receives.
  std::string expectedChecksum(const std::string& timestamp, const std::string& body,
                               const std::string& userKey = "user-key-1", const std::string& userType = "2") {
    // The fields are joined without separators, in the order salt, game code, timestamp, version,
    // user key, user type, platform, body. With the defaults and the body {"a":1} the text ends in
    // user-key-121{"a":1}. Language code and game id are sent as headers but are not part of the
    // checksum.
    return sha(std::string(kTestRequestSalt) + "farm" + timestamp + "1.5" + userKey + userType + "1" + body);
  }

  static std::string header(KWMap* headers, const char* name) {
    KWObject* value = headers->getValueForKey(name);
    // A missing header gives "(absent)" and not an empty string, so the tests can tell it apart
    // from a header sent with an empty value.
    return value ? value->toStr() : "(absent)";
  }

  // The fetch the handler handed to the Java side.
  javaside::JavaCall lastFetch() { return script().last("fetch"); }
  // The id that ties an answer or a failure to its fetch. Argument 0 of the same call is the URL,
  // 1 the body, 2 the headers as text and 4 the method.
  int32_t lastFetchId() { return lastFetch().args[3].asInt(); }

  // Answers the latest fetch, so a handler must have been started first. A null hash means the
  // correct one, computed over the salt followed by the body; a pointer lets a test pass an empty
  // hash as a case of its own.
  void answer(const std::string& body, const std::string* hash = nullptr) {
    std::string h = hash ? *hash : sha(std::string(kTestRequestSalt) + body);
    script().answerFetch(lastFetchId(), body, h);
    drain();
  }

  SLCUser user_;
};

// ---- headers ----

TEST_F(RequestTest, HeadersCarryTimestampAndChecksumOnlyAboveState2) {
  // Runs through states 0 to 6 to pin the border: up to 2 a request goes out unsigned, from 3 on
  // it carries timestamp and checksum. The seven other headers are the same in every state.
  for (int state = 0; state <= 6; ++state) {
    SCOPED_TRACE(state);
    loader()->setLoaderState(static_cast<kVGGameLoaderState>(state));
    std::string timestamp = std::to_string(loader()->getServerTime());
    KWRef<KWMap> headers = KWRef<KWMap>::adopt(VGLoadUtil::getHeaderParamsN("{\"a\":1}"));
    EXPECT_EQ(header(headers.get(), "X-ZAR-GAME-CODE"), "farm");
    EXPECT_EQ(header(headers.get(), "X-ZAR-GAME-VERSION"), "1.5");
    EXPECT_EQ(header(headers.get(), "X-ZAR-USER-KEY"), "user-key-1");
    EXPECT_EQ(header(headers.get(), "X-ZAR-USER-TYPE"), "2");
    EXPECT_EQ(header(headers.get(), "X-ZAR-LANG-CODE"), "0");
    EXPECT_EQ(header(headers.get(), "X-ZAR-DEVICE-PLATFORM"), "1");
    EXPECT_EQ(header(headers.get(), "X-ZAR-GAME-ID"), "7");
    if (state <= 2) {
      EXPECT_EQ(headers->count(), 7);
      EXPECT_EQ(header(headers.get(), "X-ZAR-TIMESTAMP"), "(absent)");
      EXPECT_EQ(header(headers.get(), "X-ZAR-CHECKSUM"), "(absent)");
    } else {
      // The seven common headers plus timestamp and checksum. The exact count also catches a
      // header that was added without a check here.
      EXPECT_EQ(headers->count(), 9);
      EXPECT_EQ(header(headers.get(), "X-ZAR-TIMESTAMP"), timestamp);
      EXPECT_EQ(header(headers.get(), "X-ZAR-CHECKSUM"), expectedChecksum(timestamp, "{\"a\":1}"));
    }
  }
}

TEST_F(RequestTest, HeadersWithoutSocialUserLackUserKeyAndType) {
  loader()->setSocialUser(nullptr);
  loader()->setLoaderState(kVGGameLoaderState_GetConfig);
  KWRef<KWMap> headers = KWRef<KWMap>::adopt(VGLoadUtil::getHeaderParamsN(""));
  EXPECT_EQ(header(headers.get(), "X-ZAR-USER-KEY"), "(absent)");
  EXPECT_EQ(header(headers.get(), "X-ZAR-USER-TYPE"), "(absent)");
  // Five is the unsigned set of seven without user key and user type. The two are left out
  // altogether, not sent empty.
  EXPECT_EQ(headers->count(), 5);
}

TEST_F(RequestTest, VersionGoesOutInShortFloatForm) {
  script().setReturn(javaside::kUtilHelper, "getAppVersion", 2.0f);
  KWRef<KWMap> headers = KWRef<KWMap>::adopt(VGLoadUtil::getHeaderParamsN(""));
  // The float 2.0 must be written as "2", not "2.0" or "2.000000". The checksum below is built
  // from the same short text, so header and signature must format the version alike.
  EXPECT_EQ(header(headers.get(), "X-ZAR-GAME-VERSION"), "2");
  std::string timestamp = header(headers.get(), "X-ZAR-TIMESTAMP");
  EXPECT_EQ(header(headers.get(), "X-ZAR-CHECKSUM"),
            sha(std::string(kTestRequestSalt) + "farm" + timestamp + "2" + "user-key-1" + "2" + "1"));
}

// ---- sending ----

TEST_F(RequestTest, PostSendsTheMapAsJsonAndSignsIt) {
  RecordingDelegate delegate;
  // The handler starts with a reference that belongs to its creator. adopt() takes that one over,
  // so the handler is released when the KWRef goes out of scope.
  KWRef<VGRequestHandler> handler = KWRef<VGRequestHandler>::adopt(new VGRequestHandler(&delegate, "user/u1/gamestate", 4, kKWRequestMethodPost, false));
  KWRef<KWMap> params = KWMakeRef<KWMap>();
  params->setKeyValue("b", KWMakeRef<KWString>("x").get());
  handler->start(params.get());

  ASSERT_EQ(script().count("fetch"), 1u);
  javaside::JavaCall fetch = lastFetch();
  EXPECT_EQ(fetch.args[0].asString(), "https://game.test/user/u1/gamestate");
  EXPECT_EQ(fetch.args[1].asString(), "{\"b\":\"x\"}");
  // The method is passed as a number: 2 for POST here, 1 for GET in the test below.
  EXPECT_EQ(fetch.args[4].asInt(), 2);
  EXPECT_EQ(fetch.args[5].asInt(), 60);
  EXPECT_EQ(fetch.args[6].asInt(), 60);
  EXPECT_TRUE(fetch.args[7].asBool());
  std::string timestamp = std::to_string(loader()->getServerTime());
  std::string headers = fetch.args[2].asString();
  // The headers arrive as one text of NAME=value entries. The checksum must cover the JSON exactly
  // as it is sent in argument 1, because another key order or spacing would give a different
  // digest.
  EXPECT_NE(headers.find("X-ZAR-CHECKSUM=" + expectedChecksum(timestamp, "{\"b\":\"x\"}")), std::string::npos)
      << headers;
  EXPECT_NE(headers.find("X-ZAR-TIMESTAMP=" + timestamp), std::string::npos) << headers;
}

TEST_F(RequestTest, PostWithEmptyOrNullMapSendsAnEmptyBody) {
  RecordingDelegate delegate;
  KWRef<KWMap> empty = KWMakeRef<KWMap>();
  // The cast gives both elements the type KWMap*; with a bare nullptr the type of the list could
  // not be deduced.
  for (KWMap* params : {empty.get(), static_cast<KWMap*>(nullptr)}) {
    // Without this, lastFetch() could return the call of the first round and hide that the second
    // sent nothing.
    script().clearCalls();
    // The last argument picks the server: true sends to the log server, false in the test above to
    // the game server.
    KWRef<VGRequestHandler> handler = KWRef<VGRequestHandler>::adopt(new VGRequestHandler(&delegate, "logBatchJson", 1, kKWRequestMethodPost, true));
    handler->start(params);
    javaside::JavaCall fetch = lastFetch();
    ASSERT_FALSE(fetch.empty());
    EXPECT_EQ(fetch.args[0].asString(), "https://log.test/logBatchJson");
    // A null and an empty body are both accepted, but the signature must be the one for an empty
    // body either way.
    EXPECT_TRUE(fetch.args[1].isNull() || fetch.args[1].asString().empty());
    EXPECT_EQ(fetch.args[4].asInt(), 2);
    std::string timestamp = std::to_string(loader()->getServerTime());
    EXPECT_NE(fetch.args[2].asString().find("X-ZAR-CHECKSUM=" + expectedChecksum(timestamp, "")), std::string::npos);
  }
}

TEST_F(RequestTest, GetSendsNoParametersAndSignsAnEmptyBody) {
  RecordingDelegate delegate;
  // Without the last two arguments the request is a GET to the game server.
  KWRef<VGRequestHandler> handler = KWRef<VGRequestHandler>::adopt(new VGRequestHandler(&delegate, "time", 3));
  KWRef<KWMap> params = KWMakeRef<KWMap>();
  params->setKeyValue("leak", KWMakeRef<KWString>("me").get());
  handler->start(params.get());
  javaside::JavaCall fetch = lastFetch();
  ASSERT_FALSE(fetch.empty());
  EXPECT_EQ(fetch.args[0].asString(), "https://game.test/time");
  EXPECT_EQ(fetch.args[4].asInt(), 1);
  // Searches the whole recorded call, so the parameter may not turn up in the URL, the body or the
  // headers.
  EXPECT_EQ(fetch.describe().find("leak"), std::string::npos);
  std::string timestamp = std::to_string(loader()->getServerTime());
  EXPECT_NE(fetch.args[2].asString().find("X-ZAR-CHECKSUM=" + expectedChecksum(timestamp, "")), std::string::npos);
}

TEST_F(RequestTest, ConfigurationRequestInState2IsUnsigned) {
  // Overrides the Connect state of the fixture, in which this request would have been signed.
  loader()->setLoaderState(kVGGameLoaderState_GetConfig);
  RecordingDelegate delegate;
  KWRef<VGRequestHandler> handler = KWRef<VGRequestHandler>::adopt(new VGRequestHandler(&delegate, "server/config", 1));
  handler->start(nullptr);
  std::string headers = lastFetch().args[2].asString();
  EXPECT_EQ(headers.find("X-ZAR-CHECKSUM"), std::string::npos);
  EXPECT_EQ(headers.find("X-ZAR-TIMESTAMP"), std::string::npos);
  EXPECT_NE(headers.find("X-ZAR-GAME-CODE"), std::string::npos);
}

// ---- replies ----

TEST_F(RequestTest, ReplyTable) {
  // As long as a real SHA-256 digest in hex, so it is refused for its content and not for its
  // length.
  std::string wrong = std::string(64, 'a');
  std::string empty;
  // Code 7 stands for a reply whose hash is missing or wrong, 100 for text that is not JSON, 101
  // for a "Required" that is absent or not an object, and 102 for an envelope without a status
  // code. A code from the server is passed on unchanged: 70000 would come out as 4464 if it were
  // cut to 16 bits.
  struct Case {
    const char* name;
    std::string body;
    const std::string* hash;  // null: the right one
    const char* kind;
    unsigned int code;
    // The code kept in the response, which can differ from the one given to the delegate: a
    // success without a status code reports 0 to the delegate but keeps 102 here.
    uint32_t replyCode;
    const char* message;
  } cases[] = {
      {"success", R"({"Required": {"status": true, "statusCode": 0, "time": 12.5, "statusMsg": "ok"}, "Response": {"k": 1}})",
       nullptr, "success", 0, 0, "ok"},
      {"success without code", R"({"Required": {"status": true}})", nullptr, "success", 0, 102, "No Status from server"},
      {"no hash", R"({"Required": {"status": true}})", &empty, "failed", 7, 7, nullptr},
      {"wrong hash", R"({"Required": {"status": true}})", &wrong, "failed", 7, 7, nullptr},
      {"not JSON", "<html>busy</html>", nullptr, "failed", 100, 100, "Invalid Data from Server"},
      {"no Required", R"({"Response": {}})", nullptr, "failed", 101, 101, "Required Data is Missing from server"},
      {"Required not an object", R"({"Required": [true]})", nullptr, "failed", 101, 101,
       "Required Data is Missing from server"},
      {"server code", R"({"Required": {"status": false, "statusCode": 1018, "statusMsg": "in use"}})", nullptr,
       "failed", 1018, 1018, "in use"},
      {"code beyond 16 bits", R"({"Required": {"status": false, "statusCode": 70000}})", nullptr, "failed", 70000,
       70000, "No Status from server"},
      {"status false without code", R"({"Required": {"status": false}})", nullptr, "failed", 102, 102, nullptr},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Declared before the handler, so it is destroyed after it and the handler's pointer to its
    // delegate stays valid.
    RecordingDelegate delegate;
    KWRef<VGRequestHandler> handler = KWRef<VGRequestHandler>::adopt(new VGRequestHandler(&delegate, "server/config", 1));
    handler->start(nullptr);
    answer(test.body, test.hash);
    ASSERT_EQ(delegate.outcomes.size(), 1u);
    EXPECT_EQ(delegate.outcomes[0].kind, test.kind);
    EXPECT_EQ(delegate.outcomes[0].code, test.code);
    // Failures leave a response too, so a delegate can read code and message from it in either
    // case.
    ASSERT_NE(handler->getResponse(), nullptr);
    EXPECT_EQ(handler->getResponse()->getStatusCode(), test.replyCode);
    if (test.message) {
      EXPECT_EQ(handler->getResponse()->getResponseMessage(), test.message);
    }
  }
}

TEST_F(RequestTest, SuccessKeepsTheEnvelope) {
  RecordingDelegate delegate;
  KWRef<VGRequestHandler> handler = KWRef<VGRequestHandler>::adopt(new VGRequestHandler(&delegate, "server/config", 1));
  handler->start(nullptr);
  answer(R"({"Required": {"status": true, "statusCode": 0, "time": 1700000123}, "Response": {"GlobalConfig": {}}})");
  VGResponse* reply = handler->getResponse();
  ASSERT_NE(reply, nullptr);
  EXPECT_TRUE(reply->getStatus());
  EXPECT_DOUBLE_EQ(reply->getTime(), 1700000123);
  // The payload is handed out as a more general type, so the cast also checks that "Response"
  // really arrived as a map.
  KWMap* payload = dynamic_cast<KWMap*>(reply->getResponseMap());
  ASSERT_NE(payload, nullptr);
  EXPECT_NE(payload->getValueForKey("GlobalConfig"), nullptr);
  EXPECT_EQ(handler->getCurStatusCode(), 0);
}

TEST_F(RequestTest, WithoutASaltEveryReplyIsRefused) {
  // A null value removes the key, so this configuration has no salt at all.
  installSharedGameConfig(withKey(requestConfig(), "request_salt", nullptr));
  RecordingDelegate delegate;
  KWRef<VGRequestHandler> handler = KWRef<VGRequestHandler>::adopt(new VGRequestHandler(&delegate, "server/config", 1));
  handler->start(nullptr);
  std::string body = R"({"Required": {"status": true}})";
  // The digest of the body alone is what a check would expect if it treated a missing salt as
  // empty text. Code 7 shows that the missing salt itself refuses the reply.
  std::string unsalted = sha(body);
  answer(body, &unsalted);
  ASSERT_EQ(delegate.outcomes.size(), 1u);
  EXPECT_EQ(delegate.outcomes[0].code, 7u);
}

// The check itself, over a reply of the size a grown farm's state has.
TEST_F(RequestTest, AReplyIsAuthenticOnlyWithTheHashOfTheSaltAndTheWholeReply) {
  // The filler is 1,048,576 characters long, followed by a two-byte UTF-8 character, so the check
  // has to handle a large reply and bytes above 127.
  const std::string reply = R"({"Required": {"status": true}, "Response": {"farm": ")" + std::string(1 << 20, 'x') +
                            "\xC3\xA9\"}}";
  const std::string right = sha(kTestRequestSalt + reply);
  std::string lastChanged = reply;
  // Index size - 3 is the closing quote in front of the two braces. The change lies behind the
  // whole filler, so a check that hashes only the start of a reply would wrongly accept it.
  lastChanged[lastChanged.size() - 3] = 'y';
  struct Case {
    const char* name;
    // A plain pointer and not a std::string, because one case passes null. The empty and the null
    // reply come with the digest of the salt alone, which would match an empty text, and are still
    // refused.
    const char* reply;
    std::string hash;
    bool authentic;
  } cases[] = {
      {"right hash", reply.c_str(), right, true},
      {"a changed last byte", lastChanged.c_str(), right, false},
      {"wrong hash", reply.c_str(), std::string(64, 'a'), false},
      {"hash without the salt", reply.c_str(), sha(reply), false},
      {"no hash", reply.c_str(), "", false},
      {"empty reply", "", sha(kTestRequestSalt), false},
      {"no reply", nullptr, sha(kTestRequestSalt), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(VGRequestHandler::isReplyAuthentic(c.reply, c.hash), c.authentic);
  }
}

TEST_F(RequestTest, TransportFailureKeepsTheTransportText) {
  RecordingDelegate delegate;
  KWRef<VGRequestHandler> handler = KWRef<VGRequestHandler>::adopt(new VGRequestHandler(&delegate, "server/config", 1));
  handler->start(nullptr);
  script().failFetch(lastFetchId(), 3);
  drain();
  ASSERT_EQ(delegate.outcomes.size(), 1u);
  // The code given to failFetch() reaches the delegate unchanged, and the handler still builds a
  // response, with status false and a readable text.
  EXPECT_EQ(delegate.outcomes[0].code, 3u);
  EXPECT_EQ(handler->getCurStatusCode(), 3);
  ASSERT_NE(handler->getResponse(), nullptr);
  EXPECT_FALSE(handler->getResponse()->getStatus());
  EXPECT_EQ(handler->getResponse()->getResponseMessage(),
            "No internet connection, please make sure you are connected with internet");
}

TEST_F(RequestTest, SecondStartCancelsTheFirst) {
  RecordingDelegate delegate;
  KWRef<VGRequestHandler> handler = KWRef<VGRequestHandler>::adopt(new VGRequestHandler(&delegate, "server/config", 1));
  handler->start(nullptr);
  int32_t first = lastFetchId();
  handler->start(nullptr);
  int32_t second = lastFetchId();
  // Each start needs an id of its own, otherwise a late answer to the first fetch could be taken
  // for the second.
  ASSERT_NE(first, second);
  ASSERT_EQ(script().count("invalidateFetcherWithTag"), 1u);
  EXPECT_EQ(script().last("invalidateFetcherWithTag").args[0].asInt(), first);

  std::string body = R"({"Required": {"status": true}})";
  // The same valid hash serves both answers, so the first one is dropped for belonging to a
  // cancelled fetch and not for failing the hash check.
  std::string hash = sha(std::string(kTestRequestSalt) + body);
  script().answerFetch(first, body, hash);
  drain();
  EXPECT_TRUE(delegate.outcomes.empty());
  script().answerFetch(second, body, hash);
  drain();
  ASSERT_EQ(delegate.outcomes.size(), 1u);
  EXPECT_EQ(delegate.outcomes[0].kind, "success");
}

TEST_F(RequestTest, AfterInvalidateNothingIsSentAndNothingArrives) {
  RecordingDelegate delegate;
  KWRef<VGRequestHandler> handler = KWRef<VGRequestHandler>::adopt(new VGRequestHandler(&delegate, "server/config", 1));
  handler->start(nullptr);
  int32_t id = lastFetchId();
  handler->invalidate();
  // invalidate() is final: a later start sends nothing, so the fetch count stays at 1.
  handler->start(nullptr);
  EXPECT_EQ(script().count("fetch"), 1u);
  std::string body = R"({"Required": {"status": true}})";
  script().answerFetch(id, body, sha(std::string(kTestRequestSalt) + body));
  // The old id gets a failure as well as an answer, since either path could still reach the
  // delegate.
  script().failFetch(id, 6);
  drain();
  EXPECT_TRUE(delegate.outcomes.empty());
}

TEST_F(RequestTest, DelegateMayReleaseTheHandlerInItsCallback) {
  RecordingDelegate delegate;
  // Held by a plain pointer on purpose. The delegate drops the only reference during the callback,
  // and a KWRef would release it a second time. After the answer the handler must not be touched,
  // so the checks use only the delegate.
  VGRequestHandler* handler = new VGRequestHandler(&delegate, "server/config", 1);
  delegate.releaseOnResult = handler;
  handler->start(nullptr);
  answer(R"({"Required": {"status": false, "statusCode": 1012}})");
  ASSERT_EQ(delegate.outcomes.size(), 1u);
  EXPECT_EQ(delegate.outcomes[0].code, 1012u);
  EXPECT_EQ(delegate.releaseOnResult, nullptr);
}

TEST_F(RequestTest, LogShowsNeitherSaltNorUserKeyNorBody) {
  RecordingDelegate delegate;
  KWRef<VGRequestHandler> handler = KWRef<VGRequestHandler>::adopt(
      new VGRequestHandler(&delegate, "user/user-key-1/gamestate", 4, kKWRequestMethodPost, false));
  KWRef<KWMap> params = KWMakeRef<KWMap>();
  params->setKeyValue("email", KWMakeRef<KWString>("player@farm.test").get());
  handler->start(params.get());
  answer(R"({"Required": {"status": true}, "Response": {"secret_body": "x"}})");
  std::string log = os::testing::logText();
  // Shows that the request was logged at all. With an empty log, the checks below would pass
  // without proving anything.
  EXPECT_NE(log.find("gamestate"), std::string::npos) << log;
  for (const char* hidden : {kTestRequestSalt, "user-key-1", "player@farm.test", "secret_body"})
    EXPECT_EQ(log.find(hidden), std::string::npos) << hidden << "\n" << log;
}

TEST_F(RequestTest, LocalizedMessageFallsBackToTheGenericText) {
  VGResponse* reply = new VGResponse(101u, "Required Data is Missing from server");
  // No localisation is loaded: the generic key stands in for the missing code text.
  EXPECT_EQ(reply->getLocalizedMessage(), "SERVER_IS_NOT_RESPONDING_MSG");
  // Gives back the reference that came with new, as no KWRef holds this response.
  reply->release();
}

}  // namespace
