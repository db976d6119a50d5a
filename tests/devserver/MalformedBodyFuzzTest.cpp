// A seeded batch of malformed bodies, each correctly signed so that it reaches the body parse
// and the stores: the server answers every one with an envelope, keeps serving, and its database
// stays whole with every stored section still JSON.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "DevServerFixture.h"
#include "devserver/JsonText.h"
#include "platform/os/os.h"

namespace devtest {
namespace {

constexpr int kBodies = 300;
constexpr unsigned kSeed = 47;

const char kValidPost[] =
    R"({"put_data":{"grid_objs":{"decorations":[{"cid":"d1","meta_id":"1_1_1","pos_x":1,"pos_y":2}],)"
    R"("barn":{"level":2}},"user":{"cid":"guest-7","coins":100},"barn_items":[{"cid":"b1","count":3}]},)"
    R"("delete_data":{"obstacles":[{"cid":"guest-7_8"}]},"session_id":1,"user_id":"guest-7"})";

const char* const kFragments[] = {"{",    "}",    "[",     "]",    ",",         ":",     "\"",  "null",
                                  "true", "1e999", "-0",   "\\u0000", "\xff\xfe", "\"cid\"", "[]", "{}",
                                  "\"put_data\"", "\"delete_data\"", "\"grid_objs\"", "99999999999999999999"};

int pick(int bound) { return os::rand() % bound; }

// One malformed variant of a valid post: cut, flipped, spliced, nested or retyped.
std::string mutate(const std::string& valid) {
  std::string body = valid;
  switch (pick(7)) {
    case 0:  // cut short
      body.resize(static_cast<size_t>(pick(static_cast<int>(body.size()))));
      break;
    case 1:  // random bytes overwritten
      for (int n = 1 + pick(6); n > 0; --n) body[static_cast<size_t>(pick(static_cast<int>(body.size())))] =
          static_cast<char>(pick(256));
      break;
    case 2:  // fragments spliced in
      for (int n = 1 + pick(4); n > 0; --n)
        body.insert(static_cast<size_t>(pick(static_cast<int>(body.size()))),
                    kFragments[pick(sizeof(kFragments) / sizeof(kFragments[0]))]);
      break;
    case 3: {  // deep nesting
      int depth = 40 + pick(4000);
      body = "{\"put_data\":{\"x\":" + std::string(static_cast<size_t>(depth), '[') +
             std::string(static_cast<size_t>(pick(2) ? depth : depth / 2), ']') + "}}";
      break;
    }
    case 4: {  // a section of the wrong type
      const char* const values[] = {"1", "\"text\"", "null", "[1,2]", "[[]]", "{\"cid\":5}", "[null]"};
      const char* const sections[] = {"put_data", "delete_data", "grid_objs", "decorations", "user", "obstacles"};
      std::string section = std::string("\"") + sections[pick(6)] + "\":";
      size_t at = body.find(section);
      if (at != std::string::npos) body.insert(at + section.size(), std::string(values[pick(7)]) + ",\"y\":");
      break;
    }
    case 5:  // not an object at all
      body = std::string(kFragments[pick(sizeof(kFragments) / sizeof(kFragments[0]))]) + body.substr(0, 10);
      break;
    default:  // a large run of one byte
      body.insert(static_cast<size_t>(pick(static_cast<int>(body.size()))),
                  std::string(static_cast<size_t>(1 + pick(20000)), "a\"{[\\"[pick(5)]));
      break;
  }
  return body;
}

class ServerMalformedBodyFuzzTest : public DevServerTest {};

TEST_F(ServerMalformedBodyFuzzTest, ServerAnswersEveryBodyAndItsDatabaseStaysWhole) {
  os::srand(kSeed);
  connect();
  const char* const paths[] = {"/user/guest-7/gamestate", "/updateInAppTrans/guest-7", "/user/guest-7/fb/update",
                               "/log/logBatchJson"};
  int refused = 0;
  for (int i = 0; i < kBodies; ++i) {
    const std::string body = mutate(kValidPost);
    const bool toSocial = pick(8) == 0;
    Answer answer = toSocial ? social("/social/me/email", body) : game("POST", paths[pick(4)], body);
    SCOPED_TRACE("body " + std::to_string(i) + ": " + body.substr(0, 120));
    ASSERT_EQ(answer.httpStatus, 200);
    ASSERT_TRUE(answer.json.IsObject()) << answer.body;
    EXPECT_TRUE(answer.hashMatches());
    if (!answer.status) ++refused;
  }
  EXPECT_GT(refused, kBodies / 2);

  EXPECT_TRUE(game("GET", "/time").status);
  EXPECT_EQ(server().integrityCheck(), "ok");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(databasePath().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* rows = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name, body FROM sections", -1, &rows, nullptr), SQLITE_OK);
  int sections = 0;
  while (sqlite3_step(rows) == SQLITE_ROW) {
    rapidjson::Document section;
    EXPECT_TRUE(devserver::JsonText::parse(reinterpret_cast<const char*>(sqlite3_column_text(rows, 1)), &section))
        << sqlite3_column_text(rows, 0);
    ++sections;
  }
  sqlite3_finalize(rows);
  sqlite3_close(db);
  EXPECT_GT(sections, 0);
  // The farm still loads, and a valid post still applies.
  EXPECT_TRUE(connect()["grid_objs"].IsObject());
  EXPECT_TRUE(post(kValidPost).status);
}

}  // namespace
}  // namespace devtest
