// TKNewspaperVideoAdsManager: availability, the character's entry, the sentence and the interval.
#include "TKNewspaperVideoAdsManager.h"

#include "Classes/Common/TKUtil.h"
#include "HeyzapAdsWrapperDeleget.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "virtual_goods/catalogue/VGCategory.h"
#include "virtual_goods/catalogue/VGObject.h"

namespace {

// Decides whether a video offer may be listed and prepares what its entry shows.
// isVideoAdAvailable draws an offer into m_offer; checkAndGetRendomBot then picks a character and
// copies the offer's quantity, event name and meta id into members, from which getItemType and
// getText answer. The calls go in that order, since the entry needs a drawn offer and the sentence
// needs the copied id. updateLastSpawnTime stamps whichever offer was drawn last.
constexpr int32_t kCharactersStore = 2;
constexpr int32_t kCharactersCategory = 8;

TKNewspaperVideoAdsManager* gInstance = nullptr;

// The name of each good in the offer's sentence.
struct GoodName {
  kItemType type;
  const char* key;
};
const GoodName kGoodNames[] = {
    {kItemTypeWheat, "FREE_ITEMS_TEXT_WHEAT"},
    {kItemTypeCorn, "FREE_ITEMS_TEXT_CORN"},
    {kItemTypeEggs, "FREE_ITEMS_TEXT_EGG"},
    {kItemTypeChickenFeed, "FREE_ITEMS_TEXT_CHICKENFEED"},
};

}  // namespace

TKNewspaperVideoAdsManager::TKNewspaperVideoAdsManager() { loadBots(); }

TKNewspaperVideoAdsManager* TKNewspaperVideoAdsManager::getSharedInstance() {
  if (!gInstance) gInstance = new TKNewspaperVideoAdsManager();
  return gInstance;
}

void TKNewspaperVideoAdsManager::purgeSharedInstance() {
  if (gInstance) gInstance->release();
  gInstance = nullptr;
}

void TKNewspaperVideoAdsManager::loadBots() {
  m_characters = KWRef<KWArray>::adopt(new KWArray());
  VGObject* category = VGObject::getCategory(kCharactersStore, kCharactersCategory);
  // Kept even when it yields no rows, because refreshBots compares this pointer with the
  // catalogue's current one. Holding a reference also stops a later category from being allocated
  // at the same address and passing for the old one.
  m_charactersCategory = KWRef<VGObject>::retain(category);
  auto* rows = dynamic_cast<VGCategory*>(category);
  if (!rows || !rows->getItems()) return;
  for (const auto& entry : *rows->getItems()) {
    if (dynamic_cast<TKVGNpcVisitor*>(entry.second)) m_characters->addValue(entry.second);
  }
}

void TKNewspaperVideoAdsManager::refreshBots() {
  if (VGObject::getCategory(kCharactersStore, kCharactersCategory) != m_charactersCategory.get()) loadBots();
}

bool TKNewspaperVideoAdsManager::isVideoAdAvailable() {
  if (!::isVideoAdAvailable()) return false;
  m_offer = KWRef<TKVideoAdsNewspaperModel>::adopt(new TKVideoAdsNewspaperModel());
  m_offer->setRandomMetaObject();
  refreshBots();
  // Nobody to present it, or no offer row: nothing to list.
  if (getCharacterCount() == 0 || !m_offer->getRow()) return false;
  if (m_offer->getLastSpawnTime() < 1) return true;
  const int32_t now = TKUtil::serverTime32();
  KWLog::log("Event Fired!  LastSpawnTime %d, spawnTimeStamp %d sec currentTime %d", m_offer->getLastSpawnTime(),
             m_offer->getSpawnTimeStamp(), now);
  return now >= m_offer->getSpawnTimeStamp();
}

TKVGNpcVisitor* TKNewspaperVideoAdsManager::getRendomNPCCharacter() {
  refreshBots();
  const int count = getCharacterCount();
  if (count == 0) return nullptr;
  const int index = TKUtil::getRandomNumberInRange(0, count - 1, 0);
  // The id table is shorter than the list may be, so the index is checked first; index 2 sets
  // "60".
  if (index < static_cast<int>(std::size(kCharacterUserIds))) m_userId = kCharacterUserIds[index];
  return dynamic_cast<TKVGNpcVisitor*>(m_characters->getValueAtIndex(index));
}

KWRef<TKNewsModel> TKNewspaperVideoAdsManager::checkAndGetRendomBot() {
  // Drawn first because it also sets m_userId, which the entry below takes.
  TKVGNpcVisitor* character = getRendomNPCCharacter();
  if (!character || !m_offer) return KWRef<TKNewsModel>();
  m_itemQuantity = m_offer->getQuantity();
  m_eventName = m_offer->getEventName();
  m_metaId = m_offer->getMetaId();
  // The entry takes an unsigned 16-bit quantity, where -1 would turn into 65535, so negatives
  // become 0. m_itemQuantity keeps the offer's own number.
  const uint16_t quantity = m_itemQuantity < 0 ? 0 : static_cast<uint16_t>(m_itemQuantity);
  return KWRef<TKNewsModel>::adopt(new TKNewsModel(m_metaId, m_userId, character->getName(), 0, quantity, ""));
}

// Describes the entry last made by checkAndGetRendomBot, not an offer drawn since. For 3 eggs the
// arguments are "3" and the text of FREE_ITEMS_TEXT_EGG, in that order.
std::string TKNewspaperVideoAdsManager::getText() const {
  const kItemType type = getItemType();
  for (const GoodName& good : kGoodNames) {
    if (good.type != type) continue;
    KWLocaleManager* texts = KWLocaleManager::sharedInstance();
    return KWLocaleManager::formatText(texts->getValueForKey("FREE_ITEMS_TEXT"),
                                       {std::to_string(m_itemQuantity), texts->getValueForKey(good.key)});
  }
  return std::string();
}

void TKNewspaperVideoAdsManager::updateLastSpawnTime() {
  if (!m_offer) return;
  m_offer->setLastSpawnTime(TKUtil::serverTime32());
  m_offer->updateValues();
}
