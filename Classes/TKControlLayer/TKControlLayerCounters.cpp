// TKControlLayer: the coins, gems, level and experience counters and bars with their effects, the
// level-up flow, and the fly targets of rewards.
#include "Classes/TKControlLayer/TKControlLayer.h"

#include <algorithm>
#include <string>

#include "Classes/TKControlLayer/TKControlLayerHelpers.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Levels/TKLevelManager.h"
#include "Classes/UI/TKLevelUpPopUp/TKLevelUpPopUp.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Common/TKUtil.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Sprite.h"

using TKControlLayerHelpers::setText;
using TKControlLayerHelpers::setShown;

namespace {

// Writes the player's coins, gems, level and experience into the HUD labels and the three-piece
// experience bar, and animates a change. The effect methods give bubbleEffect a node and a member
// callback; it enlarges the node, and the callback then restores the scale or hides the node. A
// level-up runs through updateXpProgressBarWithEffect into levelUp, which opens the popup and
// waits for one notification. The fly-target methods give positions in HUD space, and the barn and
// silo stay visible by counting shows against hides.
constexpr const char* kLevelCompleteNotification = "levelCompleteNotification";

// Whether the level after this one is in the level table; the player is at the top level when not.
bool isMaxLevel(int level) { return !TKLevelManager::sharedTKLevelManager()->isLevelExist(level + 1); }

void restoreScale(engine::Node* node) {
  if (node) node->setScale(1.0f);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Counters and bars

void TKControlLayer::updatePlayerHud() {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  if (!user) return;
  int level = user->getLevel();
  // A requirement of 0 or less is raised to 1, so the label cannot read "40/0".
  int64_t required = std::max<int64_t>(1, TKLevelManager::sharedTKLevelManager()->getRequiredXpsForLevel(level));
  bool topLevel = isMaxLevel(level);
  int64_t xp = static_cast<int64_t>(user->getExperience());

  setText(coinsCountLabel.get(), std::to_string(user->getCoins()));
  if (coinsCountLabel) TKUtil::adjustLabelFontSize(coinsCountLabel.get(), 16, 26);
  setText(gemsCountLabel.get(), std::to_string(user->getBucks()));
  if (gemsCountLabel) TKUtil::adjustLabelFontSize(gemsCountLabel.get(), 16, 26);
  setText(levelLabel.get(), std::to_string(level));
  setText(experienceLabel.get(), topLevel ? std::to_string(xp) : std::to_string(xp) + "/" + std::to_string(required));
  // At the top level the experience is its own span, so any positive amount draws a full bar
  // instead of being measured against a level that does not exist.
  updateXpProgressBar(xp, topLevel ? xp : required);
}

// Draws the bar from a start cap, a stretched middle and an end cap. With a span of 200, 50 xp
// shows the start cap and stretches the middle to a quarter of kXpBarWidth; the end cap appears
// only at 200.
void TKControlLayer::updateXpProgressBar(int64_t xp, int64_t span) {
  if (span < 1) span = 1;
  // Experience beyond the span leaves all three pieces as they were last drawn.
  if (xp > span) return;
  float unit = kXpBarWidth / static_cast<float>(span);
  setShown(xpStartFiller_.get(), xp > 0);
  setShown(xpEndFiller_.get(), xp > 0 && xp == span);
  // The full bar takes kXpBarWidth directly, because xp * unit is rounded as a float and could end
  // slightly off the full width.
  if (xpMiddleFiller_) xpMiddleFiller_->setScaleX(xp <= 0 ? 0.0f : (xp == span ? kXpBarWidth : xp * unit));
}

// The callback runs once the node has grown to 1.3, and has to undo that scale itself. Without a
// node it runs at once, so its sound or its hide count is not lost.
void TKControlLayer::bubbleEffect(engine::SEL_CallFunc callback, engine::Node* node) {
  if (!node) {
    if (callback) (this->*callback)();
    return;
  }
  // The zero-length step first puts the scale at 1.0, so a node left enlarged by an earlier bubble
  // still grows over the whole range.
  node->runAction(engine::Sequence::create(engine::ScaleTo::create(0, 1.0f), engine::ScaleTo::create(0.3f, 1.3f),
                                           engine::CallFunc::create(this, callback), nullptr));
}

void TKControlLayer::updateCoinsBarWithEffect(int64_t coins) {
  bubbleEffect(ENGINE_CALLFUNC_SEL(TKControlLayer::bubbleCoins), coinImage.get());
  setText(coinsCountLabel.get(), std::to_string(coins));
}

void TKControlLayer::updateBucksBarWithEffect(int64_t gems) {
  bubbleEffect(ENGINE_CALLFUNC_SEL(TKControlLayer::restoreGemScale), gemImage.get());
  setText(gemsCountLabel.get(), std::to_string(gems));
}

void TKControlLayer::updateXpProgressBarWithEffect(int64_t xp, int64_t required, int level, bool isLevelUp,
                                                   int previousLevel) {
  // Both fields are set before any other step, and levelUp clears isLevelUpPending again as soon
  // as it starts.
  pendingLevel = level;
  isLevelUpPending = isLevelUp;
  bubbleEffect(ENGINE_CALLFUNC_SEL(TKControlLayer::bubbleStar), starImage_.get());
  bool topLevel = isMaxLevel(level);
  setText(levelLabel.get(), std::to_string(level));
  setText(experienceLabel.get(), topLevel ? std::to_string(xp) : std::to_string(xp) + "/" + std::to_string(required));
  updateXpProgressBar(xp, topLevel ? xp : required);
  if (isLevelUpPending) levelUp(level, previousLevel);
  pendingLevel = 0;
}

void TKControlLayer::levelUp(int level, int previousLevel) {
  isLevelUpPending = false;
  TKPopUpManager* manager = TKGameState::sharedGameState()->getPopUpManager();
  // The popup may be null; the notification is awaited all the same.
  if (TKLevelUpPopUp* popUp = TKLevelUpPopUp::getInstance(level, previousLevel)) {
    popUp->setTag(kPopUpTagLevelUp);
    if (manager) manager->addAndShowPopUp(popUp);
  }
  // The level is reported once the next post of the game state has gone through.
  engine::NotificationCenter::getInstance()->addObserver(this, ENGINE_CALLFUNCO_SEL(TKControlLayer::postDeltaSuccess),
                                                        kLevelCompleteNotification);
  isObservingLevelComplete = true;
}

// The first notification ends the observation, so each registration made by levelUp serves once.
void TKControlLayer::postDeltaSuccess(engine::Ref*) { stopObservingLevelComplete(); }

// Can be called at any time: the flag makes a call without a registration do nothing. With no
// notification centre, clearing the flag is all that is left to do.
void TKControlLayer::stopObservingLevelComplete() {
  if (!isObservingLevelComplete) return;
  isObservingLevelComplete = false;
  if (engine::NotificationCenter* centre = engine::NotificationCenter::existingInstance())
    centre->removeObserver(this, kLevelCompleteNotification);
}

void TKControlLayer::bubbleCoins() {
  SoundManager::sharedSoundManager()->playCoinsCollectEffect();
  restoreScale(coinImage.get());
}

void TKControlLayer::bubbleStar() {
  SoundManager::sharedSoundManager()->playXPCollectEffect();
  restoreScale(starImage_.get());
}

void TKControlLayer::restoreGemScale() { restoreScale(gemImage.get()); }

// ---------------------------------------------------------------------------------------------
// Fly targets

namespace {

// The node's position in the space of the HUD, whatever parents it has inside it.
engine::Point hudPositionOf(const engine::Node* hud, const engine::Node* node) {
  if (!node) return engine::Point(0, 0);
  const engine::Node* parent = node->getParent();
  // A direct child already has HUD coordinates. A deeper node goes through world space: at (10, 5)
  // in an unscaled parent whose origin lies at (100, 50) in the HUD, it gives (110, 55).
  if (!parent || parent == hud) return node->getPosition();
  return hud->convertToNodeSpace(parent->convertToWorldSpace(node->getPosition()));
}

}  // namespace

engine::Point TKControlLayer::getCoinSpritePosition() const { return hudPositionOf(this, coinStatSprite.get()); }
engine::Point TKControlLayer::getGemSpritePosition() const { return hudPositionOf(this, gemStatSprite.get()); }
engine::Point TKControlLayer::getStarSpritePosition() const { return hudPositionOf(this, healthBackground.get()); }
engine::Point TKControlLayer::getBarnSpritePosition() const { return hudPositionOf(this, barnSprite.get()); }
engine::Point TKControlLayer::getSiloSpritePosition() const { return hudPositionOf(this, siloSprite.get()); }
engine::Point TKControlLayer::getTrainTrophiePosition() const { return hudPositionOf(this, trainTrophieSprite_.get()); }

engine::Point TKControlLayer::getShopButtonPosition() const {
  engine::Point at = hudPositionOf(this, shopButton_.get());
  // Rewards aim half the button's height above its position: at y 40 with a height of 80, the
  // target is y 80.
  if (shopButton_) at.y += shopButton_->getContentSize().height / 2;
  return at;
}

// Each show needs its own hide. With two rewards in flight the count is 2, the first arrival
// leaves 1 and the barn stays, and the second one hides it.
void TKControlLayer::showBarn() {
  ++barnShowCount;
  setShown(barnSprite.get(), true);
}

void TKControlLayer::showSilo() {
  ++siloShowCount;
  setShown(siloSprite.get(), true);
}

// The trophy has no show count, so the first hide takes it away however often it was shown.
void TKControlLayer::showTrainTrophie() { setShown(trainTrophieSprite_.get(), true); }

void TKControlLayer::barnCallback() {
  SoundManager::sharedSoundManager()->playCropHarvestEffect();
  bubbleEffect(ENGINE_CALLFUNC_SEL(TKControlLayer::hideBarnAfterBubble), barnSprite.get());
}

void TKControlLayer::siloCallback() {
  SoundManager::sharedSoundManager()->playCropHarvestEffect();
  bubbleEffect(ENGINE_CALLFUNC_SEL(TKControlLayer::hideSiloAfterBubble), siloSprite.get());
}

void TKControlLayer::trainPointsCallback() {
  SoundManager::sharedSoundManager()->playCropHarvestEffect();
  bubbleEffect(ENGINE_CALLFUNC_SEL(TKControlLayer::hideTrainTrophieAfterBubble), trainTrophieSprite_.get());
}

void TKControlLayer::hideBarnAfterBubble() { hideBarn(); }
void TKControlLayer::hideSiloAfterBubble() { hideSilo(); }
void TKControlLayer::hideTrainTrophieAfterBubble() { hideTrainTrophie(); }

void TKControlLayer::hideBarn() {
  --barnShowCount;
  restoreScale(barnSprite.get());
  // A layout switch can set the count to 0 while a bubble is still running; its late hide then
  // gives -1, which must hide the barn too.
  if (barnShowCount <= 0) setShown(barnSprite.get(), false);
}

void TKControlLayer::hideSilo() {
  --siloShowCount;
  restoreScale(siloSprite.get());
  if (siloShowCount <= 0) setShown(siloSprite.get(), false);
}

void TKControlLayer::hideTrainTrophie() {
  restoreScale(trainTrophieSprite_.get());
  setShown(trainTrophieSprite_.get(), false);
}
