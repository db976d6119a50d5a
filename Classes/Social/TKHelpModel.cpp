// TKHelpModel: the help record's map and read.
#include "TKHelpModel.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"

// Converts a help record to and from a KWMap under the same six keys. The four request bodies all
// go through the virtual getMapR, so a subclass that overrides it changes each body it does not
// override itself. The caller owns the new maps.
KWMap* TKHelpModel::getMapR() {
  KWMap* map = new KWMap();
  map->setKeyValue("session_num", KWMakeRef<KWInt>(m_sessionNum).get());
  map->setKeyValue("cid", KWMakeRef<KWString>(m_clientId).get());
  map->setKeyValue("helper_id", KWMakeRef<KWString>(m_helperId).get());
  map->setKeyValue("help_status", KWMakeRef<KWInt>(static_cast<int32_t>(m_status)).get());
  map->setKeyValue("helper_facebook_id", KWMakeRef<KWString>(m_helperFbId).get());
  map->setKeyValue("helper_name", KWMakeRef<KWString>(m_helperName).get());
  return map;
}

KWMap* TKHelpModel::getSendGiftDataR() { return getMapR(); }
KWMap* TKHelpModel::getHelpRequestDataR() { return getMapR(); }
KWMap* TKHelpModel::getCancelRequestDataR() { return getMapR(); }
KWMap* TKHelpModel::getHelpNeighbourDataR() { return getMapR(); }

bool TKHelpModel::populate(KWMap* map) {
  if (!map) return false;
  m_clientId = map->getStringValueForKey("cid", "");
  if (m_clientId.empty()) return false;
  m_helperName = map->getStringValueForKey("helper_name", "");
  m_helperId = map->getStringValueForKey("helper_id", "");
  m_helperFbId = map->getStringValueForKey("helper_facebook_id", "");
  // -1 marks a missing status, so a record that carries -1 is refused just like one without the
  // key. By then the client id and helper texts are overwritten, while m_status and m_sessionNum
  // keep their old values.
  const int32_t status = map->getIntValueForKey("help_status", -1);
  if (status == -1) return false;
  m_status = static_cast<tk_kHelpType>(status);
  m_sessionNum = map->getIntValueForKey("session_num", 0);
  return true;
}
