// The connect reply of a stored state: every section and record as stored, in stored order, the
// awards the user has not had yet, the vouchers of the voucher table; a stored record that is
// not one JSON value fails the read instead of breaking the reply.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "DevServerFixture.h"
#include "devserver/JsonText.h"
#include "devserver/StateStore.h"

namespace devtest {
namespace {

using devserver::DevServer;
using devserver::JsonText;

struct StoredVoucher {
  const char* sender;
  const char* senderName;
  int amount;
  int64_t sent;
};

class ConnectReplyTest : public DevServerTest {
 protected:
  // Replaces everything stored of the player's state with the state of that text.
  void store(const std::string& userKey, const rapidjson::Document& state) {
    ASSERT_TRUE(sql("DELETE FROM sections WHERE user_key = '" + userKey + "'; DELETE FROM records WHERE user_key = '" +
                    userKey + "'"));
    sqlite3* db = nullptr;
    std::string error;
    ASSERT_EQ(sqlite3_open(databasePath().c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    const bool saved = devserver::StateStore(db, userKey, kServerNow).save(state, &error);
    sqlite3_close(db);
    ASSERT_TRUE(saved) << error;
  }

  void addVoucher(const std::string& userKey, const StoredVoucher& voucher) {
    ASSERT_TRUE(sql("INSERT INTO vouchers (receiver_key, sender_key, sender_name, amount, sent) VALUES ('" + userKey +
                    "', '" + voucher.sender + "', '" + voucher.senderName + "', " + std::to_string(voucher.amount) +
                    ", " + std::to_string(voucher.sent) + ")"));
  }
};

rapidjson::Document parsed(const std::string& text) {
  rapidjson::Document document;
  document.Parse(text.c_str(), text.size());
  EXPECT_FALSE(document.HasParseError()) << text;
  return document;
}

// The "data" a connect must carry for the stored state: the state as it is, its awards replaced
// by those kept, and the table's vouchers, last, instead of any stored.
rapidjson::Document expectedData(const rapidjson::Document& stored, const char* keptAwards,
                                 const std::vector<StoredVoucher>& vouchers, const std::string& userKey) {
  rapidjson::Document data;
  auto& allocator = data.GetAllocator();
  data.CopyFrom(stored, allocator);
  if (keptAwards) data["awards"].CopyFrom(parsed(keptAwards), allocator);
  data.RemoveMember("vouchers");
  rapidjson::Value list(rapidjson::kArrayType);
  for (const StoredVoucher& voucher : vouchers) {
    rapidjson::Value entry(rapidjson::kObjectType);
    entry.AddMember("receiver_id", rapidjson::Value(userKey.c_str(), allocator), allocator);
    entry.AddMember("amount", voucher.amount, allocator);
    entry.AddMember("sender_id", rapidjson::StringRef(voucher.sender), allocator);
    entry.AddMember("sender_name", rapidjson::StringRef(voucher.senderName), allocator);
    entry.AddMember("ts", voucher.sent, allocator);
    list.PushBack(entry, allocator);
  }
  data.AddMember("vouchers", list, allocator);
  return data;
}

struct StoredStateCase {
  const char* name;
  const char* state;
  const char* keptAwards;  // the awards the reply keeps; null when the state has none
  std::vector<StoredVoucher> vouchers;
};

TEST_F(ConnectReplyTest, ConnectCarriesTheStoredStateAsItIsStored) {
  const StoredStateCase cases[] = {
      {"lists in and out of the grid",
       R"({"user":{"cid":"K","updated":10,"coins":5},
           "animals":[{"cid":"a1","meta_id":"1_4_1","habitat_id":"h1"},{"cid":"a2","last_feed_time":-3}],
           "maker_operations":[{"cid":"op1","maker_id":"m1","order_id":1}],
           "tutorial":[3,"step",null,true,1.5,[1,[2]],{"deep":{"er":[]}}],
           "flags":7,
           "grid_objs":{"trees":[{"cid":"t1","pos_x":1},{"cid":"t2","pos_x":2}],"barn":{"level":2},
                        "makers":[{"cid":"m1","state":3}],"mode":"x"},
           "user_info":{"name":"Farmer"}})",
       nullptr,
       {}},
      {"empty lists",
       R"({"user":{"cid":"K"},"animals":[],"maker_outputs":[],
           "grid_objs":{"trees":[],"patches":[],"barn":{}},"orders":[]})",
       nullptr,
       {}},
      {"awards older and newer than the user",
       R"({"user":{"cid":"K","updated":100},
           "awards":[{"cid":"w1","updated_at":50},{"cid":"w2","updated_at":100},{"cid":"w3","updated_at":150},
                     {"cid":"w4"},7,{"cid":"w5","updated_at":101}],
           "animals":[{"cid":"a1"}]})",
       R"([{"cid":"w3","updated_at":150},{"cid":"w5","updated_at":101}])",
       {}},
      {"stored vouchers give way to the table's",
       R"({"user":{"cid":"K"},"vouchers":[{"sender_id":"old","amount":9}],"animals":[{"cid":"a1"}]})",
       nullptr,
       {{"friend-1", "Friend One", 3, 1700000000}, {"friend-2", "Friend Two", 1, 1700000100}}},
      {"stored vouchers and none in the table", R"({"vouchers":[{"sender_id":"old"}],"user":{"cid":"K"}})", nullptr,
       {}},
      {"records with unicode and escapes",
       R"({"user":{"cid":"K","user_name":"Zo\u00eb \"Z\" \\ /"},
           "animals":[{"cid":"a\u00e9","name":"Caf\u00e9 \u2615 \ud83d\udc04","note":"tab\tnew\nline\r\u0000nul\u001f"}],
           "grid_objs":{"decorations":[{"cid":"d1","text":"]},{\"x\":[","quote":"\"}"}]},
           "messages":[{"cid":"m1","body":"\u65e5\u672c \\u0041"}]})",
       nullptr,
       {}},
  };
  int n = 0;
  for (const StoredStateCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string userKey = "reply-player-" + std::to_string(n++);
    makePlayer(userKey);
    const rapidjson::Document stored = parsed(c.state);
    store(userKey, stored);
    for (const StoredVoucher& voucher : c.vouchers) addVoucher(userKey, voucher);

    Answer answer = gameAs(userKey, "GET", "/user/" + userKey + "/gamestate");
    ASSERT_TRUE(answer.status) << answer.body;
    const rapidjson::Value& data = answer.response()["data"];
    // Written out, so that the order of sections, members and records counts too.
    EXPECT_EQ(JsonText::write(data), JsonText::write(expectedData(stored, c.keptAwards, c.vouchers, userKey)));
  }
}

// A record changed behind the server's back (a damaged file, a hand edit) must not reach the
// reply: the read fails and the reply stays one JSON document.
TEST_F(ConnectReplyTest, StoredRecordThatIsNotOneJsonValueFailsTheConnect) {
  struct BadRecord {
    const char* name;
    const char* list;
    const char* body;  // an SQL expression
  };
  const BadRecord cases[] = {
      {"truncated", "animals", R"('{"cid":"a1"')"},
      {"closes the list early", "animals", R"('{"cid":"a1"}],"user":{"cid":"x"},"more":[{}')"},
      {"two values", "grid_objs/trees", "'{} {}'"},
      {"empty", "grid_objs/trees", "''"},
      {"more after a NUL", "animals", "CAST(X'7B7D002C7B7D' AS TEXT)"},
      {"a bare word", "maker_operations", "'cid'"},
  };
  makePlayer(kUserKey);
  const rapidjson::Document stored = parsed(R"({"user":{"cid":"K"},"animals":[{"cid":"a1"},{"cid":"a2"}],
      "maker_operations":[{"cid":"op1"}],"grid_objs":{"trees":[{"cid":"t1"}]}})");
  for (const BadRecord& c : cases) {
    SCOPED_TRACE(c.name);
    store(kUserKey, stored);
    ASSERT_TRUE(sql(std::string("UPDATE records SET body = ") + c.body + " WHERE user_key = '" + kUserKey +
                    "' AND list = '" + c.list + "' AND id = (SELECT MIN(id) FROM records WHERE user_key = '" +
                    kUserKey + "' AND list = '" + c.list + "')"));
    Answer answer = game("GET", "/user/" + std::string(kUserKey) + "/gamestate");
    ASSERT_TRUE(answer.json.IsObject()) << answer.body;
    EXPECT_FALSE(answer.status);
    EXPECT_EQ(answer.code, DevServer::kStoreFailed);
  }
  // Mended, the same farm connects again.
  store(kUserKey, stored);
  EXPECT_TRUE(game("GET", "/user/" + std::string(kUserKey) + "/gamestate").status);
}

}  // namespace
}  // namespace devtest
