// TKGiftBoxAnimation: the item's picture and the touch that collects the box.
#include "TKGiftBoxAnimation.h"

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/Gifts/TKGiftManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "platform/engine/Director.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TouchDispatcher.h"

TKGiftBoxAnimation* TKGiftBoxAnimation::create() { return engine::createAutoreleased<TKGiftBoxAnimation>(); }

TKGiftBoxAnimation* TKGiftBoxAnimation::getInstance(const std::string& itemKey, GridPoint at) {
  TKGiftBoxAnimation* layer = KWReadLayoutView<TKGiftBoxAnimation>(kLayoutFile);
  if (!layer) return nullptr;
  // A key without a catalogue object has no thumbnail: the picture then shows no item.
  const std::string thumbnail = TKUtil::getThumnailImagePath(itemKey);
  if (layer->itemImage_ && !thumbnail.empty()) TKUtil::setSpriteTexture(layer->itemImage_.get(), thumbnail);
  layer->setTouchEnabled(true);
  layer->m_at = at;
  TKUtil::exactFitResolution(layer);
  return layer;
}

void TKGiftBoxAnimation::registerWithTouchDispatcher() {
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool TKGiftBoxAnimation::ccTouchBegan(engine::Touch*, engine::Event*) {
  // Touches queued in the same frame reach it until it is gone: one collection only.
  if (m_collected) return true;
  m_collected = true;
  engine::RefPtr<TKGiftBoxAnimation> self = engine::RefPtr<TKGiftBoxAnimation>::retain(this);
  TKGameState* state = TKGameState::existingGameState();
  if (TKGiftManager* gifts = state ? state->getGiftManager() : nullptr) gifts->handleGiftAnimationTapped(m_at);
  removeFromParentAndCleanup(true);
  return true;
}
