// Parse of a stage's currency reward.
#include "TKVGQuestStageRewardCurrencyModel.h"


#include "virtual_goods/VGUtil.h"

// Reads "2,1,5" as stage 2, currency type 1 and amount 5; the fields are taken strictly in this
// order.
TKVGQuestStageRewardCurrencyModel::TKVGQuestStageRewardCurrencyModel(const std::string& entry) {
  VGFields fields(entry);
  m_stage = VGUtil::getIntField(fields);
  m_currencyType = VGUtil::getIntField(fields);
  m_amount = VGUtil::getIntField(fields);
}
