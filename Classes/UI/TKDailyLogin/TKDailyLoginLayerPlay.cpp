// TKDailyLoginLayer: a play on screen: the ready state, the shuffle, a pick, the claim flight and
// the reveal of the rest, then the tap routing, closing and the layout bindings.
#include <cstdio>

#include "Classes/Catalogue/Configuration/TKVGDailyLoginBonus.h"
#include "Classes/Common/TKAssetNames.h"
#include "Classes/Common/TKItemKeys.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/TKControlLayer/TKBezierEffectControlLayer.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/Common/TKLabelStyle.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "TKDailyLoginLayer.h"
#include "TKRacoon.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Array.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Touch.h"

namespace {

constexpr float kHalfTurn = 0.5f, kToCentre = 0.5f, kWhirl = 1.0f, kWhirlAngle = 720.0f;
constexpr float kInstructionDelay = 0.5f;
constexpr float kPickHalfTurn = 0.25f, kPickRest = 0.3f;
constexpr float kClaimToReveal = 1.3f, kRevealRest = 0.5f, kTryAgainShown = 5.0f;
constexpr float kPulseSeconds = 0.5f;
constexpr float kPulseX = 1.1f, kPulseY = 1.11f;
constexpr float kFlightScale = 1.0f;

// Enabled and visible change together, so a hidden menu takes no taps. A menu the layout did not
// bind is skipped.
void setMenuActive(engine::Menu* menu, bool active) {
  if (!menu) return;
  menu->setEnabled(active);
  menu->setVisible(active);
}

// Narrows a node to zero width at full height, so it looks edge-on. Callers swap the card's
// picture between this and unsquash, while there is nothing to see.
engine::FiniteTimeAction* squash(float seconds) { return engine::ScaleTo::create(seconds, 0.0f, 1.0f); }
engine::FiniteTimeAction* unsquash(float seconds) { return engine::ScaleTo::create(seconds, 1.0f, 1.0f); }

}  // namespace

// Puts the layer back to waiting for a start. It undoes what disbleStartActionState sets, and adds
// the price when the next pick is a paid one.
void TKDailyLoginLayer::enableStartActionState() {
  // A start button already on show with no alert up means the state is active, and running on
  // would stack a second pulse on startNode_. canPickItem holds from the start of a play, so a
  // play under way is not reset either.
  if ((startBtn_ && startBtn_->isVisible() && !isAlertShown) || canPickItem) return;
  if (startNode_) {
    startNode_->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(kPulseSeconds, kPulseX, kPulseY),
                                 engine::ScaleTo::create(kPulseSeconds, 1.0f, 1.0f), nullptr)));
  }
  setIsRemovable(true);
  setMenuActive(buttonsMenu.get(), true);
  TKNodeText::setShown(startBtn_.get(), true);
  TKNodeText::setShown(startLabel_.get(), true);
  // Clearing isInstructionQueued lets the next shuffle start its instruction again. Clearing
  // canPickItem makes card taps do nothing until a play begins.
  isInstructionQueued = canPickItem = isTouchLocked = false;
  TKNodeText::setShown(priceLbl_.get(), false);
  TKNodeText::setShown(gemSp_.get(), false);
  // Above the threshold the next pick is free, so the method ends with no price and without
  // showing the close button. From here on the pick costs gems, and the player may leave instead
  // of paying.
  if (entriesLeft() > kFreePickThreshold) return;
  TKNodeText::setShown(closeBtn_.get(), true);
  if (!configuration()) return;
  const int price = priceOfNextPick();
  if (priceLbl_) priceLbl_->setString(KWLocaleManager::formatText("%d", {std::to_string(price)}));
  TKNodeText::setShown(priceLbl_.get(), true);
  TKNodeText::setShown(gemSp_.get(), true);
  TKAnalyticsManager::sharedTKAnalyticsManager()->logOfferedLoginBonus("LOGINBONUSGEMSOFFER", price);
}

// Enters a play: the popup cannot be removed and the start controls go away. canPickItem is set
// together with isTouchLocked, so the guard in enableStartActionState sees a play while
// ccTouchEnded still refuses picks.
void TKDailyLoginLayer::disbleStartActionState() {
  setIsRemovable(false);
  setMenuActive(buttonsMenu.get(), false);
  isTouchLocked = canPickItem = true;
  TKNodeText::setShown(startBtn_.get(), false);
  TKNodeText::setShown(startLabel_.get(), false);
  TKNodeText::setShown(priceLbl_.get(), false);
  TKNodeText::setShown(gemSp_.get(), false);
  if (!startNode_) return;
  // The pulse repeats forever and has to be stopped by hand. It can stop anywhere between 1.0 and
  // 1.1 wide, hence the scale reset after it.
  startNode_->stopAllActions();
  startNode_->setScale(1.0f);
}

// Starts the shuffle on every bound card at once. The flip sound is played once for the whole set,
// outside the loop.
void TKDailyLoginLayer::flipItems() {
  for (int i = 0; i < kCardCount; ++i) {
    if (engine::Node* card = cardAt(i)) flipAllItemsToCenter(card);
  }
  SoundManager::sharedSoundManager()->playCardFlipEffect();
}

// Turns one card face down in 0.5 + 0.5 = 1 second, then passes it to moveAllItemsToCenter. The
// back is set at zero width, so the change of picture is not seen.
void TKDailyLoginLayer::flipAllItemsToCenter(engine::Node* card) {
  card->runAction(engine::Sequence::create(
      squash(kHalfTurn), engine::CallFuncN::create(this, ENGINE_CALLFUNCN_SEL(TKDailyLoginLayer::changeTextureToback)),
      unsquash(kHalfTurn),
      engine::CallFuncN::create(this, ENGINE_CALLFUNCN_SEL(TKDailyLoginLayer::moveAllItemsToCenter)), nullptr));
}

// Runs once for each card as its own flip ends, so work meant for the whole deck is held back by
// flags and a counter.
void TKDailyLoginLayer::moveAllItemsToCenter(engine::Node* card) {
  if (!shuffleSoundPlayed) {
    SoundManager::sharedSoundManager()->playCardShuffleToCenterEffect();
    shuffleSoundPlayed = true;
  }
  // The place is read before the move starts, because the last step brings the card back to it.
  // With no centre node both moves target this same place and the card just spins where it lies.
  const engine::Point home = card->getPosition();
  const engine::Point centre = centerNode_ ? centerNode_->getPosition() : home;
  // The count is compared before it goes up, so with n cards the call that finds n - 1 is the last
  // one. Flips start only for bound cards, so the total is reached only when every slot has one.
  const bool twelfth = itemsAtCenterCount++ == kCardCount - 1;
  card->runAction(engine::Sequence::create(
      engine::MoveTo::create(kToCentre, centre), engine::RotateTo::create(kWhirl, kWhirlAngle),
      engine::CallFunc::create(this, ENGINE_CALLFUNC_SEL(TKDailyLoginLayer::playShuffleBack)),
      engine::MoveTo::create(kToCentre, home), nullptr));
  if (!twelfth || isInstructionQueued) return;
  isInstructionQueued = true;
  itemsAtCenterCount = 0;
  // The card's own whirl lasts this long before the instruction's delay starts.
  const float whirl = kToCentre + kWhirl + kToCentre;
  // The wait is 0.5 + 1.0 + 0.5 for the whirl plus 0.5, so 2.5 seconds. It starts from the last
  // card to arrive, which keeps the instruction from appearing over moving cards.
  runInstructionCycle(card, whirl + kInstructionDelay);
}

// Each card's sequence calls this on its way back. The first call plays the sound and the flag
// silences the others until moveItemsToBar clears it.
void TKDailyLoginLayer::playShuffleBack() {
  if (shuffleBackSoundPlayed) return;
  SoundManager::sharedSoundManager()->playCardShuffleToBackEffect();
  shuffleBackSoundPlayed = true;
}

void TKDailyLoginLayer::flipItemAtIndex(int number) {
  SoundManager::sharedSoundManager()->playCardFlipEffect();
  // Kept beyond this call, since moveItemsToBar uses it to hide the picked card before the others
  // are revealed.
  flippedItemNumber = number;
  engine::Node* card = cardAt(number - 1);
  if (!card) {
    KWLog::log("\n LOG: TKDailyLoginLayer:: no card %d", number);
    return;
  }
  card->runAction(engine::Sequence::create(
      squash(kPickHalfTurn),
      engine::CallFuncN::create(this, ENGINE_CALLFUNCN_SEL(TKDailyLoginLayer::changeTextureToActualItem)),
      unsquash(kPickHalfTurn), engine::DelayTime::create(kPickRest),
      engine::CallFuncN::create(this, ENGINE_CALLFUNCN_SEL(TKDailyLoginLayer::itemFlippedCB)), nullptr));
  isItemFlipping = true;
}

void TKDailyLoginLayer::claimPrize(const engine::Point& location) {
  isClaimPending = false;
  TKGameState* state = TKGameState::sharedGameState();
  state->stopPosting();
  SoundManager::sharedSoundManager()->playTruckCollectEffect();
  TKMainController* controller = TKMainController::getMainController();
  HelloWorld* farm = controller ? controller->getMainLayer() : nullptr;
  const engine::Point local = convertToNodeSpace(location);
  const engine::Point from = farm ? farm->convertToNodeSpace(local) : local;
  std::string key;
  int quantity = 0;
  splitEntryKey(entryAt(selectedItemIndex), &key, &quantity);
  if (key == TKItemKey::kGems || key == TKItemKey::kCoins) {
    const bool gems = key == TKItemKey::kGems;
    // The effect layer releases itself when its icons have landed.
    auto* effect = new TKBezierEffectControlLayer();
    effect->createBezierStars(from, quantity, gems ? kBezierEffectTypeGems : kBezierEffectTypeCoins,
                              gems ? TKAsset::kGemIcon : TKAsset::kCoinIcon, kFlightScale);
  } else if (!key.empty()) {
    TKCentralStorageWrapper::sharedStorageWrapper()->playAnimation(key, quantity, from, true, kFlightScale, false);
  }
  state->resumePosting();
  runAction(engine::Sequence::create(engine::DelayTime::create(kClaimToReveal),
                                     engine::CallFunc::create(this, ENGINE_CALLFUNC_SEL(TKDailyLoginLayer::moveItemsToBar)),
                                     nullptr));
  isItemFlipping = false;
}

// Takes the claimed entry out of the deck and deals what is left onto the cards still showing. The
// order matters: the entry is read before it is deleted, and the deck is shuffled before positions
// are given out.
void TKDailyLoginLayer::moveItemsToBar() {
  isItemFlipping = shuffleSoundPlayed = shuffleBackSoundPlayed = false;
  TKNodeText::setShown(calOutSp_.get(), false);
  const std::string claimed = entryAt(selectedItemIndex);
  deleteKeyFromItemsMapForType(claimed);
  // selectedItemIndex is valid only until the shuffle below, so the deletion has to come first. An
  // empty entry means there is nothing at that index to delete.
  if (!claimed.empty()) gridObjectArray->deleteValueAtIndex(selectedItemIndex);
  shuffleItemsArray();
  TKNodeText::setShown(cardAt(flippedItemNumber - 1), false);
  // Position counts visible cards only, so the deck is dealt without a gap. If just the card at i
  // = 2 is hidden, the card at i = 3 gets position 2.
  int position = 0;
  for (int i = 0; i < kCardCount; ++i) {
    engine::Node* card = cardAt(i);
    if (card && card->isVisible()) flipRestOfItems(card, position++);
  }
}

// Reveals one remaining card and ends with a callout. Each revealed card runs its own sequence, so
// the callout methods are called once per card and must bear repeated calls.
void TKDailyLoginLayer::flipRestOfItems(engine::Node* card, int position) {
  engine::Array* steps = engine::Array::create();
  steps->addObject(squash(kHalfTurn));
  // The position is captured by value, but the entry is looked up half a second later, when the
  // card is edge-on. The deck must not change order in between, or cards would show the wrong
  // entries.
  steps->addObject(engine::CallFuncN::create([this, position](engine::Node* shown) {
    changeTextureToItem(shown, entryAt(position), false);
  }));
  steps->addObject(unsquash(kHalfTurn));
  steps->addObject(engine::DelayTime::create(kRevealRest));
  // Decided when the sequence is built, not when the callout is due. The callout comes after 0.5 +
  // 0.5 + 0.5 = 1.5 seconds, and the try-again one closes 5 seconds later.
  if (canPlayAgain()) {
    steps->addObject(engine::CallFunc::create(this, ENGINE_CALLFUNC_SEL(TKDailyLoginLayer::showWanaTryAgainCalOut)));
    steps->addObject(engine::DelayTime::create(kTryAgainShown));
    steps->addObject(engine::CallFunc::create(this, ENGINE_CALLFUNC_SEL(TKDailyLoginLayer::closeWanaTryAgainCalOut)));
  } else {
    steps->addObject(engine::CallFunc::create(this, ENGINE_CALLFUNC_SEL(TKDailyLoginLayer::showEndOfDayPlaysCalOut)));
  }
  card->runAction(engine::Sequence::create(steps));
}

// Returns a card number from 1, kPrizeIconHit for the prize icon, or 0 for a miss. While a claim
// is pending only the icon can be hit.
int TKDailyLoginLayer::itemTouched(const engine::Point& location) {
  if (isClaimPending) {
    if (!calOutSp_ || !itemIcon_) return 0;
    return itemIcon_->getBoundingBox().containsPoint(calOutSp_->convertToNodeSpace(location)) ? kPrizeIconHit : 0;
  }
  if (!itemsNode_) return 0;
  // A bounding box is given in its parent's space, so the tap is converted into itemsNode_ rather
  // than into the card.
  const engine::Point at = itemsNode_->convertToNodeSpace(location);
  for (int i = 0; i < kCardCount; ++i) {
    engine::Sprite* card = items_[i].get();
    // The first card under the tap decides. If it is hidden the result is 0, and later cards are
    // not tried.
    if (card && card->getBoundingBox().containsPoint(at)) return card->isVisible() ? i + 1 : 0;
  }
  return 0;
}

// Routes a finished tap by state, in this order: close the alert, leave after the last play, pick
// a card, claim the prize.
void TKDailyLoginLayer::ccTouchEnded(engine::Touch* touch, engine::Event*) {
  // Removing the popup can drop the last outside reference to the layer. This one keeps it alive,
  // since the code below still reads its members.
  engine::RefPtr<TKDailyLoginLayer> self = engine::RefPtr<TKDailyLoginLayer>::retain(this);
  const engine::Point location = touch->getLocation();
  if (isAlertShown) {
    isAlertShown = false;
    welComeAlertCloseCB();
    return;
  }
  if (isEndOfDayShown && calOutSp_ && calOutSp_->isVisible()) {
    if (TKPopUpManager* popUps = TKGameState::sharedGameState()->getPopUpManager()) popUps->removeCurrentPopUp();
  }
  // A card already turning closes the pick, so the branch below cannot start a second one.
  if (isItemFlipping && !isTouchLocked && canPickItem) {
    isTouchLocked = true;
    canPickItem = false;
  }
  if (!isTouchLocked && canPickItem && !isInstructionShown) {
    // The lock is taken before the hit test and given back only on a miss. After a hit it stays,
    // so one play yields one pick.
    isTouchLocked = true;
    canPickItem = false;
    const int hit = itemTouched(location);
    if (hit == 0) {
      isTouchLocked = false;
      canPickItem = true;
    } else if (hit != kPrizeIconHit && !isItemFlipping) {
      flipItemAtIndex(hit);
    }
    return;
  }
  if (isClaimPending && itemTouched(location) == kPrizeIconHit) claimPrize(location);
}

void TKDailyLoginLayer::closePopUpClicked(engine::Ref*) {
  engine::RefPtr<TKDailyLoginLayer> self = engine::RefPtr<TKDailyLoginLayer>::retain(this);
  SoundManager::sharedSoundManager()->playCancelEffect();
  if (TKPopUpManager* popUps = TKGameState::sharedGameState()->getPopUpManager()) popUps->removeCurrentPopUp();
}

// Tells the raccoon before the layer leaves its parent. Either condition is enough to send the
// raccoon off the farm; otherwise it stays and can open the game again.
void TKDailyLoginLayer::removePopUp() {
  engine::RefPtr<TKDailyLoginLayer> self = engine::RefPtr<TKDailyLoginLayer>::retain(this);
  TKRacoon* racoon = openerRacoon.get();
  if (racoon && (entriesLeft() <= kFreePickThreshold || freePickDrawn)) racoon->closeDailyLoginCB();
  removeFromParentAndCleanup(true);
}

engine::SEL_MenuHandler TKDailyLoginLayer::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                          const char* selectorName) {
  // Names are resolved only for this layer's own layout. The table keys keep the trailing colon,
  // which is part of the name to match.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"closePopUpClicked:", ENGINE_MENU_SEL(TKDailyLoginLayer::closePopUpClicked)},
      {"startAction:", ENGINE_MENU_SEL(TKDailyLoginLayer::startAction)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}

// Binds the numbered members, whose names count from 1: "item1_" goes to items_[0]. With a
// two-digit number the longer name takes 17 characters and a terminator, which fits the 24 bytes.
bool TKDailyLoginLayer::assignCard(const char* name, engine::Node* node) {
  for (int i = 0; i < kCardCount; ++i) {
    char cardName[16], amountName[24];
    std::snprintf(cardName, sizeof cardName, "item%d_", i + 1);
    std::snprintf(amountName, sizeof amountName, "currencyAmount%d_", i + 1);
    if (KW_BIND_LAYOUT_MEMBER(name, cardName, node, items_[i]) ||
        KW_BIND_LAYOUT_MEMBER(name, amountName, node, currencyAmount_[i]))
      return true;
  }
  return false;
}

bool TKDailyLoginLayer::onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) {
  if (target != this) return false;
  // The declared members are tried first, and the numbered names are built only when none of them
  // matches.
  return KWLayoutMembers::onAssignCCBMemberVariable(target, name, node) || assignCard(name, node);
}

// This and the three handlers below only log. They change no state of the play.
void TKDailyLoginLayer::menuTouchBegan(engine::Touch*, engine::Event*, engine::MenuItem*) {
  KWLog::log("\n DEBUG: TKDailyLoginLayer::menuTouchBegan");
}
void TKDailyLoginLayer::menuTouchMoved(engine::Touch*, engine::Event*, engine::MenuItem*) {
  KWLog::log("\n DEBUG: TKDailyLoginLayer::menuTouchMoved");
}
void TKDailyLoginLayer::menuTouchEnded(engine::Touch*, engine::Event*, engine::MenuItem*) {
  KWLog::log("\n DEBUG: TKDailyLoginLayer::menuTouchEnded");
}
void TKDailyLoginLayer::menuTouchCancelled(engine::Touch*, engine::Event*, engine::MenuItem*) {
  KWLog::log("\n DEBUG: TKDailyLoginLayer::menuTouchCancelled");
}
