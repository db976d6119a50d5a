// TKMailBoxManager: the newspaper fetch with its resends, the advert list and its prunings, and
// the mailbox notice.
#include "TKMailBoxManager.h"

#include "Classes/Common/TKAssetNames.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/Farm/TKUIFeaturedItem.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "TKNewsModel.h"
#include "TKNewsPaperLayer.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/network/VGRequestHandler.h"
#include "virtual_goods/network/VGResponse.h"

// Runs one newspaper request at a time, turns its reply into TKNewsModel objects and lets the
// waiting popup build. A fetch goes through sendCallToServer to vgRequestSucess or
// vgRequestFailed, and once no resend is left buildWaitingView puts initNewsView on the next
// frame. m_inFlight holds back a second request, while m_request tells the current answer from a
// stale one. The list exists from construction on and is emptied rather than replaced, so the
// methods use m_adverts without a null check.
TKMailBoxManager::TKMailBoxManager() : m_adverts(KWMakeRef<KWArray>()) {}

TKMailBoxManager::~TKMailBoxManager() {
  // The request was given this object as its delegate, so one still running is invalidated before
  // the object goes.
  if (m_request) m_request->invalidate();
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance()) scheduler->unscheduleAllForTarget(this);
}

void TKMailBoxManager::setNewsPaperLayerRef(TKNewsPaperLayer* layer) {
  m_waitingLayer = engine::RefPtr<TKNewsPaperLayer>::retain(layer);
}

void TKMailBoxManager::getNewsPaperFromServer(TKNewsPaperLayer* layer, bool retry) {
  if (m_inFlight) {
    // A popup opened during a fetch waits for that fetch instead of staying empty.
    if (!retry && layer && layer != m_waitingLayer.get()) {
      setNewsPaperLayerRef(layer);
      layer->showIndicatorDialog();
    }
    return;
  }
  // Must be set before the call goes out: the request may answer before start returns, and the
  // handlers clear the flag. Set afterwards it would stay true with nothing in flight and block
  // later fetches.
  m_inFlight = true;
  if (!retry) {
    m_retryCount = 0;
    setNewsPaperLayerRef(layer);
    if (layer) layer->showIndicatorDialog();
  }
  sendCallToServer();
}

void TKMailBoxManager::getNewsPaperFromServer() {
  if (m_inFlight) return;
  m_retryCount = 0;
  m_inFlight = true;
  setNewsPaperLayerRef(nullptr);
  sendCallToServer();
}

void TKMailBoxManager::sendCallToServer() {
  if (m_request) m_request->invalidate();
  m_request = KWRef<VGRequestHandler>();
  TKUser* user = TKGameState::sharedGameState()->getUser();
  const std::string userId = user ? user->getUserId() : std::string();
  m_requestParams = KWMakeRef<KWMap>();
  m_requestParams->setKeyValue("user_id", KWMakeRef<KWString>(userId).get());
  m_request = KWRef<VGRequestHandler>::adopt(
      new VGRequestHandler(this, TKUtil::userPath(userId, "/news"), kRequestTag, kKWRequestMethodGet, false));
  // The request may answer before start returns; hold it until then.
  KWRef<VGRequestHandler> keep = m_request;
  keep->start(m_requestParams.get());
}

void TKMailBoxManager::endRequest() {
  m_requestParams = KWRef<KWMap>();
  m_request = KWRef<VGRequestHandler>();
}

void TKMailBoxManager::vgRequestSucess(VGRequestHandler* request) {
  if (!request || request != m_request.get()) return;
  // The manager and the request are held until the return, since endRequest drops the manager's
  // own reference to the request whose callback is still running.
  engine::RefPtr<TKMailBoxManager> self = engine::RefPtr<TKMailBoxManager>::retain(this);
  KWRef<VGRequestHandler> keep = KWRef<VGRequestHandler>::retain(request);
  m_inFlight = false;
  m_retryCount = 0;
  VGResponse* response = request->getResponse();
  KWMap* reply = response ? asKWMap(response->getResponseMap()) : nullptr;
  KWObject* adverts = reply ? reply->getValueForKey("newspaper") : nullptr;
  // A reply without the "newspaper" key leaves the earlier adverts in place but still counts as a
  // success and renews the fetch time.
  if (adverts) loadFromServer(asKWArray(adverts));
  m_fetchResult = kFetchSucceeded;
  m_lastFetchTime = static_cast<int>(VGGameLoader::sharedInstance()->getServerTime());
  buildWaitingView();
  endRequest();
}

void TKMailBoxManager::vgRequestFailed(VGRequestHandler* request, unsigned int code) {
  if (!request || request != m_request.get()) return;
  engine::RefPtr<TKMailBoxManager> self = engine::RefPtr<TKMailBoxManager>::retain(this);
  KWRef<VGRequestHandler> keep = KWRef<VGRequestHandler>::retain(request);
  KWLog::log("\n LOG: TKMailBoxManager:: newspaper fetch failed with %u (attempt %d)", code, m_retryCount + 1);
  // Has to drop before the resend: getNewsPaperFromServer returns at once while the flag is set.
  m_inFlight = false;
  endRequest();
  // With kMaxRetries at 2, failures that find the count at 0 and 1 are sent again, and the third,
  // finding 2, gives up: three attempts in all.
  if (m_retryCount < kMaxRetries) {
    ++m_retryCount;
    getNewsPaperFromServer(m_waitingLayer.get(), true);
    return;
  }
  // The adverts and the time of the last good fetch stay as they were, so the waiting popup may
  // still build from an older list.
  m_fetchResult = kFetchFailed;
  buildWaitingView();
}

void TKMailBoxManager::buildWaitingView() {
  if (!m_waitingLayer) return;
  // A popup closed before the reply builds nothing and is let go now.
  if (m_waitingLayer->isRemoved()) {
    m_waitingLayer.reset();
    return;
  }
  // Deferred by a frame because an immediate answer can arrive while the popup's getInstance is
  // still setting it up.
  sendSelectorCallToUpdat(ENGINE_SCHEDULE_SEL(TKMailBoxManager::initNewsView));
}

void TKMailBoxManager::sendSelectorCallToUpdat(engine::SEL_SCHEDULE selector) {
  engine::Director::getInstance()->getScheduler()->scheduleSelector(selector, this, 0, 0, 0, false);
}

void TKMailBoxManager::initNewsView(float) {
  // Moving the reference out frees the slot for another waiting popup, while the local one keeps
  // this popup alive through initView.
  engine::RefPtr<TKNewsPaperLayer> layer = std::move(m_waitingLayer);
  m_waitingLayer.reset();
  // Closed between the reply and this frame: nothing to build.
  if (!layer || layer->isRemoved()) return;
  layer->hideIndicatorDialog();
  layer->initView();
}

// Rejected entries leave no gap: if the second of three maps cannot be read, the third lands at
// index 1, so indices here are not those of the reply.
bool TKMailBoxManager::loadFromServer(KWArray* adverts) {
  m_adverts->emptyVector();
  for (int i = 0; adverts && i < adverts->count(); ++i) {
    KWRef<TKNewsModel> advert = KWMakeRef<TKNewsModel>();
    KWMap* entry = asKWMap(adverts->getValueAtIndex(i));
    if (advert->populate(entry)) {
      m_adverts->addValue(advert.get());
    } else {
      KWLog::log("\n LOG: TKMailBoxManager:: advert %d (%s) cannot be read; skipped", i,
                 entry ? entry->getStringValueForKey("meta_id", "").c_str() : "no map");
    }
  }
  return true;
}

KWArray* TKMailBoxManager::getNewsArray() const { return m_adverts->count() > 0 ? m_adverts.get() : nullptr; }

TKNewsModel* TKMailBoxManager::getNewsAtIndex(int index) const {
  if (index < 0 || index >= m_adverts->count()) return nullptr;
  return static_cast<TKNewsModel*>(m_adverts->getValueAtIndex(index));
}

int TKMailBoxManager::getTotalNewsCount() const { return m_adverts->count(); }

void TKMailBoxManager::markItemAsSold(const std::string& userId, const std::string& metaId) {
  for (int i = 0; i < m_adverts->count(); ++i) {
    TKNewsModel* advert = getNewsAtIndex(i);
    if (advert->getUserId() == userId && advert->getMetaId() == metaId) {
      // Returning right after the deletion matters, as the adverts behind it have moved down by
      // one.
      m_adverts->deleteValueAtIndex(i);
      return;
    }
  }
}

void TKMailBoxManager::removeInvalidUsersFromNewspaper(const std::string& userId, KWArray* metaIds) {
  for (int i = 0; i < m_adverts->count(); ++i) {
    TKNewsModel* advert = getNewsAtIndex(i);
    if (advert->getUserId() != userId) continue;
    for (int k = 0; metaIds && k < metaIds->count(); ++k) {
      auto* key = dynamic_cast<KWString*>(metaIds->getValueAtIndex(k));
      // The first advert of the seller settles the matter; later ones are not looked at. With
      // metaIds none or empty no key can match, so that first advert goes.
      if (key && key->getValue() == advert->getMetaId()) return;
    }
    m_adverts->deleteValueAtIndex(i);
    return;
  }
}

void TKMailBoxManager::showBlinkingSprite() { setNotice(true); }

void TKMailBoxManager::hideBlinkingSprite() { setNotice(false); }

void TKMailBoxManager::setNotice(bool shown) {
  m_noticeShown = shown;
  TKGameState* state = TKGameState::existingGameState();
  TKFarmManager* farms = state ? state->getFarmManager() : nullptr;
  auto* mailbox = farms ? dynamic_cast<TKUIFeaturedItem*>(farms->getFeatureItemForObjectType(kObjectTypeMailbox)) : nullptr;
  if (mailbox) mailbox->showNotificationSprite(shown, TKAsset::kBlinkingBadge);
}
