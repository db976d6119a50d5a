// TKPlayerRankModel: one row of a train points leaderboard: the player, the farm name shown, the
// server's rank, the level and the train points.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Ref.h"

class KWMap;

class TKPlayerRankModel : public engine::Ref {
 public:
  TKPlayerRankModel() = default;

  // Reads "rank", "level", "cid", "user_name" and "points"; a missing key reads 0 or empty, and
  // negative points read 0.
  void populatePlayerRankModel(KWMap* row);

  const std::string& getPlayerId() const { return m_playerId; }
  const std::string& getPlayerFarmName() const { return m_farmName; }
  int32_t getPlayerRank() const { return m_rank; }
  int32_t getPlayerLevel() const { return m_level; }
  uint32_t getPlayerTrainPoints() const { return m_trainPoints; }

  void setPlayerId(const std::string& id) { m_playerId = id; }
  void setFarmName(const std::string& name) { m_farmName = name; }
  void setPlayerRank(int32_t rank) { m_rank = rank; }
  void setPlayerLevel(int32_t level) { m_level = level; }
  void setTrainPoints(uint32_t points) { m_trainPoints = points; }

 private:
  std::string m_playerId;
  std::string m_farmName;
  int32_t m_rank = 0;
  int32_t m_level = 0;
  uint32_t m_trainPoints = 0;
};
