// TKGiftPaperLayer: reading and filling the cards, paging, the touch that pages or opens a card,
// and buying a confirmed gift.
#include "TKGiftPaperLayer.h"

#include <cstdlib>

#include "Classes/Catalogue/Configuration/TKVGGiftCatalogItem.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/Gifts/TKGiftManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "TKGiftConfirmationPopUp.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TouchDispatcher.h"

namespace {

// The layout names of one card's members, in the order of TKGiftPaperLayer::Card.
struct CardNames {
  const char* root;
  const char* giftIcon;
  const char* containIcon;
  const char* number;
  const char* description;
  const char* gems;
  const char* containsCaption;
  const char* title;
  const char* price;
  const char* balance;
};

// Row 0 names the left card and row 1 the right, matching m_cards[side]. The initialisers are
// positional, so a field moved in CardNames has to move in both rows too.
const CardNames kCardNames[TKGiftPaperLayer::kGiftsPerPage] = {
    {"leftNode_", "giftIcon_", "containIcon_", "pageTitleLbl_", "giftTitleLbl_", "gemsCountLbl_", "containsLabel_",
     "giftCardTitleLbl_", "cardRequiredCountLbl_", "cardInventoryCountLbl_"},
    {"rightNode_", "giftIconR_", "containIconR_", "pageTitleLblR_", "giftTitleLblR_", "gemsCountLblR_",
     "containsLabelR_", "giftCardTitleLblR_", "cardRequiredCountLblR_", "cardInventoryCountLblR_"},
};

TKPopUpManager* popUps() { return TKGameState::sharedGameState()->getPopUpManager(); }

TKGiftManager* giftManager() { return TKGameState::sharedGameState()->getGiftManager(); }

// The card area of a root on the background, in screen points.
engine::Rect cardArea(const engine::Node* root, const engine::Point& origin, float scale) {
  // The root's position counts from the background's origin in unscaled units, so offset and size
  // take the same factor. With origin (100, 50), scale 2 and a root at (30, 20) sized 200 x 300,
  // the area starts at (160, 90) and measures 400 x 600.
  const engine::Point at = root->getPosition();
  const engine::Size size = root->getContentSize();
  return engine::Rect(origin.x + at.x * scale, origin.y + at.y * scale, size.width * scale, size.height * scale);
}

}  // namespace

TKGiftPaperLayer* TKGiftPaperLayer::create() { return engine::createAutoreleased<TKGiftPaperLayer>(); }

TKGiftPaperLayer* TKGiftPaperLayer::getInstance() {
  TKGiftPaperLayer* layer = KWReadLayoutView<TKGiftPaperLayer>(kLayoutFile);
  if (!layer) return nullptr;
  // The background is bound while the document is read, so the fitting can only follow the read,
  // and it is skipped for a document without that sprite.
  if (layer->bgSprite_) TKUtil::exactFitResolution(layer->bgSprite_.get());
  layer->setTouchEnabled(true);
  layer->createView();
  if (!TKTutorialManager::stepDone(kTutorialStepGiftCatalogIntro)) {
    if (TKTutorialManager* tutorial = TKTutorialManager::current()) tutorial->playTutorial(kTutorialStepGiftCatalogIntro);
  }
  return layer;
}

// ---- filling ----

void TKGiftPaperLayer::createView() {
  TKGiftManager* gifts = giftManager();
  // The list comes back owned by the caller, so it is adopted without a further retain. Without a
  // gift manager the reference stays empty and getGiftCount gives 0, which leads to the empty
  // state.
  m_gifts = gifts ? KWRef<KWArray>::adopt(gifts->getAvailableGiftsR()) : KWRef<KWArray>();
  // One gift is enough to enable paging: with a single page both arrows wrap back to page 1 and
  // just refill it.
  m_pagingEnabled = getGiftCount() > 0;
  TKNodeText::setShown(m_cards[0].root.get(), m_pagingEnabled);
  TKNodeText::setShown(m_cards[1].root.get(), m_pagingEnabled);
  TKNodeText::setShown(buttonMenu_.get(), m_pagingEnabled);
  TKNodeText::setShown(noRecordLabel_.get(), !m_pagingEnabled);
  if (m_pagingEnabled) refreshView();
}

void TKGiftPaperLayer::refreshView() {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  // Read once per refresh so that both cards show the same balance; without a user it is 0.
  const std::string balance = std::to_string(user ? user->getVouchers() : 0);
  // Pages count from 1 and gifts from 0: page 1 shows gifts 0 and 1, page 3 shows gifts 4 and 5.
  const int left = kGiftsPerPage * (m_page - 1);
  for (int side = 0; side < kGiftsPerPage; ++side) fillCard(m_cards[side], left + side, balance);
}

void TKGiftPaperLayer::fillCard(Card& card, int index, const std::string& balance) {
  TKVGGiftCatalogItem* gift = getGiftAt(index);
  // The last page of an odd offer has no right gift: with 5 gifts, page 3 asks for index 5 and
  // that card is hidden.
  if (!gift) {
    TKNodeText::setShown(card.root.get(), false);
    return;
  }
  // The player sees gifts counted from 1, so index 4 reads "- 5 -".
  TKNodeText::setText(card.number.get(), "- " + std::to_string(index + 1) + " -");
  TKNodeText::setText(card.description.get(), gift->getGiftDesc());
  TKNodeText::setText(card.gems.get(), std::to_string(gift->getGemsAwarded()));
  TKNodeText::setLocalisedText(card.containsCaption.get(), "GIFT_CONTAIN_TITLE");
  TKNodeText::setText(card.title.get(), kCardTitle);
  TKNodeText::setText(card.balance.get(), balance);
  TKNodeText::setText(card.price.get(), "/" + std::to_string(gift->getNoOfVoucher()));
  // One possible content, drawn anew at each refresh.
  KWRef<KWMap> content = KWRef<KWMap>::adopt(gift->getGiftItemInfoR());
  const std::string thumbnail =
      content ? TKUtil::getThumnailImagePath(content->getStringValueForKey("meta_id", "")) : std::string();
  if (card.containIcon && !thumbnail.empty()) TKUtil::setSpriteTexture(card.containIcon.get(), thumbnail);
  // Undoes the hiding above when the side was empty on the page shown before.
  TKNodeText::setShown(card.root.get(), true);
}

TKVGGiftCatalogItem* TKGiftPaperLayer::getGiftAt(int index) const {
  // An offer not fetched yet counts 0 gifts, so this test also keeps the next line from using an
  // empty m_gifts.
  if (index < 0 || index >= getGiftCount()) return nullptr;
  // The cast relies on getAvailableGiftsR, which adds nothing but TKVGGiftCatalogItem objects. The
  // pointer is borrowed from m_gifts; a caller that outlives the list has to retain it.
  return static_cast<TKVGGiftCatalogItem*>(m_gifts->getValueAtIndex(index));
}

// ---- paging ----

int TKGiftPaperLayer::getPageCount() const { return (getGiftCount() + kGiftsPerPage - 1) / kGiftsPerPage; }

void TKGiftPaperLayer::forWardAction(engine::Ref*) {
  if (!m_pagingEnabled) return;
  // The page count is rounded up, so 5 gifts make (5 + 1) / 2 = 3 pages, and going forward from
  // page 3 lands on page 1.
  m_page = m_page + 1 > getPageCount() ? 1 : m_page + 1;
  refreshView();
}

void TKGiftPaperLayer::backWardAction(engine::Ref*) {
  if (!m_pagingEnabled) return;
  // The counterpart of forWardAction: back from page 1 goes to the last page. Paging is enabled
  // only with at least one gift, so the last page is never 0.
  m_page = m_page - 1 < 1 ? getPageCount() : m_page - 1;
  refreshView();
}

// ---- closing ----

void TKGiftPaperLayer::closeButtonPressed(engine::Ref*) {
  // Removing the popup can drop the last other reference to this layer while its own handler is
  // still running.
  engine::RefPtr<TKGiftPaperLayer> self = engine::RefPtr<TKGiftPaperLayer>::retain(this);
  SoundManager::sharedSoundManager()->playCancelEffect();
  popUps()->removeCurrentPopUp();
}

void TKGiftPaperLayer::removePopUp() {
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->showTopHud();
  // Comes last because it may release the layer; no member is touched after it.
  removeFromParentAndCleanup(true);
}

// ---- touches ----

void TKGiftPaperLayer::registerWithTouchDispatcher() {
  // At -133 the menus are asked before this layer at -132, whose ccTouchBegan claims every touch.
  // Behind it, the arrows and the close button would get none.
  if (closeMenu_) closeMenu_->setHandlerPriority(kMenuTouchPriority);
  if (buttonMenu_) buttonMenu_->setHandlerPriority(kMenuTouchPriority);
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void TKGiftPaperLayer::ccTouchEnded(engine::Touch* touch, engine::Event*) {
  if (!touch) return;
  const engine::Point start = touch->getStartLocation();
  const engine::Point end = touch->getLocation();
  // Positive when the finger moved left. The cast drops the fraction, so a slide of 100.9 points
  // counts as 100 and does not page yet.
  const int dx = static_cast<int>(start.x - end.x);
  const int dy = static_cast<int>(start.y - end.y);
  // Pulling the page to the left brings the next one: from x = 400 to x = 250 gives dx = 150,
  // which pages forward provided the finger rose or fell less than 200.
  if (m_pagingEnabled && dx > kSwipeMinSlide && std::abs(dy) < kSwipeMaxRise) {
    forWardAction(nullptr);
    return;
  }
  if (m_pagingEnabled && dx < -kSwipeMinSlide && std::abs(dy) < kSwipeMaxRise) {
    backWardAction(nullptr);
    return;
  }
  // A sideways slide of 31 to 100 points is neither tap nor swipe and does nothing. The flag stops
  // taps while a confirmation is open.
  if (dx < -kTapMaxSlide || dx > kTapMaxSlide || m_swallowTaps) return;
  const int index = cardIndexAt(end);
  if (index >= 0) openConfirmation(index);
}

int TKGiftPaperLayer::cardIndexAt(const engine::Point& at) const {
  if (!bgSprite_) return -1;
  // The background's position is scaled just as cardArea scales the roots, so that the areas share
  // the touch's screen points.
  const float scale = TKUtil::getScaleFactor();
  const engine::Point position = bgSprite_->getPosition();
  const engine::Point origin(position.x * scale, position.y * scale);
  const int left = kGiftsPerPage * (m_page - 1);
  for (int side = 0; side < kGiftsPerPage; ++side) {
    const Card& card = m_cards[side];
    // The area is tested even for a hidden card, so the index may lie past the offer, such as 5
    // with 5 gifts; openConfirmation drops it when getGiftAt finds nothing.
    if (card.root && cardArea(card.root.get(), origin, scale).containsPoint(at)) return left + side;
  }
  return -1;
}

void TKGiftPaperLayer::openConfirmation(int index) {
  TKVGGiftCatalogItem* gift = getGiftAt(index);
  if (!gift) return;
  TKGiftConfirmationPopUp* confirmation = TKGiftConfirmationPopUp::getInstance(gift, index, this);
  if (!confirmation) return;
  // Taps are blocked only once the confirmation exists. Its closing is what lifts the block, so
  // blocking before a failed read would leave the cards dead.
  setShouldSwallowTouch(true);
  popUps()->addAndShowPopUp(confirmation);
}

void TKGiftPaperLayer::setShouldSwallowTouch(bool swallow) {
  // The flag holds back the cards and the next call the menus. The missing-vouchers popup uses
  // setMenusEnabled alone, leaving this flag as it is.
  m_swallowTaps = swallow;
  setMenusEnabled(!swallow);
}

void TKGiftPaperLayer::setMenusEnabled(bool enabled) {
  if (closeMenu_) closeMenu_->setEnabled(enabled);
  if (buttonMenu_) buttonMenu_->setEnabled(enabled);
}

// ---- buying ----

void TKGiftPaperLayer::handleGiftPurchase(int index) {
  // Keeps the layer alive to the end, as the checker works with it and refreshView still runs
  // after the purchase calls.
  engine::RefPtr<TKGiftPaperLayer> self = engine::RefPtr<TKGiftPaperLayer>::retain(this);
  // Lifted before the tests below, so the catalogue reacts again even when the gift or the manager
  // is missing.
  setShouldSwallowTouch(false);
  TKVGGiftCatalogItem* gift = getGiftAt(index);
  TKGiftManager* gifts = giftManager();
  if (!gift || !gifts) return;
  KWRef<TKResourceChecker> checker = KWRef<TKResourceChecker>::adopt(new TKResourceChecker(this));
  const int price = gift->getNoOfVoucher();
  if (checker->canPurchaseItemWithPrice(price, kGPremiumItemTypeVouchers, true, false)) {
    // The vouchers are taken before the box is made, and the refresh comes last so that the cards
    // show the reduced balance.
    checker->performPurchaseActionWithPrice(price, kGPremiumItemTypeVouchers, kPurchaseReason, false);
    gifts->handleGiftPurchase(gift);
    refreshView();
    return;
  }
  // The missing-vouchers popup is up: buying there buys the waiting gift.
  gifts->setPendingGiftItem(gift);
  // Only when that popup really showed, because resourceNeededCallback is what turns the menus on
  // again.
  if (checker->getDidShowPopUp()) setMenusEnabled(false);
}

void TKGiftPaperLayer::resourceNeededCallback(bool, int) {
  // Both arguments are ignored: bought or not, the cards are refilled from the balance the user
  // has now.
  setMenusEnabled(true);
  refreshView();
}

// ---- layout ----

engine::SEL_MenuHandler TKGiftPaperLayer::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"forWardAction:", ENGINE_MENU_SEL(TKGiftPaperLayer::forWardAction)},
      {"backWardAction:", ENGINE_MENU_SEL(TKGiftPaperLayer::backWardAction)},
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKGiftPaperLayer::closeButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}

bool TKGiftPaperLayer::onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) {
  if (target != this) return false;
  for (int side = 0; side < kGiftsPerPage; ++side) {
    const CardNames& n = kCardNames[side];
    Card& c = m_cards[side];
    // The chain stops at the first name that matches, so one call binds at most one member.
    if (KW_BIND_LAYOUT_MEMBER(name, n.root, node, c.root) || KW_BIND_LAYOUT_MEMBER(name, n.giftIcon, node, c.giftIcon) ||
        KW_BIND_LAYOUT_MEMBER(name, n.containIcon, node, c.containIcon) ||
        KW_BIND_LAYOUT_MEMBER(name, n.number, node, c.number) ||
        KW_BIND_LAYOUT_MEMBER(name, n.description, node, c.description) ||
        KW_BIND_LAYOUT_MEMBER(name, n.gems, node, c.gems) ||
        KW_BIND_LAYOUT_MEMBER(name, n.containsCaption, node, c.containsCaption) ||
        KW_BIND_LAYOUT_MEMBER(name, n.title, node, c.title) || KW_BIND_LAYOUT_MEMBER(name, n.price, node, c.price) ||
        KW_BIND_LAYOUT_MEMBER(name, n.balance, node, c.balance))
      return true;
  }
  // A name in neither card row belongs to the members declared with KW_LAYOUT_MEMBER, such as
  // bgSprite_ or closeMenu_.
  return KWLayoutMembers::onAssignCCBMemberVariable(target, name, node);
}
