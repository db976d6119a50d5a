// TKMoleMineModel: the mole mine's saved record (object type 38): its state, the start of the
// current run, the dynamite spent on it and the reward it yields. No catalogue row stands
// behind it; the change set keeps it as the single map "mole_mine".
#pragma once

#include <cstdint>
#include <string>

#include "Classes/Common/TKItemKeys.h"
#include "TKObject.h"

// Locked, free, processing, completed.
enum tk_kMineState {
  kMineStateLocked = 0,
  kMineStateFree = 1,
  kMineStateProcessing = 2,
  kMineStateCompleted = 3,
};

class TKMoleMineModel : public TKObject {
 public:
  // Where the mine stands on the farm layer.
  static constexpr float kLayerX = 1730;
  static constexpr float kLayerY = 2670;

  // Client id "1", no reward, no dynamite, start 0, free.
  TKMoleMineModel();
  // Reads "cid", "mine_start_time", "reward_meta_id", "mine_dynamite_count" and "mine_state" as
  // they stand (missing: empty, -1, empty, -1 and 1).
  explicit TKMoleMineModel(KWMap* map);

  GridPoint getLocation() override;
  tk_kObjectType getObjectType() override { return kObjectTypeMoleMine; }
  void setOrientation(tk_kObjectOrientation) override {}
  // "mine.png" whatever the orientation; autoreleased.
  engine::String* getImagesPath(tk_kObjectOrientation orientation) override;
  // A new map (the caller releases it) of the five saved fields.
  KWMap* getMapR() override;

  tk_kMineState getMineState() const { return m_state; }
  void setMineState(tk_kMineState state) { m_state = state; }
  int64_t getStartTime() const { return m_startTime; }
  void setStartTime(int64_t start) { m_startTime = start; }
  int getDynamiteCount() const { return m_dynamiteCount; }
  void setDynamiteCount(int count) { m_dynamiteCount = count; }
  const std::string& getRewardMeta() const { return m_reward; }
  void setRewardMeta(const std::string& reward) { m_reward = reward; }
  const std::string& getMineCID() const { return m_cid; }
  static std::string getMoleMetaId() { return TKItemKey::kMoleMine; }
  // Length of the current run in seconds: the dynamite count times the mine's wait time.
  int32_t getRunDuration() const;
  // Server second at which the current run ends: its start plus its length.
  int64_t getFinishTime() const;
  // Records the record in the change set.
  void updateMineItemsOnServer();

 private:
  std::string m_cid = "1";
  std::string m_reward;
  int m_dynamiteCount = 0;
  int64_t m_startTime = 0;
  tk_kMineState m_state = kMineStateFree;
};
