// An achievement of the configuration store: the player action that advances it, for which item,
// and per stage the target count, the rewards and, for timed achievements, the minutes allowed.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "virtual_goods/catalogue/VGItem.h"
#include "Classes/Catalogue/TKVGCatalogueNode.h"
#include "Classes/Catalogue/TKVGRowReader.h"


class TKVGQuestItem : public TKVGRowReader<TKVGQuestItem, TKVGCatalogueNode<VGItem>> {
 public:
  TKVGQuestItem();
  ~TKVGQuestItem() override;

  int32_t getType() const { return m_type; }  // the action code
  int32_t getSubType() const { return m_subType; }  // 1 any item, 2 only getItemId()
  bool isTimeBased() const { return m_timeBased; }
  std::string getItemId() const { return m_itemKey; }
  int32_t getUnlockLevel() const { return m_unlockLevel; }
  int32_t getSortingOrder() const { return m_sortingOrder; }
  float getMinimumVersion() const { return m_minVersion; }
  float getMaximumVersion() const { return m_maxVersion; }  // -1: no upper bound

  // The stage's value; 0 (or the empty text) when the stage has none.
  int32_t getCount(int32_t stage) const;
  int32_t getXP(int32_t stage) const;
  int32_t getTimerMinutes(int32_t stage) const;
  int32_t getCurrencyType(int32_t stage) const;
  int32_t getCurrencyValue(int32_t stage) const;
  std::string getRewardItemMetaKey(int32_t stage) const;

  // The texts with the first "_" replaced by the stage's count and, when timed, then the first
  // "-" by the stage's minutes.
  std::string getDescription(int32_t stage) const { return fillIn(m_description, stage); }
  std::string getHintDescription(int32_t stage) const { return fillIn(m_hintDescription, stage); }

  static std::string getQueryCols();
  static int getQueryColCount() { return VGItem::getQueryColCount() + 15; }

 private:
  friend TKVGRowReader;
  // Columns 3 to 17, after the base columns.
  void readColumns(sqlite3_stmt* statement, int column);

  std::string fillIn(std::string text, int32_t stage) const;

  int32_t m_type = 0;
  int32_t m_subType = 0;
  std::string m_itemKey;
  int32_t m_unlockLevel = 0;
  int32_t m_sortingOrder = 0;
  KWRef<KWMapI> m_xpByStage;
  KWRef<KWMapI> m_timerByStage;
  std::string m_description;
  KWRef<KWMapI> m_rewardItemByStage;
  std::string m_preReqQuestId;  // kept, read by nothing
  bool m_timeBased = false;
  std::string m_hintDescription;
  KWRef<KWMapI> m_currencyByStage;  // TKVGQuestStageRewardCurrencyModel
  KWRef<KWMapI> m_countByStage;
  float m_minVersion = 1.0f;
  float m_maxVersion = -1.0f;
};
