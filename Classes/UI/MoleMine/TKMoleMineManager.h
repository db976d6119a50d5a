// TKMoleMineManager: the mole mine's rules, one per own game state: its constants, its record,
// placing the mine on the farm, taps on it, starting a run, the run's timer, completion and the
// award. The feature is off until the game constants carry the mine's constants; while off, a
// tap only shows the coming-soon bubble.
#pragma once

#include <string>

#include "Classes/Backend/Models/TKMoleMineModel.h"
#include "Classes/Main/TKPremiumItemType.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"

class KWMap;
class TKMoleMine;

class TKMoleMineManager : public engine::Ref {
 public:
  TKMoleMineManager() = default;
  ~TKMoleMineManager() override;
  TKMoleMineManager(const TKMoleMineManager&) = delete;
  TKMoleMineManager& operator=(const TKMoleMineManager&) = delete;

  // Makes the record when there is none (locked below the unlock level), puts the mine on the
  // farm and checks a run under way.
  void loadMoleMine();
  // Takes the server's record when none is held yet; a record without a reward is dropped so
  // that the next load makes a fresh one. Always true.
  bool loadModelFromServer(KWMap* map);
  // A tap on the mine: the bubbles, the dynamite popup, or collecting a finished run.
  void handleTouchOnMoleMine();
  // Starts a run of count sticks of dynamiteKey. The reward is drawn first: without one nothing
  // is taken and no run starts.
  void startProcessing(const std::string& dynamiteKey, int count);
  // On the own farm: completes the run when it ends now, else arms the node's timer.
  void checkRemainingProcessTime();
  // A run under way becomes completed (recorded); the node shows it.
  void mineOperationDone();
  // Gives the reward of a completed run and frees the mine, recorded in the same posting bracket.
  void awardUserWithMineOutputProduct();
  // A new farm object for the record on the main layer (tag 1004), replacing an earlier one.
  void addMoleMineToGrid();

  // The constants; -1 (null for the weights) when the map or the key is missing.
  int getMoleMineUnlockLevel() const;
  int getWaitTime() const;
  int speedUpCost() const;
  int getMinDynamiteUseLimit() const;
  int getMaxDynamiteUseLimit() const;
  KWMap* getOutPutItemsProbMap() const;
  std::string getMoleMineName() const;
  int getCurrencyType() const { return kGPremiumItemTypeGems; }
  bool getIsMineEnabled() const { return m_enabled; }

  // A reward "key_count": the text before the last "_" and the decimal number after it (empty
  // and 0 for an empty reward; 0 for an empty or non-numeric tail).
  static std::string truncateAndGetItemKey(const std::string& reward);
  static int truncateAndGetItemCount(const std::string& reward);

  TKMoleMineModel* getMoleMineModel() const { return m_model.get(); }
  // The mine's node inside its farm object, or none.
  static TKMoleMine* findMineNode();

 private:
  static KWMap* constants();
  int constant(const char* key) const;
  void refreshEnabled();
  void showBubble(const std::string& text) const;
  void setModel(TKMoleMineModel* model);

  bool m_enabled = false;
  KWRef<TKMoleMineModel> m_model;
};
