// Helpers answering one call for help at the same moment: the server checks that the request is
// still open and stores the help in one transaction, so exactly one of them helps and the others
// are refused with the route's code.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "DevServerFixture.h"

namespace devtest {
namespace {

// Each racing thread gets a player of its own, so a refusal comes from the request being taken and
// not from one player helping twice.
constexpr int kHelpers = 8;
constexpr int kRounds = 4;

class RacingHelpersTest : public DevServerTest {
 protected:
  void SetUp() override {
    // Everyone connects here, one after another, so the threads of the race later send nothing but
    // the help itself.
    DevServerTest::SetUp();
    connect();
    for (int i = 0; i < kHelpers; ++i) connect(helper(i));
  }
  static std::string helper(int i) { return "racer-" + std::to_string(i); }

  struct Sent {
    std::string path;
    httplib::Headers headers;
    std::string body;
  };
  // Sends every request at once, each on a connection of its own; the envelopes' codes.
  std::vector<int> sendTogether(const std::vector<Sent>& requests) {
    // The vector has its full size before a thread starts and each thread writes only its own
    // element, so the codes need no lock. An element stays -1 when there is no reply or an
    // unreadable one; the test then compares that value with the refusal code like any other
    // non-zero code.
    std::vector<int> codes(requests.size(), -1);
    std::mutex mutex;
    std::condition_variable go;
    bool started = false;
    std::vector<std::thread> threads;
    for (size_t i = 0; i < requests.size(); ++i) {
      // The index is captured by value because the loop goes on changing it. The other captures
      // are references to locals of this method, which holds only because the threads are joined
      // before it returns.
      threads.emplace_back([&, i] {
        httplib::Client client("127.0.0.1", server().port());
        client.set_read_timeout(60);
        {
          std::unique_lock<std::mutex> lock(mutex);
          // The predicate lets a thread that arrives after the notification pass at once instead
          // of sleeping for ever. The lock ends with this block, before the post, so the requests
          // can overlap.
          go.wait(lock, [&] { return started; });
        }
        auto result = client.Post(requests[i].path.c_str(), requests[i].headers, requests[i].body, "application/json");
        if (!result) return;
        rapidjson::Document reply;
        reply.Parse(result->body.c_str());
        // A success is reported as 0 whatever its status code; the code in the envelope is read
        // only for a refusal.
        if (reply.IsObject() && reply.HasMember("Required") && reply["Required"]["status"].GetBool()) {
          codes[i] = 0;
        } else if (reply.IsObject() && reply.HasMember("Required")) {
          codes[i] = reply["Required"]["statusCode"].GetInt();
        }
      });
    }
    {
      // The flag changes under the mutex, so the change cannot fall between a thread's check of
      // the predicate and its going to sleep.
      std::lock_guard<std::mutex> lock(mutex);
      started = true;
    }
    go.notify_all();
    for (std::thread& thread : threads) thread.join();
    return codes;
  }
  std::vector<Sent> fromEveryHelper(const std::string& tail, const std::function<std::string(const std::string&)>& body) {
    std::vector<Sent> requests;
    for (int i = 0; i < kHelpers; ++i) {
      Signing signing;
      signing.userKey = helper(i);
      // The same text is signed and sent, with the helper's key in the signature, the path and the
      // body.
      const std::string text = body(helper(i));
      requests.push_back({"/user/" + helper(i) + tail, gameHeaders(text, signing), text});
    }
    return requests;
  }
};

TEST_F(RacingHelpersTest, OfEightHelpersAtOnceExactlyOneHelps) {
  struct Case {
    const char* what;
    int refusal;
    std::function<void(const std::string& cid, int round)> ask;
    std::function<std::vector<Sent>(const std::string& cid, int round)> helps;
    // The count runs over the whole table, so the expected number grows by one with each round of
    // a case.
    const char* stored;  // how many helped rows the round leaves
  };
  const Case cases[] = {
      {"a withered tree", devserver::DevServer::kAlreadyProcessed,
       [&](const std::string& cid, int) {
         // ASSERT_TRUE needs a function returning void, which is why asking is a step of its own
         // and does not return the requests.
         ASSERT_TRUE(post(R"({"put_data": {"grid_objs": {"trees": [{"cid": ")" + cid +
                          R"(", "meta_id": "1_5_2", "pos_x": 30, "pos_y": 30}]}}})")
                         .status);
         ASSERT_TRUE(gameAs(kUserKey, "POST", "/user/guest-7/revive/request", R"({"cid": ")" + cid + "\"}").status);
       },
       [&](const std::string& cid, int) {
         return fromEveryHelper("/revive/help", [&](const std::string& helper) {
           return R"({"helped_uid": "guest-7", "tree_revival": {"cid": ")" + cid + R"(", "helper_id": ")" + helper +
                  R"(", "help_status": 2}})";
         });
       },
       "SELECT COUNT(*) FROM help_requests WHERE status = 2"},
      {"a train order", devserver::DevServer::kRefusedFill,
       [&](const std::string& cid, int round) {
         ASSERT_TRUE(post(R"({"put_data": {"train_orders": [{"cid": ")" + cid +
                          R"(", "meta_id": "3_2_1", "state": 1, "count": 2, "session_num": )" +
                          std::to_string(round) + "}]}}")
                         .status);
         ASSERT_TRUE(gameAs(kUserKey, "POST", "/user/guest-7/train/request", R"({"cid": ")" + cid + "\"}").status);
       },
       [&](const std::string& cid, int round) {
         return fromEveryHelper("/train/help", [&](const std::string& helper) {
           return R"({"helped_uid": "guest-7", "train_orders": {"cid": ")" + cid + R"(", "helper_id": ")" + helper +
                  R"(", "help_status": 2, "session_num": )" + std::to_string(round) + "}}";
         });
       },
       "SELECT COUNT(*) FROM train_help WHERE status = 2"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    for (int round = 1; round <= kRounds; ++round) {
      // A new cid for each round, 501 to 504, so a round never meets a request that was already
      // helped.
      const std::string cid = "guest-7_" + std::to_string(500 + round);
      test.ask(cid, round);
      const std::vector<int> codes = sendTogether(test.helps(cid, round));
      int helped = 0;
      for (int code : codes) {
        if (code == 0) {
          ++helped;
        } else {
          EXPECT_EQ(code, test.refusal);
        }
      }
      EXPECT_EQ(helped, 1) << "round " << round;
      // After round 3 the table must hold three helped rows. A second help that was stored
      // although its sender was refused would show here and not in the codes.
      EXPECT_EQ(count(test.stored), round);
    }
  }
}

}  // namespace
}  // namespace devtest
