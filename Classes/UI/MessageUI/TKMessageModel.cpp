// TKMessageModel: reading a message map.
#include "TKMessageModel.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"

// Overwrites all six fields in one pass, so reading a second map into the same model resets a
// field whose key that map lacks; a null map leaves the old values.
void TKMessageModel::populate(const KWMap* map) {
  if (!map) return;
  m_messageText = map->getStringValueForKey("message_text", "");
  m_fromName = map->getStringValueForKey("from_name", "");
  m_toName = map->getStringValueForKey("to_name", "");
  m_senderUserId = map->getIntValueForKey("sndr_usr_id", -1);
  m_receiverUserId = map->getIntValueForKey("rcvr_usr_id", -1);
  m_time = map->getLongLongValueForKey("time", -1);
}
