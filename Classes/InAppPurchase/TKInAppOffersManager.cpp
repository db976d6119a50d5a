// The in-app offer window and per-pack offers.
#include "TKInAppOffersManager.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWSharedSlot.h"
#include "TKInAppOfferModel.h"
#include "Classes/Catalogue/Configuration/TKVGInAppItem.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace {
// Keeps the offer window and the per-pack offer maps of the last non-empty configuration and
// answers from them on demand. populate replaces all three values together. The lookups compare
// them with the server time at each call, so no timer is involved, and the pack lookup returns a
// new model even when there is no offer.
KWSharedSlot<TKInAppOffersManager> sShared;
}  // namespace

TKInAppOffersManager* TKInAppOffersManager::sharedInstance() {
  return sShared.get([] { return new TKInAppOffersManager(); });
}

void TKInAppOffersManager::purgeSharedInstance() { sShared.purge(); }

TKInAppOffersManager::~TKInAppOffersManager() = default;

void TKInAppOffersManager::populate(KWMap* config) {
  if (config == nullptr || config->count() == 0) return;
  m_offerEndTime = config->getIntValueForKey("end_time", 0);
  m_offerStartTime = config->getIntValueForKey("start_time", 0);
  KWObject* data = config->getValueForKey("offer_data");
  // Data that is not a map counts as none, and the offers held before are dropped as well.
  KWMap* offers = data && data->getCID() == kKWClassIdMap ? static_cast<KWMap*>(data) : nullptr;
  m_offerData = KWRef<KWMap>::retain(offers);
}

int32_t TKInAppOffersManager::getInAppOffersRemainingTime() const {
  int64_t now = VGGameLoader::sharedInstance()->getServerTime();
  // With an end of 1000 and a time of 940 this gives 60. The start is not looked at.
  return now < m_offerEndTime ? static_cast<int32_t>(m_offerEndTime - now) : 0;
}

TKInAppOfferModel* TKInAppOffersManager::getOfferDataForInAppItemR(const TKVGInAppItem* item) const {
  int32_t rate = 0;
  int32_t type = kInAppOfferTypeNone;
  const int64_t now = VGGameLoader::sharedInstance()->getServerTime();
  if (item && m_offerData && m_offerStartTime <= now && now < m_offerEndTime) {
    KWObject* entry = m_offerData->getValueForKey(item->getKey());
    if (entry && entry->getCID() == kKWClassIdMap) {
      auto* offer = static_cast<KWMap*>(entry);
      rate = offer->getIntValueForKey("rate", 0);
      // The type leaves none only in this branch, where item is known not to be null; the sale
      // check below relies on that.
      type = offer->getIntValueForKey("offer_type", kInAppOfferTypeNone);
    }
  }
  // A sale is only possible where the store sells a product at that rate.
  if (type == kInAppOfferTypeSale && !item->isSaleSKUAddedForSalePercent(rate)) {
    rate = 0;
    type = kInAppOfferTypeNone;
  }
  return new TKInAppOfferModel(rate, static_cast<kInAppOfferType>(type));
}
