// TKOfferModel: the offers' map form.
#include "TKOfferModel.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLongLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"

// Packs the offer's values into a new map under fixed keys, each value boxed in a KW object that a
// temporary KWRef owns until its statement ends.
KWMap* TKOfferModel::newOfferMapR(bool withLastSeenAt) const {
  auto* map = new KWMap();
  map->setKeyValue("cid", KWRef<KWString>::adopt(new KWString("1")).get());
  map->setKeyValue("discount", KWRef<KWInt>::adopt(new KWInt(m_discount)).get());
  map->setKeyValue("bundle_id", KWRef<KWString>::adopt(new KWString(m_bundleId)).get());
  // The model holds this time as an int32_t, but the map gets a KWLongLong, as for
  // "master_expire_time"; discount and duration go in as KWInt.
  if (withLastSeenAt) map->setKeyValue("last_seen_at", KWRef<KWLongLong>::adopt(new KWLongLong(m_lastSeenAt)).get());
  map->setKeyValue("offer_duration", KWRef<KWInt>::adopt(new KWInt(m_offerDuration)).get());
  map->setKeyValue("master_expire_time", KWRef<KWLongLong>::adopt(new KWLongLong(m_masterExpireTime)).get());
  return map;
}
