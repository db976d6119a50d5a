// TKTrainOrderItemMenuCell: reading the cell, its looks, selection and tap.
#include "TKTrainOrderItemMenuCell.h"

#include <cstring>

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "TKTrainOrdersManager.h"
#include "TKTrainOrdersPopUp.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"

// Runs one order cell from its reading out of the layout to the tap that selects its order. The
// popup fills it through setters that store an id or key and change the layout's nodes; nodes and
// textures are tested before use, so a missing one skips that step. setOrderId and
// setIsOrderCompleted both end in updateAnimationFlag, which asks the popup whether the bubble
// layer should react. Selecting plays a timeline once, and completedAnimationSequenceNamed re-arms
// it. A touch ending on the bubble layer goes back to the popup with the stored order id.
TKTrainOrderItemMenuCell* TKTrainOrderItemMenuCell::create() {
  return engine::createAutoreleased<TKTrainOrderItemMenuCell>();
}

TKTrainOrderItemMenuCell* TKTrainOrderItemMenuCell::getInstance(TKTrainOrdersPopUp* popUp) {
  TKTrainOrderItemMenuCell* cell = KWReadLayoutView<TKTrainOrderItemMenuCell>(kLayoutFile);
  if (!cell) return nullptr;
  // Must be set before setOrderId is called: updateAnimationFlag returns early without a popup and
  // would leave the flag as it was.
  cell->m_popUp = popUp;
  cell->takeAnimationManager();
  if (cell->parent_) cell->parent_->setTouchDelegate(cell);
  return cell;
}

TKTrainOrderItemMenuCell::~TKTrainOrderItemMenuCell() {
  KWLog::log("\n LOG: TKTrainOrderItemMenuCell::~TKTrainOrderItemMenuCell() called");
  stopAllActions();
  stopListeningToAnimationManager();
  invalidateAnimationManager();
  unscheduleAllSelectors();
}

// Pairs with onExit: the cell listens to its animation manager only between the two.
void TKTrainOrderItemMenuCell::onEnter() {
  engine::Node::onEnter();
  listenToAnimationManager();
}

void TKTrainOrderItemMenuCell::onExit() {
  stopListeningToAnimationManager();
  engine::Node::onExit();
}

void TKTrainOrderItemMenuCell::takeAnimationManager() {
  // The manager retains its delegate: only while on stage, so that leaving breaks the cycle.
  if (keepLayoutAnimationManager(this) && isRunning()) listenToAnimationManager();
}

void TKTrainOrderItemMenuCell::setOrderId(const std::string& orderId) {
  m_orderId = orderId;
  updateAnimationFlag();
}

void TKTrainOrderItemMenuCell::updateImageForMetaKey(const std::string& itemKey) {
  // Stored before the checks, so getItemKey follows the last call even when the key is empty or
  // the picture fails to load and the old picture stays.
  m_itemKey = itemKey;
  if (itemKey.empty() || !itemIcon_) return;
  engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(TKUtil::getThumnailImagePath(itemKey));
  if (texture) itemIcon_->setTexture(texture);
}

void TKTrainOrderItemMenuCell::setCount(int count) {
  if (countLbl_) countLbl_->setString(std::to_string(count));
}

void TKTrainOrderItemMenuCell::updateBgTexture(const std::string& file, bool grey) {
  engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(file);
  // Without a background nothing at all happens, so the goods' picture is not greyed either.
  if (!texture || !cellBackground_) return;
  cellBackground_->setTexture(texture);
  if (!grey) return;
  TKUtil::applyGrayScaleEffectOnSprite(cellBackground_.get());
  if (itemIcon_) TKUtil::applyGrayScaleEffectOnSprite(itemIcon_.get());
}

void TKTrainOrderItemMenuCell::updateItemTexture(engine::Texture2D* texture, bool grey) {
  if (!texture || !itemIcon_) return;
  itemIcon_->setTexture(texture);
  if (grey) TKUtil::applyGrayScaleEffectOnSprite(itemIcon_.get());
}

void TKTrainOrderItemMenuCell::setIsOrderCompleted(bool done) {
  m_completed = done;
  TKNodeText::setShown(orderCompleteTick_.get(), done);
  updateAnimationFlag();
}

// The frame follows every call, but the timeline starts only when m_pageAnimationPlayed is false,
// so selecting the same cell again while it runs does not restart it.
void TKTrainOrderItemMenuCell::setIsOrderSelected(bool selected) {
  TKNodeText::setShown(orderSelectedItemBgFrame_.get(), selected);
  if (!selected || m_pageAnimationPlayed) return;
  playAnimation(kSelectTimeline, 0);
  m_pageAnimationPlayed = true;
}

void TKTrainOrderItemMenuCell::displayExclaimationMark(bool shown) {
  TKNodeText::setShown(exclaimationMark_.get(), shown);
}

void TKTrainOrderItemMenuCell::playAnimation(const char* name, float tween) {
  // Covers a cell that has not taken its manager yet; if there is still none, the call does
  // nothing.
  if (!getAnimationManager()) takeAnimationManager();
  engine::LayoutAnimationManager* manager = getAnimationManager();
  if (!manager) return;
  manager->runAnimationsForSequenceNamedTweenDuration(name, tween);
  // Makes the cell hear the end of the sequence, which is what clears m_pageAnimationPlayed.
  manager->setDelegate(this);
}

void TKTrainOrderItemMenuCell::completedAnimationSequenceNamed(const char* name) {
  // Matches "newOrder" anywhere in the name, so "newOrder2" would count too. Its end shows the
  // background and leaves the selection flag alone; any other end, or a null name, lets the next
  // selection play again.
  if (name && std::strstr(name, kNewOrderTimeline)) {
    TKNodeText::setShown(cellBackground_.get(), true);
    return;
  }
  m_pageAnimationPlayed = false;
}

// Needs the order id, the popup, the manager and the order itself; when one is missing the flag
// keeps its last value.
void TKTrainOrderItemMenuCell::updateAnimationFlag() {
  TKTrainOrdersPopUp* popUp = m_popUp.get();
  if (m_orderId.empty() || !popUp) return;
  TKGameState* state = TKGameState::existingGameState();
  TKTrainOrdersManager* manager = state ? state->getTrainOrdersManager() : nullptr;
  TKTrainOrderModel* order = manager ? manager->getTrainOrderForId(m_orderId) : nullptr;
  if (order) setAnimationFlag(popUp->isDiplayRequired(order));
}

void TKTrainOrderItemMenuCell::layerTouchEnded(engine::Touch*, engine::Event*) {
  // Holds the cell until the method ends, in case refreshing the popup releases it.
  engine::RefPtr<TKTrainOrderItemMenuCell> self = engine::RefPtr<TKTrainOrderItemMenuCell>::retain(this);
  TKTrainOrdersPopUp* popUp = m_popUp.get();
  if (popUp && !m_orderId.empty()) popUp->refreshViewForOrderId(m_orderId);
  SoundManager::sharedSoundManager()->playButtonTapMusic();
}
