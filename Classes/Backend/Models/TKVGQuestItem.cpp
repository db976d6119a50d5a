// Columns of an achievement, its stage lists and the filled-in texts.
#include "TKVGQuestItem.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "Classes/Catalogue/Configuration/TKVGConfigRowUtil.h"
#include "TKVGQuestStageRewardCurrencyModel.h"
#include "Classes/Catalogue/FarmObjects/TKVGRowUtil.h"
#include "virtual_goods/VGLoadUtil.h"
#include "virtual_goods/VGUtil.h"

namespace {

// Turns an achievement's row into maps keyed by stage number and answers the per-stage questions
// from them. readColumns hands each staged column to a reader that splits it into entries, parses
// them and files the boxed values through fileUnder. The constructor creates the five maps before
// a column is read, so readers and getters use them without a null test. The stored texts stay
// templates: fillIn works on a copy and puts in the stage's numbers at each call.
void fileUnder(KWMapI* map, int32_t stage, KWObject* adopted) {
  map->setKeyValue(stage, adopted);
  // Gives up the reference that came with new, leaving the object to the map; the caller must not
  // use its pointer after this.
  adopted->release();
}

// Entries "stage,value" separated by "|"; a later entry of a stage replaces the earlier one.
void readIntStages(sqlite3_stmt* statement, int column, KWMapI* map) {
  // "1,10|2,25" files 10 under stage 1 and 25 under stage 2.
  for (const std::string& piece : TKVGRowUtil::pieces(KWSqliteDbObject::getStringVal(statement, column, ""))) {
    VGFields fields(piece);
    // Read into a local first, because the stage and the value come from the same cursor and their
    // order counts.
    int32_t stage = VGUtil::getIntField(fields);
    fileUnder(map, stage, new KWInt(VGUtil::getIntField(fields)));
  }
}

void readItemStages(sqlite3_stmt* statement, int column, KWMapI* map) {
  for (const std::string& piece : TKVGRowUtil::pieces(KWSqliteDbObject::getStringVal(statement, column, ""))) {
    VGFields fields(piece);
    int32_t stage = VGUtil::getIntField(fields);
    // Same entry form as the integer stages, but the second field is kept as text, being an item
    // key.
    fileUnder(map, stage, new KWString(VGUtil::getStrField(fields)));
  }
}

void readCurrencyStages(sqlite3_stmt* statement, int column, KWMapI* map) {
  for (const std::string& piece : TKVGRowUtil::pieces(KWSqliteDbObject::getStringVal(statement, column, ""))) {
    auto* reward = new TKVGQuestStageRewardCurrencyModel(piece);
    // The entry parses its own stage number, which is fetched before fileUnder gives up the
    // reference.
    fileUnder(map, reward->getStageNumber(), reward);
  }
}

void replaceFirst(std::string& text, char mark, int32_t value) {
  // Only the first mark is replaced; a text without the mark stays as it is.
  size_t at = text.find(mark);
  if (at != std::string::npos) text.replace(at, 1, std::to_string(value));
}

}  // namespace

TKVGQuestItem::TKVGQuestItem()
    : m_xpByStage(KWRef<KWMapI>::adopt(new KWMapI())),
      m_timerByStage(KWRef<KWMapI>::adopt(new KWMapI())),
      m_rewardItemByStage(KWRef<KWMapI>::adopt(new KWMapI())),
      m_currencyByStage(KWRef<KWMapI>::adopt(new KWMapI())),
      m_countByStage(KWRef<KWMapI>::adopt(new KWMapI())) {}

TKVGQuestItem::~TKVGQuestItem() = default;

// The order of the reads must match the names in getQueryCols, since columns are found by position
// alone.
void TKVGQuestItem::readColumns(sqlite3_stmt* statement, int column) {
  m_description = getStringVal(statement, column++, "");
  m_hintDescription = getStringVal(statement, column++, "");
  m_type = getIntVal(statement, column++, 0);
  m_subType = getIntVal(statement, column++, 0);
  readIntStages(statement, column++, m_countByStage.get());
  m_itemKey = getStringVal(statement, column++, "");
  readIntStages(statement, column++, m_xpByStage.get());
  readCurrencyStages(statement, column++, m_currencyByStage.get());
  readItemStages(statement, column++, m_rewardItemByStage.get());
  m_unlockLevel = getIntVal(statement, column++, 0);
  m_preReqQuestId = getStringVal(statement, column++, "");
  m_sortingOrder = getIntVal(statement, column++, 0);
  // Any text, the empty one too, makes the achievement timed.
  m_timeBased = !isNullColumn(statement, column);
  // The null test above did not advance the column, so the minutes are read from that same column.
  readIntStages(statement, column++, m_timerByStage.get());
  m_minVersion = TKVGConfigRowUtil::readMinVersion(statement, column++);
  m_maxVersion = TKVGConfigRowUtil::readMaxVersion(statement, column++);
}

int32_t TKVGQuestItem::getCount(int32_t stage) const { return m_countByStage->getIntValueForKey(stage, 0); }

int32_t TKVGQuestItem::getXP(int32_t stage) const { return m_xpByStage->getIntValueForKey(stage, 0); }

int32_t TKVGQuestItem::getTimerMinutes(int32_t stage) const { return m_timerByStage->getIntValueForKey(stage, 0); }

int32_t TKVGQuestItem::getCurrencyType(int32_t stage) const {
  // The unchecked cast holds because only readCurrencyStages fills this map, and it files nothing
  // but this type.
  auto* reward = static_cast<TKVGQuestStageRewardCurrencyModel*>(m_currencyByStage->getValueForKey(stage));
  return reward != nullptr ? reward->getCurrencyType() : 0;
}

int32_t TKVGQuestItem::getCurrencyValue(int32_t stage) const {
  auto* reward = static_cast<TKVGQuestStageRewardCurrencyModel*>(m_currencyByStage->getValueForKey(stage));
  return reward != nullptr ? reward->getcurrencyValue() : 0;
}

std::string TKVGQuestItem::getRewardItemMetaKey(int32_t stage) const {
  return m_rewardItemByStage->getStringValueForKey(stage, "");
}

std::string TKVGQuestItem::fillIn(std::string text, int32_t stage) const {
  // The count goes in first, then the minutes. With a count of 20 and 30 minutes, "Harvest _ in -
  // minutes" becomes "Harvest 20 in 30 minutes"; an untimed achievement keeps its "-".
  replaceFirst(text, '_', getCount(stage));
  if (m_timeBased) replaceFirst(text, '-', getTimerMinutes(stage));
  return text;
}

std::string TKVGQuestItem::getQueryCols() {
  // The two localised columns bring their leading comma inside the argument, so none is added
  // between the parts. The names listed here must stay 15, the number getQueryColCount adds.
  return VGItem::getQueryCols() + VGLoadUtil::getLocalName(",description") +
         VGLoadUtil::getLocalName(",hint_description") +
         ",type,sub_type,count,item_key,reward_xp,reward_currency,reward_items,unlock_level,pre_req_quest_id,"
         "sorting_order,stage_timer,min_version,max_version";
}
