// TKRateUsPopUp: texts, the three outcomes and the removal.
#include "TKRateUsPopUp.h"

#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "Classes/Sound/SoundManager.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Constants/TKVGGameConstants.h"
#include "virtual_goods/VGLoadUtil.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Sprite.h"

namespace {

// Builds the rate-us popup from its layout, fills its texts and turns each button into an outcome.
// Every outcome asks the popup manager to remove the start-up popup, and removePopUp then takes
// the node off its parent. The isRateLaterChosen flag carries the choice from the button to the
// removal, so it has to be set before removal is requested.
constexpr const char* kLayoutFile = "TKRateUsPopUp.ccbi";

void logEvent(const char* eventId) { TKAnalyticsManager::sharedTKAnalyticsManager()->logCommonInfoForEventId(eventId); }

// Picks the body text variant: iPhone and iPad get the iOS key, every other target the general
// one.
bool isAppleTarget() {
  engine::TargetPlatform platform = engine::Director::getInstance()->getTargetPlatform();
  return platform == engine::TargetPlatform::kIphone || platform == engine::TargetPlatform::kIpad;
}

}  // namespace

TKRateUsPopUp::TKRateUsPopUp() : TKConfirmPopUp(kTouchPriority) {}

TKRateUsPopUp* TKRateUsPopUp::getInstance() {
  TKRateUsPopUp* popUp = readModal(kLayoutFile, &TKRateUsPopUp::rateUsMenu, &TKRateUsPopUp::backgroundImage);
  if (!popUp) return nullptr;
  logEvent("RATE_US");
  popUp->setText();
  return popUp;
}

void TKRateUsPopUp::setText() {
  const std::string key = VGLoadUtil::getLocalName(isAppleTarget() ? "ios_body_text" : "body_text");
  auto* constants = dynamic_cast<TKVGGameConstants*>(TKUtil::getGameConstants());
  KWMap* rateUs = constants ? constants->getRateUsConstants() : nullptr;
  std::string body = rateUs ? rateUs->getStringValueForKey(key, "") : "";
  // A single space stands in for the body when the constants are absent or hold no text under the
  // key, so the label is never given an empty string.
  TKNodeText::setText(bodyLabel.get(), body.empty() ? " " : body);
  TKNodeText::setLocalisedText(titleLabel.get(), "RATE_US");
  TKNodeText::setLocalisedText(rateNowLabel.get(), "RATE_NOW");
  TKNodeText::setLocalisedText(rateLaterLabel.get(), "RATE_LATER");
}

void TKRateUsPopUp::rateNowButtonPressed(engine::Ref*) {
  // Removal may drop the last outside reference to the popup, so this one keeps it alive until the
  // handler ends.
  engine::RefPtr<TKRateUsPopUp> self = engine::RefPtr<TKRateUsPopUp>::retain(this);
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  logEvent("RATE_NOW");
  // TKRateUsManager stops at a rated value of 1 or more, so this ends further requests to rate.
  if (TKUserState* state = TKGameState::sharedGameState()->getUserStats()) state->setRatedValue(1);
  popUpManager()->removeStartUpPopUp();
  KWUtil::openAppStore();
}

void TKRateUsPopUp::rateLaterButtonPressed(engine::Ref*) {
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  rateLater();
}

void TKRateUsPopUp::closeButtonPressed(engine::Ref*) {
  SoundManager::sharedSoundManager()->playCancelEffect();
  rateLater();
}

void TKRateUsPopUp::rateLater() {
  engine::RefPtr<TKRateUsPopUp> self = engine::RefPtr<TKRateUsPopUp>::retain(this);
  logEvent("RATE_LATER");
  // Set before the removal below, because removePopUp reads it to decide on the advertisement
  // gate.
  isRateLaterChosen = true;
  popUpManager()->removeStartUpPopUp();
}

void TKRateUsPopUp::removePopUp() {
  // Rating now leaves the flag false, so that way out skips the advertisements.
  if (isRateLaterChosen) popUpManager()->showAdsPopUp();
  removeFromParentAndCleanup(true);
}

engine::SEL_MenuHandler TKRateUsPopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKRateUsPopUp::closeButtonPressed)},
      {"rateNowButtonPressed:", ENGINE_MENU_SEL(TKRateUsPopUp::rateNowButtonPressed)},
      {"rateLaterButtonPressed:", ENGINE_MENU_SEL(TKRateUsPopUp::rateLaterButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
