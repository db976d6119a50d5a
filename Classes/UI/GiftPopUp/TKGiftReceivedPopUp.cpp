// TKGiftReceivedPopUp: the count of gift cards received, and what closing it clears and opens.
#include "TKGiftReceivedPopUp.h"

#include <string>

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/Gifts/TKGiftManager.h"
#include "Classes/UI/Gifts/TKVoucherManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "TKGiftPaperLayer.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Sprite.h"

// Shows a number of gift cards and, once closed, resets what announced them. getInstance stores
// the count before createView, which writes it into the labels. Both buttons end in okPressed,
// which only asks the popup manager to remove the popup; the clearing sits in removePopUp, so it
// does not depend on which button was used.
TKGiftReceivedPopUp* TKGiftReceivedPopUp::getInstance(int giftCardCount) {
  TKGiftReceivedPopUp* popUp = readGiftPopUp(kLayoutFile);
  if (!popUp) return nullptr;
  popUp->m_giftCardCount = giftCardCount;
  popUp->createView();
  return popUp;
}

void TKGiftReceivedPopUp::createView() {
  TKNodeText::setLocalisedText(pageTitleLbl_.get(), "GIFT_RECEIVED_TITLE");
  TKNodeText::setLocalisedText(okTitleLbl_.get(), "NETWORK_ACTION_OK");
  TKNodeText::setText(giftCardCountLbl_.get(), std::to_string(m_giftCardCount));
  TKNodeText::setLocalisedText(receivedTextLbl_.get(), "GIFT_RECEIVED_TEXT");
}

void TKGiftReceivedPopUp::okPressed(engine::Ref*) {
  engine::RefPtr<TKGiftReceivedPopUp> self = engine::RefPtr<TKGiftReceivedPopUp>::retain(this);
  popUpManager()->removeCurrentPopUp();
}

void TKGiftReceivedPopUp::crossPressed(engine::Ref* sender) { okPressed(sender); }

void TKGiftReceivedPopUp::removePopUp() {
  // The popup may lose its last other reference on the next line, and the clearing still has to
  // run.
  engine::RefPtr<TKGiftReceivedPopUp> self = engine::RefPtr<TKGiftReceivedPopUp>::retain(this);
  removeFromParentAndCleanup(true);
  TKGameState* state = TKGameState::sharedGameState();
  TKGiftManager* gifts = state->getGiftManager();
  if (gifts) gifts->removeBlinkingSprite();
  KWUserDefaults* defaults = KWUserDefaults::sharedInstance();
  // TKGiftManager reads this key when it is constructed, so a stored 0 keeps the new-card flag off
  // at the next start.
  defaults->setKeyValue(kVoucherCountKey, 0);
  defaults->persist();
  if (gifts) {
    gifts->setAnyNewGiftCard(false);
    // The manager's own copy is reset as well, since it reads the stored count only in its
    // constructor; -1 is also its value when nothing was ever stored.
    gifts->setNewGiftCardCount(-1);
  }
  TKPopUpManager* popups = state->getPopUpManager();
  // The catalogue is read only if the manager can take a popup, and only after the clearing is
  // complete.
  if (popups && popups->canAdd()) popups->addAndShowPopUp(TKGiftPaperLayer::getInstance());
}

engine::SEL_MenuHandler TKGiftReceivedPopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                            const char* selectorName) {
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"okPressed:", ENGINE_MENU_SEL(TKGiftReceivedPopUp::okPressed)},
      {"crossPressed:", ENGINE_MENU_SEL(TKGiftReceivedPopUp::crossPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
