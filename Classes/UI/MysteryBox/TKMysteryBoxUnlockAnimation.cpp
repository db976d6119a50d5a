// TKMysteryBoxUnlockAnimation: the reward's picture, the reward and the first touch.
#include "TKMysteryBoxUnlockAnimation.h"

#include "Classes/Common/TKItemKeys.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "TKMysteryBoxManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TouchDispatcher.h"

namespace {

// Shows the reward of an opened box and hands both halves of the opening to the manager.
// getInstance builds the layer, sets the picture and then reports the box as opened; the first
// touch starts the award animation and takes the layer away. The layer keeps the model in between,
// because the touch needs the same box again.
TKMysteryBoxManager* boxManager() {
  TKGameState* state = TKGameState::existingGameState();
  return state ? state->getMysteryBoxManager() : nullptr;
}

}  // namespace

TKMysteryBoxUnlockAnimation* TKMysteryBoxUnlockAnimation::create() {
  return engine::createAutoreleased<TKMysteryBoxUnlockAnimation>();
}

std::string TKMysteryBoxUnlockAnimation::rewardPictureFor(const std::string& key) {
  if (key == TKItemKey::kGems) return "gem_info_icon.png";
  if (key == TKItemKey::kCoins) return "coin_info_icon.png";
  return TKUtil::getThumnailImagePath(key);
}

TKMysteryBoxUnlockAnimation* TKMysteryBoxUnlockAnimation::getInstance(TKMysteryBoxModel* model) {
  if (!model) return nullptr;
  TKMysteryBoxUnlockAnimation* layer = KWReadLayoutView<TKMysteryBoxUnlockAnimation>(kLayoutFile);
  if (!layer) return nullptr;
  if (layer->itemImage_) TKUtil::setSpriteTexture(layer->itemImage_.get(), rewardPictureFor(model->getItemKey()));
  layer->setTouchEnabled(true);
  TKUtil::exactFitResolution(layer);
  layer->m_model = KWRef<TKMysteryBoxModel>::retain(model);
  // Comes after the layout has been read, so a layer that could not be built returns earlier and
  // leaves the box unopened.
  if (TKMysteryBoxManager* manager = boxManager()) manager->handleInteractionWithMysteryBox(model, kMysteryBoxActionOpened);
  return layer;
}

void TKMysteryBoxUnlockAnimation::registerWithTouchDispatcher() {
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool TKMysteryBoxUnlockAnimation::ccTouchBegan(engine::Touch*, engine::Event*) {
  // Later touches are still claimed but do nothing, so the icons fly only once.
  if (m_touched) return true;
  m_touched = true;
  // Keeps the layer alive until the method returns, since removing it from its parent may release
  // the last other reference.
  engine::RefPtr<TKMysteryBoxUnlockAnimation> self = engine::RefPtr<TKMysteryBoxUnlockAnimation>::retain(this);
  if (TKMysteryBoxManager* manager = boxManager()) manager->playMysteryItemsAwardAnimation(m_model.get());
  removeFromParentAndCleanup(true);
  return true;
}
