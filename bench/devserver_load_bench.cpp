// The development server under load: N clients, each a player of its own on a kept-alive
// connection, post a signed game-state change once a second (their posts spread over the
// second) for a run of kSeconds. Reported per run: the posts answered, those refused or
// unanswered, the latency at the median, the 99th percentile and the worst, and what the store
// holds afterwards (every answered post's record once: "lost" is 0 when it keeps its promise, and
// "stored_unanswered" counts posts stored whose client saw no answer). Also: a post of N records
// that replaces N stored ones, beside another player's connect (the merge should grow with N, not
// its square, and the other player should not wait for it), and one request on a fresh connection
// against one on a kept-alive connection (a kept-alive reply should not wait for the client's
// delayed acknowledgement).
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "devserver/DevServer.h"
#include "devserver/Digest.h"
#include "devserver/SqlStatement.h"
#include "platform/os/os.h"

namespace {

// The salt and the game code go both into each request's checksum and into the server's settings,
// so the two sides work from the same values.
constexpr char kSalt[] = "load-salt";
constexpr char kGameCode[] = "farm";
// This is also the number of posts each client makes, so 300 clients send 3,000 in a run.
constexpr int kSeconds = 10;

// The parts are joined without separators, so their order and exact text matter. For client 3 the
// hashed text is "load-saltfarm", the timestamp, "1load-301" and then the body.
std::string checksum(const std::string& userKey, const std::string& timestamp, const std::string& body) {
  return devserver::Digest::sha256Hex(std::string(kSalt) + kGameCode + timestamp + "1" + userKey + "0" + "1" + body);
}

httplib::Headers headersFor(const std::string& userKey, const std::string& body) {
  // The time is read once, so the header and the checksum carry the same second even when the
  // clock ticks over between them.
  const std::string timestamp = std::to_string(os::nowSeconds());
  return {{"X-ZAR-GAME-CODE", kGameCode}, {"X-ZAR-GAME-VERSION", "1"},   {"X-ZAR-USER-KEY", userKey},
          {"X-ZAR-USER-TYPE", "0"},       {"X-ZAR-DEVICE-PLATFORM", "1"}, {"X-ZAR-GAME-ID", "1"},
          {"X-ZAR-TIMESTAMP", timestamp}, {"X-ZAR-CHECKSUM", checksum(userKey, timestamp, body)}};
}

// Status 200 is not enough: the reply must also hold a "Required" object whose "status" is true.
// Each type is tested before the value is used, because RapidJSON asserts on a wrong type; a body
// that does not parse fails the first object test.
bool accepted(const httplib::Result& result) {
  if (!result || result->status != 200) return false;
  rapidjson::Document reply;
  reply.Parse(result->body.c_str(), result->body.size());
  if (!reply.IsObject() || !reply.HasMember("Required") || !reply["Required"].IsObject()) return false;
  const rapidjson::Value& required = reply["Required"];
  return required.HasMember("status") && required["status"].IsBool() && required["status"].GetBool();
}

// storedRecords finds the records by this "load-" prefix, so the two must change together.
std::string clientKey(int client) { return "load-" + std::to_string(client); }

// Each client thread writes to an Outcome of its own, so no lock is needed; the totals are added
// up after the threads are joined.
struct Outcome {
  std::vector<int64_t> latencies;  // ms, answered posts
  int64_t refused = 0;
  int64_t answered = 0;
};

// One client's run: a post a second, at its own offset within the second.
void runClient(int port, int client, int clients, int64_t start, Outcome* outcome) {
  httplib::Client http("127.0.0.1", port);
  http.set_keep_alive(true);
  http.set_read_timeout(30);
  const std::string key = clientKey(client);
  // With 64 clients, client 16 posts 250 ms into each second. The product is widened to 64 bits
  // before the division.
  const int64_t offset = static_cast<int64_t>(client) * 1000 / clients;
  for (int second = 0; second < kSeconds; ++second) {
    // Due times count from the common start, not from the previous answer, so one slow answer does
    // not shift the later posts. A client that is behind posts at once.
    const int64_t due = start + second * 1000 + offset;
    const int64_t wait = due - os::monotonicMillis();
    if (wait > 0) os::sleepMillis(wait);
    // The cid joins client and second, as in "load-3_7", so each post of a run creates a record of
    // its own and the stored records can be counted against the answers.
    const std::string body = R"({"user_id": ")" + key + R"(", "put_data": {"grid_objs": {"trees": [{"cid": ")" + key +
                             "_" + std::to_string(second) +
                             R"(", "meta_id": "1_5_2", "pos_x": 30, "pos_y": 30}]}}, "vouchers_ts": 0})";
    // The latency includes signing the request and, for the first post, opening the connection,
    // but not the time by which a post left late.
    const int64_t sent = os::monotonicMillis();
    httplib::Result result =
        http.Post(("/user/" + key + "/gamestate").c_str(), headersFor(key, body), body, "application/json");
    const int64_t took = os::monotonicMillis() - sent;
    if (accepted(result)) {
      ++outcome->answered;
      outcome->latencies.push_back(took);
    } else {
      ++outcome->refused;
    }
  }
}

// Gives -1 when the database cannot be opened or read, which then shows up as lost posts. The
// select lives in the inner block, so it is destroyed before the close; the close also runs after
// a failed open, since SQLite may still have handed out a connection.
int64_t storedRecords(const std::string& database, std::string* error) {
  sqlite3* db = nullptr;
  int64_t count = -1;
  if (sqlite3_open(database.c_str(), &db) == SQLITE_OK) {
    devserver::Statement select(db, "SELECT COUNT(*) FROM records WHERE list = 'grid_objs/trees' AND cid LIKE 'load-%'");
    if (!devserver::prepareFailed(select, db, error) && select.step(error) == SQLITE_ROW) count = select.integer(0);
  }
  sqlite3_close(db);
  return count;
}

// A server of its own on database, listening on a free port and started; none, with the
// benchmark skipped, when it cannot.
std::unique_ptr<devserver::DevServer> startServer(benchmark::State& state, const std::string& folder,
                                                  const std::string& database, devserver::ServerLog* log) {
  devserver::ServerSettings settings;
  settings.requestSalt = kSalt;
  settings.gameCode = kGameCode;
  std::string error;
  log->openFile(folder + "server.log", &error);
  auto server = std::make_unique<devserver::DevServer>(settings, log);
  if (!server->open(database, FARM_BENCH_DEVSERVER_CATALOGUE_DIR, &error) || !server->listen(0, &error)) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  server->start();
  return server;
}

std::string freshFolder(const std::string& name) {
  const std::string folder =
      (std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))).string() + "/";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

void BM_ClientsPostingOnceASecond(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  const std::string folder = freshFolder("devserver-load");
  const std::string database = folder + "load.sqlite";

  for (auto _ : state) {
    state.PauseTiming();
    devserver::ServerLog log;
    std::filesystem::remove(database);
    std::unique_ptr<devserver::DevServer> server = startServer(state, folder, database, &log);
    if (!server) return;
    {
      // Every client's player exists before the clock starts.
      httplib::Client http("127.0.0.1", server->port());
      for (int client = 0; client < clients; ++client) {
        const std::string key = clientKey(client);
        if (!accepted(http.Get(("/user/" + key + "/gamestate").c_str(), headersFor(key, "")))) {
          state.SkipWithError("a player could not connect");
          return;
        }
      }
    }
    state.ResumeTiming();

    std::vector<Outcome> outcomes(static_cast<size_t>(clients));
    std::vector<std::thread> threads;
    const int64_t start = os::monotonicMillis() + 200;
    for (int client = 0; client < clients; ++client)
      threads.emplace_back(runClient, server->port(), client, clients, start, &outcomes[static_cast<size_t>(client)]);
    for (std::thread& thread : threads) thread.join();

    state.PauseTiming();
    server->stop();
    server.reset();
    std::vector<int64_t> latencies;
    int64_t refused = 0, answered = 0;
    for (const Outcome& outcome : outcomes) {
      latencies.insert(latencies.end(), outcome.latencies.begin(), outcome.latencies.end());
      refused += outcome.refused;
      answered += outcome.answered;
    }
    std::sort(latencies.begin(), latencies.end());
    auto at = [&](double share) {
      if (latencies.empty()) return 0.0;
      const size_t index = std::min(latencies.size() - 1, static_cast<size_t>(share * static_cast<double>(latencies.size())));
      return static_cast<double>(latencies[index]);
    };
    std::string error;
    const int64_t stored = storedRecords(database, &error);
    state.counters["answered"] = static_cast<double>(answered);
    state.counters["refused"] = static_cast<double>(refused);
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = latencies.empty() ? 0.0 : static_cast<double>(latencies.back());
    state.counters["posts_per_s"] = static_cast<double>(answered) / kSeconds;
    state.counters["lost"] = static_cast<double>(std::max<int64_t>(0, answered - stored));
    state.counters["stored_unanswered"] = static_cast<double>(std::max<int64_t>(0, stored - answered));
    state.ResumeTiming();
  }
  std::filesystem::remove_all(folder);
}

std::string manyRecordsPost(const std::string& key, int count, int x) {
  std::string records;
  for (int i = 0; i < count; ++i) {
    if (i) records += ',';
    records += R"({"cid":")" + key + "_" + std::to_string(i) + R"(","meta_id":"1_1_2","pos_x":)" + std::to_string(x) +
               R"(,"pos_y":)" + std::to_string(i % 100) + "}";
  }
  return R"({"user_id":")" + key + R"(","put_data":{"grid_objs":{"decorations":[)" + records + "]}}}";
}

// A post whose N decorations each replace a stored one, while another player connects on a
// client of its own; "other_connect_ms" is how long that connect took.
void BM_ManyRecordsReplaced(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  const std::string folder = freshFolder("devserver-records");
  const std::string owner = "records-owner", other = "records-other";
  for (auto _ : state) {
    state.PauseTiming();
    devserver::ServerLog log;
    std::filesystem::remove(folder + "records.sqlite");
    std::unique_ptr<devserver::DevServer> server = startServer(state, folder, folder + "records.sqlite", &log);
    if (!server) return;
    const int port = server->port();
    httplib::Client http("127.0.0.1", port);
    http.set_read_timeout(300);
    const std::string path = "/user/" + owner + "/gamestate";
    const std::string first = manyRecordsPost(owner, records, 1);
    if (!accepted(http.Get(path.c_str(), headersFor(owner, ""))) ||
        !accepted(http.Get(("/user/" + other + "/gamestate").c_str(), headersFor(other, ""))) ||
        !accepted(http.Post(path.c_str(), headersFor(owner, first), first, "application/json"))) {
      state.SkipWithError("the records could not be stored");
      return;
    }
    const std::string body = manyRecordsPost(owner, records, 2);
    const httplib::Headers headers = headersFor(owner, body);
    state.ResumeTiming();

    std::thread post([&] {
      if (!accepted(http.Post(path.c_str(), headers, body, "application/json"))) state.SkipWithError("the post failed");
    });
    httplib::Client otherClient("127.0.0.1", port);
    otherClient.set_read_timeout(300);
    const int64_t sent = os::monotonicMillis();
    const bool otherServed = accepted(otherClient.Get(("/user/" + other + "/gamestate").c_str(), headersFor(other, "")));
    const int64_t otherTook = os::monotonicMillis() - sent;
    post.join();

    state.PauseTiming();
    if (!otherServed) state.SkipWithError("the other player was not served");
    state.counters["other_connect_ms"] = static_cast<double>(otherTook);
    server->stop();
    server.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(records);
  std::filesystem::remove_all(folder);
}

// One signed request for the server time; range(0) 1 on a kept-alive connection, 0 on a fresh
// connection each time.
void BM_TimeRequest(benchmark::State& state) {
  const bool keptAlive = state.range(0) != 0;
  const std::string folder = freshFolder("devserver-time");
  devserver::ServerLog log;
  std::unique_ptr<devserver::DevServer> server = startServer(state, folder, folder + "time.sqlite", &log);
  if (!server) return;
  const int port = server->port();
  httplib::Client kept("127.0.0.1", port);
  kept.set_keep_alive(true);
  for (auto _ : state) {
    const httplib::Headers headers = headersFor("time-player", "");
    httplib::Client fresh("127.0.0.1", port);
    httplib::Result result = (keptAlive ? kept : fresh).Get("/time", headers);
    if (!result || result->status != 200) {
      state.SkipWithError("no answer");
      break;
    }
  }
  server->stop();
  server.reset();
  std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_ClientsPostingOnceASecond)->Arg(1)->Arg(64)->Arg(300)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_ManyRecordsReplaced)->Arg(8000)->Arg(32000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Complexity(benchmark::oN);
BENCHMARK(BM_TimeRequest)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
