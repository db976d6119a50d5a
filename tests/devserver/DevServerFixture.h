// The development server in-process on a free loopback port, with its database in a temporary
// folder and a fixed server clock, and a client that signs requests the way the game does
// (written here from the protocol, not taken from the server).
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <rapidjson/document.h>

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "devserver/DevServer.h"
#include "tests/support/TempFolder.h"

struct sqlite3_stmt;

namespace devtest {

extern const char kSalt[];
extern const char kSocialKey[];
extern const char kGameCode[];
extern const char kUserKey[];
// Two more players for the features between players (friends, gifts, help, visits).
extern const char kSecondUserKey[];
extern const char kThirdUserKey[];
constexpr int64_t kServerNow = 1750000000;
// A test client waits this long for the server: the time-out only ends a test whose server hangs,
// while a loaded machine under the sanitizers may take seconds over a large body.
constexpr time_t kClientTimeoutSeconds = 120;

// Gives a test's own client the fixture's time-outs.
void setPatientTimeouts(httplib::Client* client);

// A reply as the client sees it.
struct Answer {
  int httpStatus = 0;
  std::string body;
  std::string hash;
  rapidjson::Document json;
  bool status = false;  // the envelope's status
  int code = 0;         // the envelope's status code

  bool hashMatches() const;  // the hash is the SHA-256 of the salt and the body
  const rapidjson::Value& response() const;  // "Response", or null
};

// Headers of a request before signing; tests change them to make it wrong.
struct Signing {
  std::string gameCode = kGameCode;
  std::string userKey = kUserKey;
  std::string userType = "0";
  std::string version = "1";
  std::string platform = "1";
  int64_t timestamp = kServerNow;
  std::string timestampText;  // when set, sent instead of the number
  bool withChecksum = true;
  std::string checksumOverride;  // when set, sent instead of the computed checksum
};

class DevServerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Sets up the test's server before it opens and listens.
  virtual void configure(devserver::DevServer&) {}
  devserver::DevServer& server() { return *server_; }
  // Stops the server and starts a new one on the same database, on its port or another free one.
  void restartServer(bool samePort = false);
  const std::string& databasePath() const { return databasePath_; }

  // A game-server (or log-server) request signed as the game signs it.
  Answer game(const std::string& method, const std::string& path, const std::string& body = "",
              const Signing& signing = Signing());
  // The headers of such a request, for a client of the test's own.
  httplib::Headers gameHeaders(const std::string& body, const Signing& signing = Signing());
  // A social-server request with the social checksum.
  Answer social(const std::string& path, const std::string& body, const Signing& signing = Signing());
  Answer send(const std::string& method, const std::string& path, const httplib::Headers& headers,
              const std::string& body);

  // The connect request of the test user; the reply's "data".
  rapidjson::Document connect(const std::string& userKey = kUserKey);
  // Makes the player through the real routes, as its first start does (the configuration, then
  // the connect that creates the guest with its starter farm); its invite code.
  std::string makePlayer(const std::string& userKey);
  // A game-server request signed as that player.
  Answer gameAs(const std::string& userKey, const std::string& method, const std::string& path,
                const std::string& body = "");
  // A POST of that player under its own "/user/<key>" path, e.g. tail "/train/request".
  Answer postUnder(const std::string& userKey, const std::string& tail, const std::string& body);
  // A game-state post of the test user with that body.
  Answer post(const std::string& body, const std::string& userKey = kUserKey);

  // The stored section as JSON text, read with a connection of the test's own; empty when absent.
  std::string storedSection(const std::string& name, const std::string& userKey = kUserKey);
  // Runs SQL on the database with the test's own connection; false with the error logged.
  bool sql(const std::string& statement);
  // One integer from a query of the test's own connection.
  int64_t count(const std::string& query);
  // One text from such a query; empty when the value is null.
  std::string text(const std::string& query);

  static std::string checksum(const Signing& signing, const std::string& body);

 private:
  // A request with the default time stamp gets one of its own, as requests a second apart do, so
  // that two equal requests are not taken for a replay.
  Signing stamped(const Signing& signing);
  void startServer(int port = 0);
  // Hands the first row of the query to read; false (and a test failure) without one.
  bool firstRow(const std::string& query, const std::function<void(sqlite3_stmt*)>& read);

  int sequence_ = 0;
  std::unique_ptr<testsupport::TempFolder> folder_;
  std::string databasePath_;
  std::unique_ptr<devserver::DevServer> server_;
  std::unique_ptr<httplib::Client> client_;
};

}  // namespace devtest
