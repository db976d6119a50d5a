// The catalogue row "2_5_1": groups of tuning values for the visitors, invitations, the rate-us
// prompt and the train orders, each a JSON object held in a text column.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "virtual_goods/catalogue/VGItem.h"


class TKVGGameConstants : public VGItem {
 public:
  using VGItem::populate;
  TKVGGameConstants() = default;
  ~TKVGGameConstants() override;

  // The base columns, then columns 3 to 6.
  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void* secondContext) override;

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
  KWRef<KWMap> m_npc;
  KWRef<KWMap> m_invite;
  KWRef<KWMap> m_rateUs;
  KWRef<KWMap> m_trainOrder;
  KWRef<KWMap> m_moleMine;
};
