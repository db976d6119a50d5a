// The development server under hostile or heavy clients on loopback: bodies over the limit in
// any transfer form, replayed requests, slow clients holding connections, a post of many
// records beside another client and the log of a whole run. How fast the merge and the replies
// are is measured by the server's benchmark, not here.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "DevServerFixture.h"
#include "platform/os/os.h"

namespace devtest {
namespace {

// The peak resident memory of this process so far, in KB.
long peakKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.compare(0, 7, "VmHWM:\t") == 0) return std::stol(line.substr(7));
  return -1;
}

// A raw loopback connection, closed when it goes.
class RawConnection {
 public:
  explicit RawConnection(int port) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      close(fd_);
      fd_ = -1;
    }
  }
  ~RawConnection() {
    if (fd_ >= 0) close(fd_);
  }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return fd_ >= 0; }
  // False once the server no longer takes what is sent.
  bool sendAll(const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
      const ssize_t n = ::send(fd_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  }
  // What the server sent until it closed (or a reset ended it).
  std::string receiveAll() {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = recv(fd_, buffer, sizeof buffer, 0)) > 0) text.append(buffer, static_cast<size_t>(n));
    return text;
  }

 private:
  int fd_ = -1;
};

class ServerLimitsTest : public DevServerTest {
 protected:
  std::string playerPath(const std::string& userKey = kUserKey) { return "/user/" + userKey + "/gamestate"; }
};

TEST_F(ServerLimitsTest, AChunkedBodyOverTheLimitIsRefusedWithoutBeingTakenWhole) {
  connect();
  const long before = peakKilobytes();
  RawConnection connection(server().port());
  ASSERT_TRUE(connection.connected());
  ASSERT_TRUE(connection.sendAll("POST " + playerPath() +
                                 " HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n"));
  // 50 MB in chunks of 64 KB; the server may stop reading (and close) long before the end.
  const std::string chunk(64 * 1024, 'x');
  char size[32];
  std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
  const std::string framed = size + chunk + "\r\n";
  size_t sent = 0;
  while (sent < 50u * 1024 * 1024 && connection.sendAll(framed)) sent += chunk.size();
  if (sent >= 50u * 1024 * 1024) connection.sendAll("0\r\n\r\n");
  const std::string reply = connection.receiveAll();
  if (!reply.empty()) {
    EXPECT_EQ(reply.compare(0, 12, "HTTP/1.1 413"), 0) << reply.substr(0, 200);
  }
  // The limit is 8 MB: the server never held the 50.
  EXPECT_LT(peakKilobytes() - before, 40 * 1024);
  EXPECT_TRUE(game("GET", "/time").status);
  EXPECT_EQ(connect()["grid_objs"].IsObject(), true);
}

TEST_F(ServerLimitsTest, AReplayedChangeIsAnsweredWithItsOwnCodeAndStoredOnce) {
  connect();
  Signing once;
  once.timestamp = kServerNow + 7;
  const std::string currency = R"({"udid": "guest-7", "subject": "COINS_UPDATE", "amount": 5})";
  const std::string decoration =
      R"({"user_id":"guest-7","put_data":{"grid_objs":{"decorations":[{"cid":"d9","meta_id":"1_1_2","pos_x":3,"pos_y":3}]}}})";
  struct Case {
    const char* what;
    std::string path;
    std::string body;
  };
  const Case cases[] = {{"a currency record", "/log/logBatchJson", currency},
                        {"a game-state post", playerPath(), decoration}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    EXPECT_TRUE(game("POST", test.path, test.body, once).status);
    for (int again = 0; again < 2; ++again) {
      // Answered as taken (the game may send an unchanged post twice in one second), with its
      // own code, and not carried out again.
      Answer replayed = game("POST", test.path, test.body, once);
      EXPECT_TRUE(replayed.status);
      EXPECT_EQ(replayed.code, devserver::DevServer::kReplayed);
      EXPECT_TRUE(replayed.hashMatches());
    }
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM currency_log"), 1);
  // The same change signed a second later is a new request.
  Signing later = once;
  later.timestamp = kServerNow + 8;
  EXPECT_TRUE(game("POST", "/log/logBatchJson", currency, later).status);
  EXPECT_EQ(count("SELECT COUNT(*) FROM currency_log"), 2);
  // A refused request is not remembered: sent again once it can be taken, it is.
  Signing early;
  early.timestamp = kServerNow + 9;
  ASSERT_TRUE(sql("CREATE TRIGGER full BEFORE INSERT ON currency_log BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
  EXPECT_EQ(game("POST", "/log/logBatchJson", currency, early).code, devserver::DevServer::kStoreFailed);
  ASSERT_TRUE(sql("DROP TRIGGER full"));
  EXPECT_TRUE(game("POST", "/log/logBatchJson", currency, early).status);
}

// A server whose threads the slow clients held would answer only once its read timeout had
// dropped them: the slow clients are still there after the answer, and each ends its request.
class SlowClientsTest : public ServerLimitsTest {
 protected:
  // A silent client is kept far longer than any loaded machine needs here.
  void configure(devserver::DevServer& server) override { server.setReadTimeout(100); }
};

TEST_F(SlowClientsTest, SlowClientsHoldingConnectionsDoNotDelayOthers) {
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < 64; ++i) {
    slow.push_back(std::make_unique<RawConnection>(server().port()));
    ASSERT_TRUE(slow.back()->connected());
    // A request head that does not end yet.
    ASSERT_TRUE(slow.back()->sendAll("GET /time HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: 1\r\n"));
  }
  EXPECT_TRUE(game("GET", "/time").status);
  for (auto& connection : slow) {
    ASSERT_TRUE(connection->sendAll("Connection: close\r\n\r\n"));
    const std::string reply = connection->receiveAll();
    EXPECT_EQ(reply.compare(0, 9, "HTTP/1.1 "), 0) << "a slow client was dropped: " << reply.substr(0, 80);
  }
}

// 32,000 decorations, about 2.5 MB of JSON.
std::string manyRecordsPost(int count, int x) {
  std::string records;
  for (int i = 0; i < count; ++i) {
    if (i) records += ',';
    records += R"({"cid":"guest-7_)" + std::to_string(i) + R"(","meta_id":"1_1_2","pos_x":)" + std::to_string(x) +
               R"(,"pos_y":)" + std::to_string(i % 100) + "}";
  }
  return R"({"user_id":"guest-7","put_data":{"grid_objs":{"decorations":[)" + records + "]}}}";
}

TEST_F(ServerLimitsTest, APostOfManyRecordsReplacesEachWhileAnotherPlayerIsServed) {
  connect();
  makePlayer(kSecondUserKey);
  const int kRecords = 32000;
  const Answer added = post(manyRecordsPost(kRecords, 1));
  ASSERT_TRUE(added.status) << added.body.substr(0, 200) << "\n" << os::testing::logText();

  // The same records again, each replacing its own, while another player's connect goes through
  // on a client of its own.
  const std::string body = manyRecordsPost(kRecords, 2);
  const httplib::Headers headers = gameHeaders(body);
  const std::string path = playerPath();
  const int port = server().port();
  std::future<bool> bigPost = std::async(std::launch::async, [&] {
    httplib::Client client("127.0.0.1", port);
    setPatientTimeouts(&client);
    httplib::Result result = client.Post(path.c_str(), headers, body, "application/json");
    return result && result->body.find("\"status\":true") != std::string::npos;
  });
  Signing other;
  other.userKey = kSecondUserKey;
  const httplib::Headers otherHeaders = gameHeaders("", other);
  httplib::Client otherClient("127.0.0.1", port);
  setPatientTimeouts(&otherClient);
  httplib::Result otherReply = otherClient.Get(playerPath(kSecondUserKey).c_str(), otherHeaders);
  EXPECT_TRUE(bigPost.get());
  ASSERT_TRUE(otherReply);
  EXPECT_NE(otherReply->body.find("\"status\":true"), std::string::npos);

  // Every record replaced in its own row, none added.
  EXPECT_EQ(count("SELECT COUNT(*) FROM records WHERE list = 'grid_objs/decorations'"), kRecords);
  EXPECT_EQ(count("SELECT COUNT(*) FROM records WHERE list = 'grid_objs/decorations' AND instr(body, '\"pos_x\":2,') > 0"),
            kRecords);
}

TEST_F(ServerLimitsTest, TheLogOfAWholeRunShowsNoKeySaltPasswordOrBody) {
  const std::string password = "S3cret-Passw0rd";
  connect();
  makePlayer(kSecondUserKey);
  post(R"({"user_id":"guest-7","put_data":{"user":{"coins":4321}}})");
  game("POST", "/log/logBatchJson", R"({"udid": "guest-7", "subject": "GEMS_UPDATE", "amount": 8642})");
  social("/social/me/email", R"({"username":"Ann","email":"ann@example.org","password":")" + password + "\"}");
  // Refusals: a path naming another player, an unknown path with a key in it, a wrong method,
  // a bad checksum, a body that is no JSON, a replay.
  game("GET", playerPath(kSecondUserKey));
  game("GET", "/user/" + std::string(kThirdUserKey) + "/nothing");
  game("PUT", playerPath(), "{}");
  Signing wrong;
  wrong.checksumOverride = std::string(64, 'b');
  game("POST", playerPath(), "{}", wrong);
  game("POST", playerPath(), "not json");
  Signing fixed;
  fixed.timestamp = kServerNow + 3;
  game("POST", playerPath(), R"({"user_id":"guest-7"})", fixed);
  game("POST", playerPath(), R"({"user_id":"guest-7"})", fixed);

  const std::string log = os::testing::logText();
  ASSERT_NE(log.find("refused"), std::string::npos) << log;
  for (const std::string& secret : {std::string(kUserKey), std::string(kSecondUserKey), std::string(kThirdUserKey),
                                    std::string(kSalt), std::string(kSocialKey), password, std::string("4321"),
                                    std::string("8642"), std::string("ann@example.org")})
    EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in\n" << log;
}

}  // namespace
}  // namespace devtest
