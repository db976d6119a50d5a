// The currency reward of one stage of an achievement, from one "reward_currency" entry.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class TKVGQuestStageRewardCurrencyModel : public KWObject {
 public:
  // Three comma-separated integers: stage number, currency type (1 gems, 2 coins), amount.
  explicit TKVGQuestStageRewardCurrencyModel(const std::string& entry);

  int32_t getStageNumber() const { return m_stage; }
  int32_t getCurrencyType() const { return m_currencyType; }
  int32_t getcurrencyValue() const { return m_amount; }

 private:
  int32_t m_stage = 0;
  int32_t m_currencyType = 0;
  int32_t m_amount = 0;
};
