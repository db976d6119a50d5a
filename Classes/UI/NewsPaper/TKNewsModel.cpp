// TKNewsModel: reading an advert of the newspaper reply.
#include "TKNewsModel.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "virtual_goods/config/VGGameConfig.h"

bool TKNewsModel::populate(KWMap* advert) {
  if (!advert) return false;
  const int32_t price = advert->getIntValueForKey("price", -1);
  // A negative price would read as a huge one in the unsigned field.
  if (price < 0) return false;
  m_price = static_cast<uint32_t>(price);
  m_quantity = static_cast<uint16_t>(advert->getIntValueForKey("quantity", -1));
  m_metaId = advert->getStringValueForKey("meta_id", "");
  if (m_metaId.empty()) return false;
  m_userId = advert->getStringValueForKey("user_id", "");
  if (m_userId.empty()) return false;
  m_fbUserId = advert->getStringValueForKey("facebook_id", "");
  m_userName = advert->getStringValueForKey("user_name", "");
  if (m_userName.empty()) m_userName = VGGameConfig::sharedInstance()->getGameName();
  return true;
}
