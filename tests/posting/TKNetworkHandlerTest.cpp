// The social-server request: the URL, body and own checksum, the response hash (a missing or
// wrong one is refused with 7), the "required" envelope and the request's life cycle.
#include <optional>
#include <string>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "PostingFixture.h"
#include "Classes/Social/TKNetworkHandler.h"
#include "Classes/Social/TKNetworkHandlerDelegate.h"

namespace postingtests {
namespace {

// Drives TKNetworkHandler against a scripted Java side and checks what it sends and what it tells
// its delegate. A test starts a handler, inspects the recorded fetch, answers it by its id and
// drains, after which the callback has been recorded in outcomes. The reply helpers look at the
// latest fetch, so they need a start() that really sent something. One recording delegate serves
// every handler a test makes, so the tables that check outcomes clear it before each row.
struct Outcome {
  bool success;
  unsigned int code;
};

class RecordingDelegate : public TKNetworkHandlerDelegate {
 public:
  void tkRequestSucess(TKNetworkHandler*) override { outcomes.push_back({true, 0}); }
  void tkRequestFailed(TKNetworkHandler*, unsigned int code) override { outcomes.push_back({false, code}); }
  std::vector<Outcome> outcomes;
};

class SocialRequestTest : public PostingTest {
 protected:
  // The returned reference owns the new handler, while the handler gets the delegate by plain
  // address. That address stays good because the delegate is a fixture member and outlives the
  // handlers local to a test body.
  KWRef<TKNetworkHandler> make(kKWRequestMethod method = kKWRequestMethodPost) {
    return KWRef<TKNetworkHandler>::adopt(new TKNetworkHandler(&delegate, "me/email", 1, method));
  }
  static KWRef<KWMap> signUp() {
    return KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(R"({"email": "ann@example.test", "name": "Ann"})"));
  }
  // Answers the latest fetch, whose id is its argument 3, so start() must have sent one. A hash of
  // nullopt means no hash at all, which differs from an empty one. Callers read outcomes right
  // after this, hence the drain.
  void reply(const std::string& body, std::optional<std::string> hash) {
    script().answerFetch(lastFetch().args[3].asInt(), body, hash);
    drain();
  }
  // The accepted hash covers the salt followed by the body. Signing correctly gets a reply past
  // the hash check, so a test can look at the envelope alone.
  void signedReply(const std::string& body) { reply(body, sha(std::string(kTestRequestSalt) + body)); }

  RecordingDelegate delegate;
};

TEST_F(SocialRequestTest, ChecksumCoversUserKeyBodyServerTimeAndKeyInThatOrder) {
  struct Case {
    const char* name;
    kKWRequestMethod method;
    bool withParams;
    const char* body;
  };
  const Case cases[] = {
      {"POST with fields", kKWRequestMethodPost, true, R"({"email":"ann@example.test","name":"Ann"})"},
      {"POST with an empty map", kKWRequestMethodPost, false, ""},
      {"GET ignores the fields", kKWRequestMethodGet, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Forgets the previous row's fetch, so that a count of one holds for every row.
    script().clearCalls();
    KWRef<TKNetworkHandler> handler = make(c.method);
    KWRef<KWMap> params = c.withParams ? signUp() : KWRef<KWMap>::adopt(new KWMap());
    handler->start(params.get());
    ASSERT_EQ(fetches(), 1u);
    EXPECT_EQ(lastUrl(), std::string(kSocialServer) + "me/email");
    EXPECT_EQ(lastBodyText(), c.body);
    EXPECT_EQ(lastFetch().args[4].asInt(), static_cast<int>(c.method));
    EXPECT_EQ(lastFetch().args[5].asInt(), 60);
    EXPECT_EQ(lastFetch().args[6].asInt(), 60);
    // The parts are joined without separators. In the GET row the body part is empty although the
    // map holds two fields. The server time is read again here, so the match relies on it not
    // having moved since start().
    const std::string expected =
        sha(std::string("user-key-1") + c.body + std::to_string(loader()->getServerTime()) + kSocialKey);
    const std::string headers = lastFetch().args[2].asString();
    EXPECT_NE(headers.find("X-ZAR-CHECKSUM=" + expected + ""), std::string::npos) << headers;
    EXPECT_NE(headers.find("X-ZAR-GAME-CODE=farm"), std::string::npos) << headers;
  }
}

TEST_F(SocialRequestTest, ResponseHashMustBePresentAndMatch) {
  const std::string body = R"({"required":{"status":true}})";
  struct Case {
    const char* name;
    std::optional<std::string> hash;
    bool success;
  };
  // The last row hashes the right body with another salt, so the hash is well formed and differs
  // just in its value. All three bad rows must end in the same code.
  const Case cases[] = {
      {"matching", sha(std::string(kTestRequestSalt) + body), true},
      {"missing", std::nullopt, false},
      {"empty", std::string(), false},
      {"mismatching", sha("other salt" + body), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    delegate.outcomes.clear();
    KWRef<TKNetworkHandler> handler = make();
    handler->start(signUp().get());
    reply(body, c.hash);
    ASSERT_EQ(delegate.outcomes.size(), 1u);
    EXPECT_EQ(delegate.outcomes[0].success, c.success);
    if (!c.success) {
      EXPECT_EQ(delegate.outcomes[0].code, 7u);
      // The handler keeps the code it passed to the delegate, unlike after an envelope failure,
      // where its status code stays 0.
      EXPECT_EQ(handler->getCurStatusCode(), 7);
    }
  }
}

TEST_F(SocialRequestTest, RequiredObjectDecidesTheResult) {
  struct Case {
    const char* body;
    bool success;
    unsigned int code;
  };
  // 102 is the fallback when the reply gives no usable code: status false alone, a code that is a
  // string or null, no "required" object, or a body that is an array. The number 409 is passed
  // through as it is.
  const Case cases[] = {
      {R"({"required":{"status":true}})", true, 0},
      {R"({"required":{"status":false}})", false, 102},
      {R"({"required":{"status":false,"statusCode":409}})", false, 409},
      {R"({"required":{"status":false,"statusCode":"409"}})", false, 102},  // a code must be a number
      {R"({"required":{"status":false,"statusCode":null}})", false, 102},
      {R"({"other":1})", false, 102},
      {R"([1,2])", false, 102},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    delegate.outcomes.clear();
    KWRef<TKNetworkHandler> handler = make();
    handler->start(signUp().get());
    signedReply(c.body);
    ASSERT_EQ(delegate.outcomes.size(), 1u);
    EXPECT_EQ(delegate.outcomes[0].success, c.success);
    EXPECT_EQ(delegate.outcomes[0].code, c.code);
    EXPECT_EQ(handler->getCurStatusCode(), 0) << "an envelope failure leaves the status code";
  }
}

TEST_F(SocialRequestTest, NetworkFailureReportsTheLayersCode) {
  KWRef<TKNetworkHandler> handler = make();
  handler->start(signUp().get());
  script().failFetch(lastFetch().args[3].asInt(), 2);
  drain();
  ASSERT_EQ(delegate.outcomes.size(), 1u);
  EXPECT_FALSE(delegate.outcomes[0].success);
  // The layer's own number for the failure is left open. What counts is that delegate and handler
  // agree on it and that it is not 0.
  EXPECT_EQ(static_cast<int>(delegate.outcomes[0].code), handler->getCurStatusCode());
  EXPECT_NE(handler->getCurStatusCode(), 0);
}

TEST_F(SocialRequestTest, SecondStartDuringTransferAndRepliesAfterInvalidateAreIgnored) {
  KWRef<TKNetworkHandler> handler = make();
  handler->start(signUp().get());
  // State 1 marks the transfer as under way, and it is what the second start() below runs into.
  EXPECT_EQ(handler->getHandlerState(), 1);
  handler->start(signUp().get());
  EXPECT_EQ(fetches(), 1u);
  // The id is taken before invalidate(), so the late answer reaches exactly the transfer that was
  // under way.
  const int32_t id = lastFetch().args[3].asInt();
  handler->invalidate();
  const std::string body = R"({"required":{"status":true}})";
  script().answerFetch(id, body, sha(std::string(kTestRequestSalt) + body));
  drain();
  EXPECT_TRUE(delegate.outcomes.empty());
  handler->start(signUp().get());
  EXPECT_EQ(fetches(), 1u) << "an invalidated handler sends nothing";
}

TEST_F(SocialRequestTest, WithoutAConfiguredKeyNothingIsSentAndTheRequestFails) {
  // The config without a key must be in place before start(). The failure is reported from within
  // start() itself, as outcomes is checked without a drain.
  installSharedGameConfig(postingConfig(false));
  KWRef<TKNetworkHandler> handler = make();
  handler->start(signUp().get());
  EXPECT_EQ(fetches(), 0u);
  ASSERT_EQ(delegate.outcomes.size(), 1u);
  EXPECT_EQ(delegate.outcomes[0].code, 7u);
}

TEST_F(SocialRequestTest, NeitherKeyNorBodyReachTheLog) {
  KWRef<TKNetworkHandler> handler = make();
  handler->start(signUp().get());
  // An accepted reply takes the request through sending and receiving, so the log lines of both
  // halves are searched.
  signedReply(R"({"required":{"status":true}})");
  for (const std::string& line : app.logLines()) {
    EXPECT_EQ(line.find(kSocialKey), std::string::npos) << line;
    EXPECT_EQ(line.find("ann@example.test"), std::string::npos) << line;
    EXPECT_EQ(line.find(kTestRequestSalt), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace postingtests
