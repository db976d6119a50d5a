// TKOfferPopUp: the shared members, the countdown and the close.
#include "TKOfferPopUp.h"

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "services/analytics/TKAnalyticsManager.h"

namespace {

// Runs the countdown and the closing of an offer popup. Once readOffer has prepared and filled the
// popup, startCountdown schedules a tick that lowers m_secondsLeft and redraws the time. The close
// button and the run-out countdown both end in the manager's removeStartUpPopUp, while removePopUp
// takes the node off its parent.
TKPopUpManager* popUpManager() { return TKGameState::sharedGameState()->getPopUpManager(); }

}  // namespace

TKOfferPopUp::TKOfferPopUp() : TKLayoutPopUp(kTouchPriority) {}

TKOfferPopUp::~TKOfferPopUp() { unschedule(ENGINE_SCHEDULE_SEL(TKOfferPopUp::updateOfferTime)); }

bool TKOfferPopUp::init() { return TKBasePopUp::init(); }

void TKOfferPopUp::prepareLayout() {
  setTouchEnabled(true);
  if (specialOfferMenu) specialOfferMenu->setHandlerPriority(kTouchPriority);
  if (timeLabel) timeLabel->enableStroke(engine::Color3B(0, 0, 0), 1.0f);
}

void TKOfferPopUp::setTitleTexts(const char* titleKey, const char* bodyKey) {
  TKNodeText::setLocalisedText(titleLabel.get(), titleKey);
  TKNodeText::setLocalisedText(bodyTextLabel.get(), bodyKey);
  TKNodeText::setLocalisedText(timeTextLabel.get(), "SPECIAL_OFFER_TIME_LEFT");
}

void TKOfferPopUp::showDiscount() {
  TKNodeText::setText(percentDiscountLabel.get(), "-" + KWUtil::floatToString(m_discount) + "%");
}

void TKOfferPopUp::startCountdown(int32_t secondsLeft) {
  m_secondsLeft = secondsLeft;
  // The first time is written here because the tick rewrites the label only after its first
  // interval has passed.
  TKNodeText::setText(timeLabel.get(), TKUtil::getDigitalFormattedTime(m_secondsLeft));
  schedule(ENGINE_SCHEDULE_SEL(TKOfferPopUp::updateOfferTime), kTickSeconds);
}

void TKOfferPopUp::updateOfferTime(float) {
  --m_secondsLeft;
  // Zero is still shown: started with 2, the label reads 2, then 1 and 0 on the next two ticks,
  // and the third tick reaches -1 and closes the popup.
  if (m_secondsLeft < 0) {
    // While a purchase runs the close button is off and the popup stays.
    if (crossButton && crossButton->isEnabled()) popUpManager()->removeStartUpPopUp();
    // The tick stays scheduled, so while the popup remains each further tick lowers the count and
    // tests the button again.
    return;
  }
  TKNodeText::setText(timeLabel.get(), TKUtil::getDigitalFormattedTime(m_secondsLeft));
}

void TKOfferPopUp::closeButtonPressed(engine::Ref*) {
  // Keeps the popup alive until the press is done, as the removal below may drop the last other
  // reference.
  engine::RefPtr<TKOfferPopUp> self = engine::RefPtr<TKOfferPopUp>::retain(this);
  SoundManager::sharedSoundManager()->playCancelEffect();
  TKAnalyticsManager::sharedTKAnalyticsManager()->logForSpecialOffer("SPECIALOFFERCLOSE", getBundleId(), m_secondsLeft);
  popUpManager()->removeStartUpPopUp();
}

void TKOfferPopUp::removePopUp() {
  // The ads popup is asked for before the detach, since leaving the parent may free this popup and
  // m_startUp with it.
  if (m_startUp) popUpManager()->showAdsPopUp();
  removeFromParentAndCleanup(true);
}
