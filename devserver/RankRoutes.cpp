// The leaderboard routes: the signed player's place among every player with stored train points
// ("global") or among itself and its friends ("friends"), and the board's rows. A friends board
// lists the friends only: the client adds the player's own row to it.
#include "DevServer.h"
#include "DevServerCall.h"

#include <vector>

namespace devserver {
namespace {

// Rows a board lists at most; "me" counts every player.
constexpr size_t kMaxBoardRows = 100;

rapidjson::Value rowOf(const RankRow& row, size_t place, rapidjson::Document::AllocatorType& allocator) {
  rapidjson::Value entry(rapidjson::kObjectType);
  entry.AddMember("cid", rapidjson::Value(row.userKey.data(), static_cast<rapidjson::SizeType>(row.userKey.size()), allocator), allocator);
  entry.AddMember("user_name", rapidjson::Value(row.name.data(), static_cast<rapidjson::SizeType>(row.name.size()), allocator), allocator);
  entry.AddMember("level", row.level, allocator);
  entry.AddMember("points", row.points, allocator);
  entry.AddMember("rank", static_cast<int64_t>(place), allocator);
  return entry;
}

}  // namespace

ServerReply DevServer::handleRankFriends(Call& call) { return answerRankBoard(call, true); }

ServerReply DevServer::handleRankGlobal(Call& call) { return answerRankBoard(call, false); }

ServerReply DevServer::answerRankBoard(Call& call, bool friends) {
  Refusal refusal{0, {}};
  Player signer;
  if (!checkPathUser(call, &refusal) || !ensurePlayer(call, &signer, &refusal))
    return refuse(call.service, call.request, call.userKey, call.now, refusal);
  std::vector<RankRow> rows;
  std::string error;
  if (!ranks_.board(friends ? call.userKey : std::string(), &rows, &error))
    return refuse(call.service, call.request, call.userKey, call.now, {kStoreFailed, "cannot rank the players: " + error});
  rapidjson::Document response(rapidjson::kObjectType);
  auto& allocator = response.GetAllocator();
  rapidjson::Value listed(rapidjson::kArrayType);
  int64_t place = 0;
  int64_t points = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const bool own = rows[i].userKey == call.userKey;
    if (own) {
      place = static_cast<int64_t>(i) + 1;
      points = rows[i].points;
    }
    if ((friends && own) || listed.Size() >= kMaxBoardRows) continue;
    listed.PushBack(rowOf(rows[i], i + 1, allocator), allocator);
  }
  rapidjson::Value me(rapidjson::kObjectType);
  me.AddMember("rank", place, allocator);
  me.AddMember("points", points, allocator);
  me.AddMember("actual_points", points, allocator);
  response.AddMember("me", me, allocator);
  response.AddMember("ranks", listed, allocator);
  return success(call, &response);
}

}  // namespace devserver
