// The in-app offer window and per-pack offers.
#include "TKInAppOffersManager.h"

#include "KWClassId.h"
#include "KWMap.h"
#include "KWSharedSlot.h"
#include "VGGameLoader.h"

namespace {
KWSharedSlot<TKInAppOffersManager> sShared;
}  // namespace

TKInAppOffersManager* TKInAppOffersManager::sharedInstance() {
  return sShared.get([] { return new TKInAppOffersManager(); });
}

void TKInAppOffersManager::purgeSharedInstance() { sShared.purge(); }

TKInAppOffersManager::~TKInAppOffersManager() {
  if (m_offerData) m_offerData->release();
}

void TKInAppOffersManager::populate(KWMap* config) {
  if (config == nullptr || config->count() == 0) return;
  m_offerEndTime = config->getIntValueForKey("end_time", 0);
  m_offerStartTime = config->getIntValueForKey("start_time", 0);
  KWObject* data = config->getValueForKey("offer_data");
  KWMap* offers = data && data->getCID() == kKWClassIdMap ? static_cast<KWMap*>(data) : nullptr;
  if (offers) offers->retain();
  if (m_offerData) m_offerData->release();
  m_offerData = offers;
}

int32_t TKInAppOffersManager::getInAppOffersRemainingTime() const {
  int64_t now = VGGameLoader::sharedInstance()->getServerTime();
  return now < m_offerEndTime ? static_cast<int32_t>(m_offerEndTime - now) : 0;
}
