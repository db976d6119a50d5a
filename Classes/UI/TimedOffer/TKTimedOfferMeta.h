// TKSpecialOfferMeta: the special offer campaign ("specialOffers" of the server constants): the
// switch, the window, the lowest level, one player's running time, the user groups taking part
// and what each spending group is offered.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/UI/Common/TKOfferMeta.h"

class TKOfferData;

class TKSpecialOfferMeta : public TKOfferMeta {
 public:
  // Every field at its default (switch off), then the map's keys when a map is given.
  explicit TKSpecialOfferMeta(KWMap* map = nullptr);

  // Missing or mistyped keys keep the defaults.
  void loadMetaFromMap(KWMap* map);
  // The group is in the list (elements that are no number count as -1); false without a list.
  bool isOfferAvailableForGroup(int32_t group) const;
  // The pack and discount of the spending group (empty data for a group the map lacks); the
  // caller releases it.
  TKOfferData* getOfferDataR(const std::string& spendingGroup) const;

  bool getMasterFlag() const { return m_masterFlag; }

 private:
  bool m_masterFlag = false;
  KWRef<KWArray> m_groups;
  KWRef<KWMap> m_spending;
};
