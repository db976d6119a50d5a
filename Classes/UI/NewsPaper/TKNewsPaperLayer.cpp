// TKNewsPaperLayer: the video offer's entry, its popups, the video and its reward.
#include "TKNewsPaperLayer.h"

#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/UI/Common/TKFreeGemsPopUp.h"
#include "Classes/UI/Common/TKGemsAwardedPopup.h"
#include "Classes/UI/Common/TKVideoNotAvailablePopUp.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/VideoAds/TKNewspaperVideoAdsManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "services/analytics/TKAnalyticsManager.h"

namespace {

TKNewspaperVideoAdsManager* offers() { return TKNewspaperVideoAdsManager::getSharedInstance(); }

void logEvent(const char* id) { TKAnalyticsManager::sharedTKAnalyticsManager()->logVideoAdsEvent(id); }

void show(TKBasePopUp* popUp) {
  TKGameState* state = TKGameState::existingGameState();
  TKPopUpManager* popUps = state ? state->getPopUpManager() : nullptr;
  if (popUp && popUps) popUps->addAndShowPopUp(popUp);
}

}  // namespace

TKNewsPaperLayer* TKNewsPaperLayer::create() { return engine::createAutoreleased<TKNewsPaperLayer>(); }

TKNewsPaperLayer* TKNewsPaperLayer::getInstance() {
  TKNewsPaperLayer* paper = create();
  if (paper) paper->initView();
  return paper;
}

bool TKNewsPaperLayer::init() { return TKBasePopUp::init(); }

void TKNewsPaperLayer::removePopUp() { removeFromParentAndCleanup(true); }

void TKNewsPaperLayer::initView() {
  m_videoShown = offers()->isVideoAdAvailable();
  m_entryCount = m_videoShown ? 1 : 0;
  m_videoEntry = m_videoShown ? offers()->checkAndGetRendomBot() : KWRef<TKNewsModel>();
  m_videoEventName = m_videoShown ? offers()->getEventName() : std::string();
}

void TKNewsPaperLayer::videoEntryTapped() {
  if (!m_touchEnabled || !m_videoShown) return;
  logEvent("VIDEOADSNEWSPAPERTAPPED");
  m_touchEnabled = false;
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  TKNewspaperVideoAdsManager* offer = offers();
  show(TKFreeGemsPopUp::getInstance(this, offer->getItemType(), offer->getItemQuantity(),
                                    KWLocaleManager::sharedInstance()->getValueForKey("FREE_ITEMS_TITLE"),
                                    offer->getText()));
}

void TKNewsPaperLayer::remove() {
  offers()->updateLastSpawnTime();
  m_touchEnabled = true;
  initView();
}

void TKNewsPaperLayer::showVideoAds() {
  TKNewspaperVideoAdsManager* offer = offers();
  offer->updateLastSpawnTime();
  m_rewardItemType = offer->getItemType();
  m_rewardItemKey = offer->getMetaID();
  m_rewardQuantity = offer->getItemQuantity();
  initView();
  setJNIDeleget(this);
  displayInterstitialAds();
  TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume();
}

void TKNewsPaperLayer::onComplete() {
  m_touchEnabled = true;
  logEvent("VIDEOADSNEWSPAPERVIDEOCOMPLETED");
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKNewsPaperLayer::awardItemPopup), kRewardDelay);
}

void TKNewsPaperLayer::awardItemPopup(float) {
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  show(TKGemsAwardedPopup::getInstance(m_rewardQuantity, m_rewardItemType));
  TKCentralStorageWrapper::sharedStorageWrapper()->addItem(m_rewardItemKey, m_rewardQuantity);
}

void TKNewsPaperLayer::onFailedToShow() {
  logEvent("VIDEOADSNOTAVAILABLE");
  m_touchEnabled = true;
  show(TKVideoNotAvailablePopUp::getInstance());
}

// A video closed before its end pays nothing; the newspaper takes taps again.
void TKNewsPaperLayer::onIncomplete() { m_touchEnabled = true; }
