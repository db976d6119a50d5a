// The in-process server fixture and its signing client.
#include "DevServerFixture.h"

#include <sqlite3.h>

#include "devserver/JsonText.h"
#include "devserver/StateStore.h"
#include "platform/java/UtilHelper.h"
#include "platform/os/os.h"

namespace devtest {

// Runs a real server inside the test process on a temporary database and talks to it over local
// HTTP as a signing client. A request helper such as game or social stamps and signs a Signing,
// passes it to send, and gets back an Answer whose envelope is already read. The sql, firstRow and
// storedSection helpers bypass the server and open the same database file on a connection of their
// own. Server and client share the keys below, so a checksum made here matches the one the server
// works out.
const char kSalt[] = "fixture-salt-0123456789ab";
const char kSocialKey[] = "fixture-social-key-0123456789abcdefghijklmn";
const char kGameCode[] = "farm";
const char kUserKey[] = "guest-7";
const char kSecondUserKey[] = "guest-8";
const char kThirdUserKey[] = "guest-9";

namespace {

std::string sha256(const std::string& text) { return javaside::UtilHelper::sha256Hex(text); }

// Fills status and code from the reply's envelope, whose name may be spelled with either case. A
// body that is not a JSON object leaves both at their defaults. A status that is not a boolean
// counts as false and a code that is not an integer as 0.
void readEnvelope(Answer* answer) {
  answer->json.Parse(answer->body.c_str(), answer->body.size());
  if (answer->json.HasParseError() || !answer->json.IsObject()) return;
  for (const char* key : {"Required", "required"}) {
    auto it = answer->json.FindMember(key);
    if (it == answer->json.MemberEnd() || !it->value.IsObject()) continue;
    auto status = it->value.FindMember("status");
    auto code = it->value.FindMember("statusCode");
    answer->status = status != it->value.MemberEnd() && status->value.IsBool() && status->value.GetBool();
    answer->code = code != it->value.MemberEnd() && code->value.IsInt() ? code->value.GetInt() : 0;
  }
}

}  // namespace

// The hash covers the salt followed by the exact body bytes, so it is taken from the raw text and
// not from the parsed JSON. A reply without the header never matches.
bool Answer::hashMatches() const { return !hash.empty() && hash == sha256(std::string(kSalt) + body); }

// Gives a JSON null when there is no such member, so callers should test IsObject before reading
// on. Otherwise the reference points into this Answer and is good only as long as the Answer
// lives.
const rapidjson::Value& Answer::response() const {
  static const rapidjson::Value none;
  if (!json.IsObject()) return none;
  auto it = json.FindMember("Response");
  return it == json.MemberEnd() ? none : it->value;
}

void DevServerTest::SetUp() {
  os::testing::captureLog();
  folder_ = std::make_unique<testsupport::TempFolder>();
  databasePath_ = folder_->path() + "devserver.sqlite";
  startServer();
}

// The database file stays in place, so the new server opens what the old one stored. The port has
// to be read before the old server is destroyed, and the old server must be gone before its port
// can be taken again.
void DevServerTest::restartServer(bool samePort) {
  const int port = samePort ? server_->port() : 0;
  client_.reset();
  server_->stop();
  server_.reset();
  startServer(port);
}

void DevServerTest::startServer(int port) {
  devserver::ServerSettings settings;
  settings.requestSalt = kSalt;
  settings.socialKey = kSocialKey;
  settings.gameCode = kGameCode;
  server_ = std::make_unique<devserver::DevServer>(settings, nullptr);
  // The clock is fixed, so times the server stores can be compared exactly. configure comes after
  // it and before open, which lets a derived fixture replace the clock or change settings the
  // opening depends on.
  server_->setClock([] { return kServerNow; });
  configure(*server_);
  std::string error;
  ASSERT_TRUE(server_->open(databasePath_, FARM_DEVSERVER_CATALOGUE_DIR, &error)) << error;
  ASSERT_TRUE(server_->listen(port, &error)) << error;
  server_->start();
  // The client uses the port the server reports, because the port passed in is 0 when the caller
  // does not ask for a particular one.
  client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
  setPatientTimeouts(client_.get());
}

void setPatientTimeouts(httplib::Client* client) {
  client->set_connection_timeout(kClientTimeoutSeconds);
  client->set_read_timeout(kClientTimeoutSeconds);
  client->set_write_timeout(kClientTimeoutSeconds);
}

// The client and server go before the folder, so the database is no longer in use when its file is
// deleted. The server may be null if the set-up stopped early.
void DevServerTest::TearDown() {
  client_.reset();
  if (server_) server_->stop();
  server_.reset();
  folder_.reset();
  os::testing::reset();
}

// The order of the parts is the signature's format: salt, game code, timestamp, version, user key,
// user type, platform, body. timestampText, when given, replaces the number, so a test can sign a
// timestamp that is not a number.
std::string DevServerTest::checksum(const Signing& s, const std::string& body) {
  std::string timestamp = s.timestampText.empty() ? std::to_string(s.timestamp) : s.timestampText;
  return sha256(std::string(kSalt) + s.gameCode + timestamp + s.version + s.userKey + s.userType + s.platform + body);
}

Answer DevServerTest::send(const std::string& method, const std::string& path, const httplib::Headers& headers,
                           const std::string& body) {
  Answer answer;
  // GET, DELETE and OPTIONS go out without a body, even if one was passed in. Any method name not
  // listed is sent as OPTIONS.
  httplib::Result result = method == "GET"      ? client_->Get(path.c_str(), headers)
                           : method == "POST"   ? client_->Post(path.c_str(), headers, body, "application/json")
                           : method == "PUT"    ? client_->Put(path.c_str(), headers, body, "application/json")
                           : method == "DELETE" ? client_->Delete(path.c_str(), headers)
                                                : client_->Options(path.c_str(), headers);
  EXPECT_TRUE(result) << method << " " << path << " got no reply";
  // Without a reply the result must not be read; the test has already been marked as failed, and
  // the caller gets an Answer with default values.
  if (!result) return answer;
  answer.httpStatus = result->status;
  answer.body = result->body;
  answer.hash = result->get_header_value("X-ZAR-RESPONSE-HASH");
  readEnvelope(&answer);
  return answer;
}

Signing DevServerTest::stamped(const Signing& signing) {
  Signing s = signing;
  // Only an untouched default time is moved, by 0 to 199 seconds, so that identical requests in a
  // row get different timestamps and checksums. The offset stays inside the five minutes the
  // server allows. A time or text the test chose itself is sent as it is.
  if (s.timestamp == kServerNow && s.timestampText.empty()) s.timestamp += sequence_++ % 200;
  return s;
}

Answer DevServerTest::game(const std::string& method, const std::string& path, const std::string& body,
                           const Signing& signing) {
  return send(method, path, gameHeaders(body, signing), body);
}

httplib::Headers DevServerTest::gameHeaders(const std::string& body, const Signing& signing) {
  // Stamped once, so that the timestamp header and the checksum use the same time; a second call
  // would move the sequence on and the two would disagree.
  const Signing s = stamped(signing);
  httplib::Headers headers{{"X-ZAR-GAME-CODE", s.gameCode},     {"X-ZAR-GAME-VERSION", s.version},
                           {"X-ZAR-USER-KEY", s.userKey},       {"X-ZAR-USER-TYPE", s.userType},
                           {"X-ZAR-DEVICE-PLATFORM", s.platform}, {"X-ZAR-LANG-CODE", "0"},
                           {"X-ZAR-GAME-ID", "1"}};
  if (s.withChecksum) {
    headers.emplace("X-ZAR-TIMESTAMP", s.timestampText.empty() ? std::to_string(s.timestamp) : s.timestampText);
    // An override replaces the computed checksum, which lets a test send a wrong one while the
    // other headers stay valid.
    headers.emplace("X-ZAR-CHECKSUM", s.checksumOverride.empty() ? checksum(s, body) : s.checksumOverride);
  }
  return headers;
}

Answer DevServerTest::social(const std::string& path, const std::string& body, const Signing& signing) {
  const Signing s = stamped(signing);
  std::string timestamp = std::to_string(s.timestamp);
  httplib::Headers headers{{"X-ZAR-GAME-CODE", s.gameCode}, {"X-ZAR-USER-KEY", s.userKey},
                           {"X-ZAR-USER-TYPE", s.userType}, {"X-ZAR-TIMESTAMP", timestamp}};
  // Social requests are signed differently: user key, body, timestamp and then the social key at
  // the end, with no salt, version or platform.
  if (s.withChecksum)
    headers.emplace("X-ZAR-CHECKSUM", s.checksumOverride.empty()
                                          ? sha256(s.userKey + body + timestamp + kSocialKey)
                                          : s.checksumOverride);
  return send("POST", path, headers, body);
}

rapidjson::Document DevServerTest::connect(const std::string& userKey) {
  Signing signing;
  signing.userKey = userKey;
  Answer answer = game("GET", "/user/" + userKey + "/gamestate?imei=x&device=y", "", signing);
  rapidjson::Document data;
  EXPECT_TRUE(answer.status) << answer.body;
  const rapidjson::Value& response = answer.response();
  // Copied with the new document's own allocator, because the answer and its memory are gone once
  // this returns. Without data the result is a null document.
  if (response.IsObject() && response.HasMember("data")) data.CopyFrom(response["data"], data.GetAllocator());
  return data;
}

Answer DevServerTest::gameAs(const std::string& userKey, const std::string& method, const std::string& path,
                             const std::string& body) {
  Signing signing;
  signing.userKey = userKey;
  return game(method, path, body, signing);
}

// Asks for the configuration and then the game state, as that user. The state reply carries the
// invite code, which is returned; an empty string means the failure has already been reported.
std::string DevServerTest::makePlayer(const std::string& userKey) {
  EXPECT_TRUE(gameAs(userKey, "GET", "/server/config").status);
  Answer answer = gameAs(userKey, "GET", "/user/" + userKey + "/gamestate");
  EXPECT_TRUE(answer.status) << answer.body;
  const rapidjson::Value& response = answer.response();
  if (!response.IsObject() || !response.HasMember("inviteCode") || !response["inviteCode"].IsString()) {
    ADD_FAILURE() << userKey << " got no invite code: " << answer.body;
    return std::string();
  }
  return response["inviteCode"].GetString();
}

Answer DevServerTest::postUnder(const std::string& userKey, const std::string& tail, const std::string& body) {
  return gameAs(userKey, "POST", "/user/" + userKey + tail, body);
}

Answer DevServerTest::post(const std::string& body, const std::string& userKey) {
  Signing signing;
  signing.userKey = userKey;
  return game("POST", "/user/" + userKey + "/gamestate", body, signing);
}

bool DevServerTest::sql(const std::string& statement) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open(databasePath_.c_str(), &db) == SQLITE_OK;
  // The server's writer may be committing a request still under way.
  if (ok) sqlite3_busy_timeout(db, 5000);
  char* message = nullptr;
  // The file is shared with the running server, so the busy timeout set above makes a locked
  // database wait up to five seconds instead of failing at once.
  ok = ok && sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
  // SQLite gives a message of its own only when the statement ran and failed. If the open failed,
  // message is still null and the text comes from the connection.
  if (!ok) ADD_FAILURE() << statement << ": " << (message ? message : sqlite3_errmsg(db));
  sqlite3_free(message);
  sqlite3_close(db);
  return ok;
}

// A query without a row counts as a test failure, like one that does not compile. The callback
// must copy what it needs, since column pointers end with the statement, which is finalized before
// the connection closes.
bool DevServerTest::firstRow(const std::string& query, const std::function<void(sqlite3_stmt*)>& read) {
  sqlite3* db = nullptr;
  sqlite3_stmt* statement = nullptr;
  bool found = false;
  if (sqlite3_open(databasePath_.c_str(), &db) == SQLITE_OK &&
      sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    read(statement);
    found = true;
  } else {
    ADD_FAILURE() << query << ": " << sqlite3_errmsg(db);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return found;
}

int64_t DevServerTest::count(const std::string& query) {
  // Stays at -1 when there is no row, so a failed query cannot be mistaken for a count of 0.
  int64_t value = -1;
  firstRow(query, [&value](sqlite3_stmt* row) { value = sqlite3_column_int64(row, 0); });
  return value;
}

std::string DevServerTest::text(const std::string& query) {
  std::string value;
  firstRow(query, [&value](sqlite3_stmt* row) {
    // A NULL column gives a null pointer, which cannot be assigned to a string, so it is read as
    // empty text.
    if (const unsigned char* column = sqlite3_column_text(row, 0)) value = reinterpret_cast<const char*>(column);
  });
  return value;
}

// Loads the player's whole state through the server's own StateStore and writes one section back
// as JSON, so tests need not know how it is spread over tables. The result is empty both when the
// section is absent and when the load fails.
std::string DevServerTest::storedSection(const std::string& name, const std::string& userKey) {
  sqlite3* db = nullptr;
  std::string text;
  rapidjson::Document state;
  std::string error;
  if (sqlite3_open(databasePath_.c_str(), &db) == SQLITE_OK &&
      devserver::StateStore(db, userKey, 0).load(&state, &error)) {
    auto section = state.FindMember(name.c_str());
    if (section != state.MemberEnd()) text = devserver::JsonText::write(section->value);
  }
  sqlite3_close(db);
  return text;
}

}  // namespace devtest
