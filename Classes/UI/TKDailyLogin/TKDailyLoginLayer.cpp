// TKDailyLoginLayer: the screens of the card game: opening, the ready state, the shuffle, picking,
// the claim, the reveal of the rest, the raccoon's callouts and the tap routing.
#include "TKDailyLoginLayer.h"

#include "Classes/Common/TKItemKeys.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/Common/TKLabelStyle.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "TKRacoon.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Array.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "virtual_goods/catalogue/VGObject.h"

namespace {

// Builds the popup from its layout, deals the cards face up and drives the raccoon's callouts on
// timers. getInstance fills the view and calls loadItemsToGrid, which gets the deck from the rules
// of the class and starts the welcome sequence, whose end calls enableStartActionState. Flags
// carry the state between callbacks: isAlertShown, isInstructionShown, isEndOfDayShown and
// isClaimPending tell which callout is meant, canPickItem and isTouchLocked whether a card may be
// picked. One callout sprite serves messages and prizes alike, so it must be hidden before the
// next text can show.
constexpr const char* kLayoutFile = "TKDailyLoginLayer.ccbi";
constexpr const char* kCardBack = "SO_LB-07.png";
constexpr const char* kCardFace = "SO_LB-Frame.png";
constexpr const char* kLargeGem = "large_gem_icon.png";
constexpr const char* kLargeCoin = "large_coin_icon.png";
// Timings of the animation sequences, in seconds.
constexpr float kWelcomeDelay = 0.5f, kWelcomeShown = 5.0f;
constexpr float kInstructionShown = 1.7f, kInstructionPause = 10.0f;

// The catalogue item's picture and name, or the currency's.
std::string iconOf(const std::string& itemKey) {
  if (itemKey == TKItemKey::kGems) return kLargeGem;
  if (itemKey == TKItemKey::kCoins) return kLargeCoin;
  return TKUtil::getThumnailImagePath(itemKey);
}

std::string nameOf(const std::string& itemKey) {
  // The two currencies are named from the localised texts before the catalogue is asked; a key the
  // catalogue does not know is shown as it stands.
  if (itemKey == TKItemKey::kGems) return TKUtil::localisedText("GEMS");
  if (itemKey == TKItemKey::kCoins) return TKUtil::localisedText("COINS_TEXT");
  VGObject* item = VGObject::getObjectForKey(itemKey);
  return item ? item->getName() : itemKey;
}

}  // namespace

// Makes a bare popup for the layout loader; nothing is dealt until getInstance runs
// loadItemsToGrid on the view that was read.
TKDailyLoginLayer* TKDailyLoginLayer::create() { return engine::createAutoreleased<TKDailyLoginLayer>(); }

TKDailyLoginLayer::TKDailyLoginLayer() : TKLayoutPopUp(kTouchPriority) {}
// Defaulted here, where KWMap and KWArray are complete types; the header that holds references to
// them forward-declares both.
TKDailyLoginLayer::~TKDailyLoginLayer() = default;

TKDailyLoginLayer* TKDailyLoginLayer::getInstance(TKRacoon* racoon) {
  TKDailyLoginLayer* popUp = KWReadLayoutView<TKDailyLoginLayer>(kLayoutFile);
  if (!popUp) return nullptr;
  // Layout members may be missing from the document, so each is tested before use and the popup
  // still opens without it.
  if (popUp->backgroundSp_) TKUtil::exactFitResolution(popUp->backgroundSp_.get());
  popUp->setStatesForLables();
  popUp->setTouchEnabled(true);
  if (popUp->buttonsMenu) popUp->buttonsMenu->setHandlerPriority(kTouchPriority);
  if (popUp->startMenu_) popUp->startMenu_->setHandlerPriority(kTouchPriority);
  // Deals last, when the labels and menus are set, because it also starts the timed welcome.
  popUp->loadItemsToGrid();
  popUp->openerRacoon = racoon;
  return popUp;
}

void TKDailyLoginLayer::setStatesForLables() {
  if (titleTextLabel) titleTextLabel->setText(TKUtil::localisedText("DAILY_LOGIN_BONUS_TITLE").c_str());
  TKNodeText::setLocalisedText(startLabel_.get(), "DAILY_LOGIN_START_TITLE");
  // Without the raccoon node the callout keeps its laid-out scale too. The factor multiplies the
  // current scale, so a second call on the same popup would enlarge both again.
  if (!racoonCcb_) return;
  const float factor = TKUtil::getScaleFactor();
  if (calOutSp_) calOutSp_->setScale(calOutSp_->getScale() * factor);
  racoonCcb_->setScale(racoonCcb_->getScale() * factor);
}

engine::Node* TKDailyLoginLayer::cardAt(int index) const {
  // Counts from 0, while itemTouched answers card numbers from 1. The place is the child order in
  // itemsNode_, not the order of items_.
  if (!itemsNode_ || index < 0 || index >= static_cast<int>(itemsNode_->getChildrenCount())) return nullptr;
  return static_cast<engine::Node*>(itemsNode_->getChildren()->objectAtIndex(index));
}

void TKDailyLoginLayer::loadItemsToGrid() {
  setIsRemovable(false);
  TKNodeText::setShown(closeBtn_.get(), false);
  // The order matters: the deck must exist before it is listed, and listed before the cards can
  // show it.
  populateSelectedItems();
  loadGridObjectArray();
  updateAllItemTextures();
  disbleStartActionState();
  canPickItem = false;
  // Shuffles again after the faces were painted, so the positions seen during the welcome no
  // longer give the order of gridObjectArray.
  shuffleItemsArray();
  // The welcome appears after 0.5 s and closes 5 s later, so enableStartActionState is called
  // about 5.5 s after the deal.
  runAction(engine::Sequence::create(
      engine::DelayTime::create(kWelcomeDelay),
      engine::CallFunc::create(this, ENGINE_CALLFUNC_SEL(TKDailyLoginLayer::showWelcomeAlert)),
      engine::DelayTime::create(kWelcomeShown),
      engine::CallFunc::create(this, ENGINE_CALLFUNC_SEL(TKDailyLoginLayer::welComeAlertCloseCB)), nullptr));
}

void TKDailyLoginLayer::updateAllItemTextures() {
  // Walks cards and entries separately: hidden cards and empty entries are passed over without
  // using up the other side. With 10 entries and 12 visible cards, the last two cards are hidden.
  int next = 0;
  for (int i = 0; i < kCardCount; ++i) {
    engine::Node* card = cardAt(i);
    if (!card || !card->isVisible()) continue;
    while (next < entriesLeft() && entryAt(next).empty()) ++next;
    if (next < entriesLeft()) {
      changeTextureToItem(card, entryAt(next++), false);
    } else {
      card->setVisible(false);
    }
  }
}

void TKDailyLoginLayer::changeTextureToItem(engine::Node* card, const std::string& entryKey, bool pay) {
  // A null card skips the drawing but not the payment below, so a prize does not depend on the
  // layout.
  if (card) {
    TKUtil::setSpriteTexture(dynamic_cast<engine::Sprite*>(card), kCardFace);
    std::string key;
    int quantity = 0;
    splitEntryKey(entryKey, &key, &quantity);
    auto* icon = dynamic_cast<engine::Sprite*>(card->getChildByTag(kIconSpriteTag));
    // The icon was hidden by changeTextureToback and comes back only if its picture could be set.
    if (icon && TKUtil::setSpriteTexture(icon, iconOf(key))) icon->setVisible(true);
    auto* amount = dynamic_cast<engine::LabelTTF*>(card->getChildByTag(kAmountLabelTag));
    const bool currency = key == TKItemKey::kGems || key == TKItemKey::kCoins;
    if (amount) {
      amount->setString(KWLocaleManager::formatText("x%d", {std::to_string(quantity)}));
      // The amount is written for goods as well but shown for gems and coins alone: "x150" for a
      // coin entry, nothing for an item.
      amount->setVisible(currency);
    }
  }
  if (pay) payEntry(entryKey);
}

void TKDailyLoginLayer::changeTextureToback(engine::Node* card) {
  if (!card) return;
  // Amount and icon are children of the card and would otherwise stay visible on top of its back.
  TKNodeText::setShown(card->getChildByTag(kAmountLabelTag), false);
  TKNodeText::setShown(card->getChildByTag(kIconSpriteTag), false);
  TKUtil::setSpriteTexture(dynamic_cast<engine::Sprite*>(card), kCardBack);
}

void TKDailyLoginLayer::showCaloutWithText(const std::string& plain, const std::string& entryKey) {
  // A callout on screen wins: the new text is dropped, not queued, and isClaimPending stays as it
  // was.
  if (calOutSp_ && calOutSp_->isVisible()) return;
  if (!entryKey.empty()) {
    std::string key;
    int quantity = 0;
    splitEntryKey(entryKey, &key, &quantity);
    // An entry without "_" has no item key; leaving here keeps a claim from becoming pending for
    // nothing.
    if (key.empty()) return;
    TKNodeText::setShown(itemIcon_.get(), true);
    // From here on the popup waits for the claim tap; the prize itself was already paid when the
    // card turned.
    isClaimPending = true;
    TKUtil::setSpriteTexture(itemIcon_.get(), iconOf(key));
    TKNodeText::setShown(desclbl_.get(), false);
    TKNodeText::setText(itemText_.get(),
                        KWLocaleManager::formatText(TKUtil::localisedText("DAILY_TAP_TO_CLAIM_TEXT"), {nameOf(key)}));
    TKNodeText::setShown(itemText_.get(), true);
  } else {
    TKNodeText::setShown(itemIcon_.get(), false);
    TKNodeText::setText(desclbl_.get(), plain);
    TKNodeText::setShown(desclbl_.get(), true);
    TKNodeText::setShown(itemText_.get(), false);
  }
  TKNodeText::setShown(calOutSp_.get(), true);
}

void TKDailyLoginLayer::showWelcomeAlert() {
  isAlertShown = true;
  showCaloutWithText(TKUtil::localisedText("DAILY_WELCOME_TEXT"), "");
}

void TKDailyLoginLayer::welComeAlertCloseCB() {
  // Hides the callout before anything else, since showCaloutWithText refuses to replace a visible
  // one.
  TKNodeText::setShown(calOutSp_.get(), false);
  enableStartActionState();
  isAlertShown = false;
}

void TKDailyLoginLayer::showItemTapInstructionDialog() {
  isInstructionShown = true;
  showCaloutWithText(TKUtil::localisedText("DAILY_PICK_CARD_TEXT"), "");
}

void TKDailyLoginLayer::itemTapInstructionCB() {
  isInstructionShown = false;
  TKNodeText::setShown(calOutSp_.get(), false);
  // Picking opens only once the instruction has been taken away; both flags are needed, as
  // getCanPickItem tests them together.
  isTouchLocked = false;
  canPickItem = true;
}

void TKDailyLoginLayer::checkToRepeatInstructionCalOut() {
  // Ends the reminders as soon as a pick has locked touches or closed picking; otherwise the next
  // round starts with the text already up.
  if (isTouchLocked || !canPickItem) return;
  showItemTapInstructionDialog();
  runInstructionCycle(this, 0.0f);
}

// Shows the instruction after the delay (none: it shows already), opens picking 1.7 s later and
// looks again 10 s after that.
void TKDailyLoginLayer::runInstructionCycle(engine::Node* runner, float firstDelay) {
  // With a first delay of 2 s the text shows at 2 s, picking opens at 3.7 s and the check runs at
  // 13.7 s. A repeat passes 0 and takes 11.7 s. The runner carries the timers, while the callbacks
  // go to this popup.
  engine::Array* steps = engine::Array::create();
  if (firstDelay > 0) {
    steps->addObject(engine::DelayTime::create(firstDelay));
    steps->addObject(engine::CallFunc::create(this, ENGINE_CALLFUNC_SEL(TKDailyLoginLayer::showItemTapInstructionDialog)));
  }
  steps->addObject(engine::DelayTime::create(kInstructionShown));
  steps->addObject(engine::CallFunc::create(this, ENGINE_CALLFUNC_SEL(TKDailyLoginLayer::itemTapInstructionCB)));
  steps->addObject(engine::DelayTime::create(kInstructionPause));
  steps->addObject(engine::CallFunc::create(this, ENGINE_CALLFUNC_SEL(TKDailyLoginLayer::checkToRepeatInstructionCalOut)));
  runner->runAction(engine::Sequence::create(steps));
}

void TKDailyLoginLayer::showWanaTryAgainCalOut() {
  isAlertShown = true;
  showCaloutWithText(
      KWLocaleManager::formatText(TKUtil::localisedText("DAILY_TRY_AGAIN_TEXT"), {std::to_string(entriesLeft())}), "");
}

void TKDailyLoginLayer::closeWanaTryAgainCalOut() {
  TKNodeText::setShown(calOutSp_.get(), false);
  isAlertShown = false;
  // The next round can start only after the question has gone.
  enableStartActionState();
}

void TKDailyLoginLayer::showEndOfDayPlaysCalOut() {
  isEndOfDayShown = true;
  showCaloutWithText(KWLocaleManager::formatText(TKUtil::localisedText("DAILY_END_OF_DAY"), {}), "");
}

void TKDailyLoginLayer::itemFlippedCB(engine::Node*) {
  SoundManager::sharedSoundManager()->playItemFoundEffect();
  // Reads the index that changeTextureToActualItem left in selectedItemIndex, so the drawn entry
  // must still be in gridObjectArray when the flip ends. A non-empty entry turns the callout into
  // the claim prompt.
  showCaloutWithText("", entryAt(selectedItemIndex));
}
