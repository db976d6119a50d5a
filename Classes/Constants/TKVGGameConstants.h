// The catalogue row "2_5_1": groups of tuning values for the visitors, invitations, the rate-us
// prompt and the train orders, each a JSON object held in a text column.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "virtual_goods/catalogue/VGItem.h"
#include "Classes/Catalogue/TKVGRowReader.h"


class TKVGGameConstants : public TKVGRowReader<TKVGGameConstants, VGItem> {
 public:
  TKVGGameConstants() = default;
  ~TKVGGameConstants() override;

  // The group, or null when its text was not a JSON object. Lent.
  KWMap* getNPCConstants() const { return m_npc.get(); }
  KWMap* getInviteConstants() const { return m_invite.get(); }
  KWMap* getRateUsConstants() const { return m_rateUs.get(); }
  KWMap* getTrainOrderConstants() const { return m_trainOrder.get(); }
  // The "mole_mine" object inside the visitors' group, or null.
  KWMap* getMoleMineConstants() const { return m_moleMine.get(); }

  static std::string getQueryCols();
  static int getQueryColCount() { return VGItem::getQueryColCount() + 4; }

 private:
  friend TKVGRowReader;
  // Columns 3 to 6, after the base columns.
  void readColumns(sqlite3_stmt* statement, int column);

  KWRef<KWMap> m_npc;
  KWRef<KWMap> m_invite;
  KWRef<KWMap> m_rateUs;
  KWRef<KWMap> m_trainOrder;
  KWRef<KWMap> m_moleMine;
};
