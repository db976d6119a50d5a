// TKVoucherModel: reading one record.
#include "TKVoucherModel.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"

// Copies the record's fields out of the map, which must not be null; a missing "ts" becomes 0 and
// a missing amount fails the credit check.
TKVoucherModel::TKVoucherModel(const KWMap* record)
    : m_receiverId(record->getStringValueForKey("receiver_id", "")),
      m_amount(record->getIntValueForKey("amount", -1)),
      m_senderId(record->getStringValueForKey("sender_id", "")),
      m_timeStamp(record->getLongValueForKey("ts", 0)),
      m_senderName(record->getStringValueForKey("sender_name", "")) {}
