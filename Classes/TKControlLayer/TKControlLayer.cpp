// TKControlLayer: building the HUD from its layout document, the counters and bars, the fly
// targets, the information bubble host and the bulk operations.
#include "TKControlLayer.h"

#include <algorithm>
#include <string>

#include "Classes/Common/TKItemKeys.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "Classes/Farm/TKUIAnimal.h"
#include "Classes/Farm/TKUIObject.h"
#include "Classes/Sound/SoundManager.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "Classes/UI/PopUpFramework/TKBasePopUp.h"
#include "Classes/UI/TKCharityWaterIcon.h"
#include "Classes/Social/TKNeighborVisitManager.h"
#include "Classes/UI/FarmStatsUI/TKFarmStatsPopup.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/InAppPopUp/TKInAppPopUp.h"
#include "Classes/UI/InformationBox/TKInformationBox.h"
#include "Classes/Levels/TKLevelController.h"
#include "Classes/Levels/TKLevelManager.h"
#include "Classes/UI/TKLevelUpPopUp/TKLevelUpPopUp.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/TimedOffer/TKTimedOfferManager.h"
#include "Classes/UI/TimedOffer/TKTimedOfferPopUp.h"
#include "Classes/Social/TKProfileImageDelegateInfo.h"
#include "Classes/Social/TKProfileImageManager.h"
#include "Classes/Social/TKSocialManagerTwo.h"
#include "Classes/UI/SettingLayer/TKSettingLayer.h"
#include "Classes/UI/ShopUI/TKShopScene.h"
#include "Classes/UI/TKSkipTutorialConfirmPopUp/TKSkipTutorialConfirmPopUp.h"
#include "Classes/UI/SocialUI/TKSocialScene.h"
#include "Classes/UI/StoragePopUp/TKStorageFullPopUpLayer.h"
#include "Classes/UI/StoragePopUp/TKStoragePopUp.h"
#include "Classes/Storage/TKStorageType.h"
#include "Classes/UI/Orders/TKOrderTruck.h"
#include "Classes/UI/Orders/TKOrdersManager.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/Common/TKUtil.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/catalogue/VGProduct.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/NotificationCenter.h"
#include "Classes/SocialMessages/TKSocialMessageManager.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/UserDefault.h"

namespace {

TKControlLayer* s_sharedControlLayer = nullptr;

constexpr const char* kLayoutFile = "TKControlLayer.ccbi";
constexpr const char* kLevelCompleteNotification = "levelCompleteNotification";

// Popup tags removeAllPopups takes off the HUD, in this order.
constexpr int kRemovedPopUpTags[] = {
    kPopUpTagBusyIndicator, kPopUpTagErrorAlert, kPopUpTagLevelUp, kPopUpTagCurrencyShopFromShortage,
    kPopUpTagAchievementBanner, kPopUpTagNotEnoughCurrency, kPopUpTagResourceNeeded, kPopUpTagConfirmation,
    kPopUpTagCurrencyShopFromStall, kPopUpTagUpgradeDone, kPopUpTagStorageUpgrade, kPopUpTagOrders,
    kPopUpTagRoadsideShop, kPopUpTagStorage, kPopUpTagStorageFull, kPopUpTagCurrencyShop, kPopUpTagDeleteConfirm,
    kPopUpTagAchievements, kPopUpTagNewspaper, kPopUpTagBuildShop, kPopUpTagSocialPanel, kPopUpTagAlert,
    kPopUpTagSpare1, kPopUpTagSpare2, kPopUpTagFarmName, kPopUpTagGiftCatalog};

// Whether the level after this one is in the level table; the player is at the top level when not.
bool isMaxLevel(int level) { return !TKLevelManager::sharedTKLevelManager()->isLevelExist(level + 1); }

void setText(engine::LabelTTF* label, const std::string& text) {
  if (label) label->setString(text);
}

void setShown(engine::Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

void setEnabled(engine::MenuItem* item, bool enabled) {
  if (item) item->setEnabled(enabled);
}

void restoreScale(engine::Node* node) {
  if (node) node->setScale(1.0f);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Instances

TKControlLayer* TKControlLayer::create() { return engine::createAutoreleased<TKControlLayer>(); }

bool TKControlLayer::init() { return engine::Layer::init(); }

TKControlLayer* TKControlLayer::getInstance() {
  TKControlLayer* layer = KWReadLayoutView<TKControlLayer>(kLayoutFile);
  if (!layer) return nullptr;
  layer->animationManager = engine::RefPtr<engine::LayoutAnimationManager>::retain(
      dynamic_cast<engine::LayoutAnimationManager*>(layer->getUserObject()));
  if (VGGameConfig::sharedInstance()->isGooglePlusIntegrated() && layer->settingsButton) {
    float height = engine::Director::getInstance()->getVisibleSize().height;
    layer->settingsButton->setPosition(layer->settingsButton->getPosition().x, height * 0.83f);
  }
  layer->updatePlayerHud();
  if (layer->levelLabel) layer->levelLabel->enableStroke(engine::Color3B(0, 0, 0), 1.1f);
  if (layer->neighborLevelLabel_) layer->neighborLevelLabel_->enableStroke(engine::Color3B(0, 0, 0), 1.1f);
  if (layer->controlButtonsMenu) layer->controlButtonsMenu->setTouchPriority(kHudMenuTouchPriority);
  if (layer->neighborFollowMenu) layer->neighborFollowMenu->setTouchPriority(kHudMenuTouchPriority);
  layer->adjustScaleForHD();
  layer->playAnimation("Default", 0);
  return layer;
}

TKControlLayer* TKControlLayer::sharedControlLayer() {
  if (s_sharedControlLayer) return s_sharedControlLayer;
  TKControlLayer* layer = getInstance();
  // A HUD without its document still hosts popups, so a headless run never loses them.
  if (!layer) layer = create();
  if (!layer) return nullptr;
  s_sharedControlLayer = layer;
  if (layer->socialButton_) layer->socialButtonHomePosition = layer->socialButton_->getPosition();
  layer->containerNode = engine::RefPtr<engine::Node>::retain(engine::Node::create());
  if (layer->containerNode) {
    layer->addChild(layer->containerNode.get(), kZOrderHudContainer);
  }
  return layer;
}

TKControlLayer* TKControlLayer::existingControlLayer() { return s_sharedControlLayer; }

TKControlLayer::~TKControlLayer() {
  if (s_sharedControlLayer == this) s_sharedControlLayer = nullptr;
  // What the HUD registered elsewhere goes with it.
  stopObservingLevelComplete();
  withdrawProfileImageRequests();
  if (animationManager) {
    if (animationManager->getDelegate() == this) animationManager->setDelegate(nullptr);
    animationManager->stopAnimations();  // a running timeline would keep the manager alive
  }
}

void TKControlLayer::onEnter() {
  engine::Layer::onEnter();
  if (animationManager) animationManager->setDelegate(this);
  if (!isSocialOpen) schedule(ENGINE_SCHEDULE_SEL(TKControlLayer::unreadMsgCountUpdate), 60.0f);
}

void TKControlLayer::onExit() {
  // The manager retains its delegate: clearing it here breaks the layer -> manager -> layer cycle.
  if (animationManager && animationManager->getDelegate() == this) animationManager->setDelegate(nullptr);
  unschedule(ENGINE_SCHEDULE_SEL(TKControlLayer::unreadMsgCountUpdate));
  engine::Layer::onExit();
}

// ---------------------------------------------------------------------------------------------
// Counters and bars

void TKControlLayer::updatePlayerHud() {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  if (!user) return;
  int level = user->getLevel();
  int64_t required = std::max<int64_t>(1, TKLevelManager::sharedTKLevelManager()->getRequiredXpsForLevel(level));
  bool topLevel = isMaxLevel(level);
  int64_t xp = static_cast<int64_t>(user->getExperience());

  setText(coinsCountLabel.get(), std::to_string(user->getCoins()));
  if (coinsCountLabel) TKUtil::adjustLabelFontSize(coinsCountLabel.get(), 16, 26);
  setText(gemsCountLabel.get(), std::to_string(user->getBucks()));
  if (gemsCountLabel) TKUtil::adjustLabelFontSize(gemsCountLabel.get(), 16, 26);
  setText(levelLabel.get(), std::to_string(level));
  setText(experienceLabel.get(), topLevel ? std::to_string(xp) : std::to_string(xp) + "/" + std::to_string(required));
  updateXpProgressBar(xp, topLevel ? xp : required);
}

void TKControlLayer::updateXpProgressBar(int64_t xp, int64_t span) {
  if (span < 1) span = 1;
  if (xp > span) return;
  float unit = kXpBarWidth / static_cast<float>(span);
  setShown(xpStartFiller_.get(), xp > 0);
  setShown(xpEndFiller_.get(), xp > 0 && xp == span);
  if (xpMiddleFiller_) xpMiddleFiller_->setScaleX(xp <= 0 ? 0.0f : (xp == span ? kXpBarWidth : xp * unit));
}

void TKControlLayer::bubbleEffect(engine::SEL_CallFunc callback, engine::Node* node) {
  if (!node) {
    if (callback) (this->*callback)();
    return;
  }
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
  if (TKLevelUpPopUp* popUp = TKLevelUpPopUp::getInstance(level, previousLevel)) {
    popUp->setTag(kPopUpTagLevelUp);
    if (manager) manager->addAndShowPopUp(popUp);
  }
  // The level is reported once the next post of the game state has gone through.
  engine::NotificationCenter::getInstance()->addObserver(this, ENGINE_CALLFUNCO_SEL(TKControlLayer::postDeltaSuccess),
                                                        kLevelCompleteNotification);
  isObservingLevelComplete = true;
}

void TKControlLayer::postDeltaSuccess(engine::Ref*) { stopObservingLevelComplete(); }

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
  if (shopButton_) at.y += shopButton_->getContentSize().height / 2;
  return at;
}

void TKControlLayer::showBarn() {
  ++barnShowCount;
  setShown(barnSprite.get(), true);
}

void TKControlLayer::showSilo() {
  ++siloShowCount;
  setShown(siloSprite.get(), true);
}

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

// ---------------------------------------------------------------------------------------------
// Information bubble

void TKControlLayer::showInformationBox(const std::string& itemKey, kInformationView view) {
  if (itemKey == TKItemKey::kCollect) return;
  if (informationBox) {
    informationBox->refreshView(itemKey, view);
  } else {
    informationBox = engine::RefPtr<TKInformationBox>::retain(TKInformationBox::getInstance(itemKey, view));
    if (!informationBox) return;
    addChild(informationBox.get(), kZOrderInformationBox);
  }
  informationBox->stopAllActions();
  float height = informationBox->getBoundingBox().size.height;
  informationBox->runAction(
      engine::Sequence::create(engine::MoveTo::create(0.06f, engine::Point(0, -height)),
                               engine::CallFunc::create(this, ENGINE_CALLFUNC_SEL(TKControlLayer::informationBoxSlidIn)),
                               nullptr));
  SoundManager::sharedSoundManager()->playGrabEffect();
}

// The tutorial hears of the bubble until its step 45 is done.
void TKControlLayer::informationBoxSlidIn() {
  TKTutorialManager* tutorial = TKGameState::sharedGameState()->getTutorialManager();
  if (tutorial && !tutorial->isDone(kTutorialStepInfoBoxShown)) tutorial->informationBoxShown();
}

void TKControlLayer::hideInformationBox(bool remove) {
  if (!informationBox) return;
  informationBox->stopAllActions();
  informationBox->runAction(engine::MoveTo::create(0.06f, engine::Point(0, 0)));
  if (!remove) return;
  informationBox->removeFromParentAndCleanup(true);
  informationBox.reset();
}

// ---------------------------------------------------------------------------------------------
// Bulk operations

namespace {

bool isCharityEnabled() { return TKGameConstants::sharedGameConstants()->isCharityWaterEnabled(); }

bool isTutorialActive() {
  TKTutorialManager* tutorial = TKGameState::sharedGameState()->getTutorialManager();
  return tutorial && tutorial->isTutorialActive();
}

// Debug grants and shortcuts exist only in debug builds of the library.
constexpr bool kDebugLibrary =
#ifndef NDEBUG
    true;
#else
    false;
#endif

}  // namespace

void TKControlLayer::showTopHud() {
  setShown(gemStatSprite.get(), true);
  setShown(coinStatSprite.get(), true);
  if (!isVisitingNeighbour()) {
    setShown(settingsButton.get(), true);
    setShown(healthBackground.get(), true);
    if (isCharityEnabled()) {
      setShown(charityButton_.get(), true);
      setShown(charityButtonNotice_.get(), !isCharityNoticeSeen);
    }
  }
  showSkipTutorialButton(isTutorialActive() || kDebugLibrary);
}

// The skip button and its caption show together, and only where the server's constant allows a skip.
void TKControlLayer::showSkipTutorialButton(bool shown) {
  shown = shown && TKGameConstants::sharedGameConstants()->isSkipTutorialEnabled();
  setShown(skipTutorialButton.get(), shown);
  setShown(skipButtonLabel.get(), shown);
}

void TKControlLayer::hideTopHud(bool hideBars) {
  setShown(settingsButton.get(), false);
  setShown(healthBackground.get(), false);
  showSkipTutorialButton(false);
  if (isCharityEnabled()) {
    setShown(charityButton_.get(), false);
    setShown(charityButtonNotice_.get(), false);
  }
  setShown(coinStatSprite.get(), !hideBars);
  setShown(gemStatSprite.get(), !hideBars);
}

void TKControlLayer::controlMenuSetEnabled(kControlMenuButtonsEnabled mode) {
  bool all = mode != kControlMenuButtonsEnabledNone && mode != kControlMenuButtonsEnabledOnlyShop;
  setEnabled(shopButton_.get(), mode != kControlMenuButtonsEnabledNone);
  for (engine::MenuItem* item :
       {starImage_.get(), homeButton_.get(), socialButton_.get(), gemsAddButton.get(), coinsAddButton.get(),
        settingsButton.get(), gemsAddBtnSprite.get(), coinsAddBtnSprite.get(), neighborFollowButton.get()})
    setEnabled(item, all);
  if (isCharityEnabled()) setEnabled(charityButton_.get(), all);
  if (all && shopScene) shopScene->tabsMenuSetEnabled(0);
  // Every tutorial step passes here, so the skip button follows the tutorial from its first step.
  showSkipTutorialButton(isTutorialActive() && !isShopOpen);
}

void TKControlLayer::removeAllPopups() {
  closeShopIfOpen(true);
  if (shopScene) {  // closed but kept for reuse: it goes too, so no detached panel is reused
    shopScene->removeFromParentAndCleanup(true);
    shopScene.reset();
  }
  closeSocialUiIfOpen();
  hideInformationBox(true);
  if (TKPopUpManager* manager = TKGameState::sharedGameState()->getPopUpManager()) manager->removeAllPopUps();
  if (TKMainController* controller = TKMainController::getMainController()) controller->hideAttributeWindow();
  for (int tag : kRemovedPopUpTags) {
    while (getChildByTag(tag)) removeChildByTag(tag, true);
  }
  // The help or learn-more popup and the about popup close themselves.
  for (int tag : {kPopUpTagHelp, kPopUpTagHelp, kPopUpTagAbout}) {
    if (auto* popUp = dynamic_cast<TKBasePopUp*>(getChildByTag(tag))) popUp->removePopUp();
  }
  if (socialButton_) socialButton_->setPosition(socialButtonHomePosition);
}

void TKControlLayer::adjustScaleForHD() {
  for (engine::Node* node : std::initializer_list<engine::Node*>{
           shopButton_.get(),      siloSprite.get(),          barnSprite.get(),
           homeButton_.get(),      offerButton.get(),         socialButton_.get(),
           neighborHudBG.get(),    gemStatSprite.get(),       gemsAddButton.get(),
           coinsAddButton.get(),   settingsButton.get(),      skipTutorialButton.get(),
           coinStatSprite.get(),   countBubbleIcon.get(),     bannerTimeLabel.get(),
           healthBackground.get(), trainTrophieSprite_.get(), socialCountBubbleIcon.get(),
           charityButton_.get(),   charityButtonNotice_.get()}) {
    if (node) TKUtil::exactFitResolution(node);
  }
}

void TKControlLayer::playAnimation(const char* name, float tween) {
  if (!animationManager) {
    animationManager = engine::RefPtr<engine::LayoutAnimationManager>::retain(
        dynamic_cast<engine::LayoutAnimationManager*>(getUserObject()));
    if (!animationManager) return;
  }
  if (isRunning()) animationManager->setDelegate(this);
  animationManager->runAnimationsForSequenceNamedTweenDuration(name, tween);
}

bool TKControlLayer::isVisitingNeighbour() const {
  return TKGameState::sharedGameState()->getGameMode() == kGameModeVisitingNeighbour;
}

// ---------------------------------------------------------------------------------------------
// Layout reader

namespace {

const KWMenuSelector kMenuSelectors[] = {
    {"shopClicked:", ENGINE_MENU_SEL(TKControlLayer::shopClicked)},
    {"socialClicked:", ENGINE_MENU_SEL(TKControlLayer::socialClicked)},
    {"starButtonPressed:", ENGINE_MENU_SEL(TKControlLayer::starButtonPressed)},
    {"settingBtnClicked:", ENGINE_MENU_SEL(TKControlLayer::settingBtnClicked)},
    {"SkipTutorialBtnClicked:", ENGINE_MENU_SEL(TKControlLayer::SkipTutorialBtnClicked)},
    {"homeButtonPressed:", ENGINE_MENU_SEL(TKControlLayer::homeButtonPressed)},
    {"gemPurchasePressed:", ENGINE_MENU_SEL(TKControlLayer::gemPurchasePressed)},
    {"coinPurchasePressed:", ENGINE_MENU_SEL(TKControlLayer::coinPurchasePressed)},
    {"likeNeighborPressed:", ENGINE_MENU_SEL(TKControlLayer::likeNeighborPressed)},
    {"followNeighborPressed:", ENGINE_MENU_SEL(TKControlLayer::followNeighborPressed)},
    {"specialOfferBannerClicked:", ENGINE_MENU_SEL(TKControlLayer::specialOfferBannerClicked)},
    {"charityBtnClicked:", ENGINE_MENU_SEL(TKControlLayer::charityButtonClicked)},
};

}  // namespace

engine::SEL_MenuHandler TKControlLayer::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  if (target != this) return nullptr;
  return KWFindMenuSelector(kMenuSelectors, selectorName);
}

engine::SEL_CCControlHandler TKControlLayer::onResolveCCBCCControlSelector(engine::Ref*, const char*) {
  return nullptr;
}

bool TKControlLayer::onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) {
  if (target != this) return false;
  return KW_BIND_LAYOUT_MEMBER(name, "gemImage", node, gemImage) ||
         KW_BIND_LAYOUT_MEMBER(name, "coinImage", node, coinImage) ||
         KW_BIND_LAYOUT_MEMBER(name, "siloSprite", node, siloSprite) ||
         KW_BIND_LAYOUT_MEMBER(name, "barnSprite", node, barnSprite) ||
         KW_BIND_LAYOUT_MEMBER(name, "starImage_", node, starImage_) ||
         KW_BIND_LAYOUT_MEMBER(name, "levelLabel", node, levelLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "skipButtonLabel", node, skipButtonLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "homeButton_", node, homeButton_) ||
         KW_BIND_LAYOUT_MEMBER(name, "shopButton_", node, shopButton_) ||
         KW_BIND_LAYOUT_MEMBER(name, "offerButton", node, offerButton) ||
         KW_BIND_LAYOUT_MEMBER(name, "xpEndFiller_", node, xpEndFiller_) ||
         KW_BIND_LAYOUT_MEMBER(name, "gemStatSprite", node, gemStatSprite) ||
         KW_BIND_LAYOUT_MEMBER(name, "neighborHudBG", node, neighborHudBG) ||
         KW_BIND_LAYOUT_MEMBER(name, "neighborDPIcon", node, neighborDPIcon) ||
         KW_BIND_LAYOUT_MEMBER(name, "socialButton_", node, socialButton_) ||
         KW_BIND_LAYOUT_MEMBER(name, "coinStatSprite", node, coinStatSprite) ||
         KW_BIND_LAYOUT_MEMBER(name, "xpStartFiller_", node, xpStartFiller_) ||
         KW_BIND_LAYOUT_MEMBER(name, "gemsAddButton", node, gemsAddButton) ||
         KW_BIND_LAYOUT_MEMBER(name, "coinsAddButton", node, coinsAddButton) ||
         KW_BIND_LAYOUT_MEMBER(name, "countBubbleIcon", node, countBubbleIcon) ||
         KW_BIND_LAYOUT_MEMBER(name, "settingsButton", node, settingsButton) ||
         KW_BIND_LAYOUT_MEMBER(name, "skipTutorialButton", node, skipTutorialButton) ||
         KW_BIND_LAYOUT_MEMBER(name, "gemsCountLabel", node, gemsCountLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "xpMiddleFiller_", node, xpMiddleFiller_) ||
         KW_BIND_LAYOUT_MEMBER(name, "bannerTimeLabel", node, bannerTimeLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "healthBackground", node, healthBackground) ||
         KW_BIND_LAYOUT_MEMBER(name, "experienceLabel", node, experienceLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "coinsCountLabel", node, coinsCountLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "controlButtonsMenu", node, controlButtonsMenu) ||
         KW_BIND_LAYOUT_MEMBER(name, "neighborFollowMenu", node, neighborFollowMenu) ||
         KW_BIND_LAYOUT_MEMBER(name, "countBubbleLabel", node, countBubbleLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "gemsAddBtnSprite", node, gemsAddBtnSprite) ||
         KW_BIND_LAYOUT_MEMBER(name, "coinsAddBtnSprite", node, coinsAddBtnSprite) ||
         KW_BIND_LAYOUT_MEMBER(name, "neighborNameLabel", node, neighborNameLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "trainTrophieSprite_", node, trainTrophieSprite_) ||
         KW_BIND_LAYOUT_MEMBER(name, "likeNotificationSp_", node, likeNotificationSp_) ||
         KW_BIND_LAYOUT_MEMBER(name, "neighborLevelLabel_", node, neighborLevelLabel_) ||
         KW_BIND_LAYOUT_MEMBER(name, "unreadMsgCountLabel", node, unreadMsgCountLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "neighborLikeButton_", node, neighborLikeButton_) ||
         KW_BIND_LAYOUT_MEMBER(name, "neighborFollowButton", node, neighborFollowButton) ||
         KW_BIND_LAYOUT_MEMBER(name, "socialCountBubbleIcon", node, socialCountBubbleIcon) ||
         KW_BIND_LAYOUT_MEMBER(name, "charityButtonNotice_", node, charityButtonNotice_) ||
         KW_BIND_LAYOUT_MEMBER(name, "charityButton_", node, charityButton_);
}

void TKControlLayer::completedAnimationSequenceNamed(const char* name) {
  if (!name || std::string(name) != "socialButtonOpenAnimat" || !socialButton_) return;
  float frameWidth = engine::Director::getInstance()->getOpenGLView()->getFrameSize().width;
  float drop = frameWidth == 1024 ? 30.0f : (frameWidth == 2048 ? 60.0f : 0.0f);
  if (drop > 0) socialButton_->setPosition(socialButton_->getPosition().x, socialButton_->getPosition().y - drop);
}

// ---------------------------------------------------------------------------------------------
// Buttons

namespace {

TKPopUpManager* popUpManager() { return TKGameState::sharedGameState()->getPopUpManager(); }

bool canAddPopUp() {
  TKPopUpManager* manager = popUpManager();
  return manager && manager->canAdd();
}

void showTagged(TKBasePopUp* popUp, int tag) {
  TKPopUpManager* manager = popUpManager();
  if (!popUp || !manager) return;
  if (tag != 0) popUp->setTag(tag);
  manager->addAndShowPopUp(popUp);
}

// A floating white message at the centre of the window.
void showCentreMessage(const char* key) {
  TKMainController* controller = TKMainController::getMainController();
  if (!controller) return;
  engine::Size window = engine::Director::getInstance()->getWinSize();
  controller->addBubbleLabel(KWLocaleManager::sharedInstance()->getValueForKey(key),
                             engine::Point(window.width / 2, window.height / 2), 0, 150, true,
                             engine::Color3B(255, 255, 255), false);
}

}  // namespace

void TKControlLayer::playTap() const { SoundManager::sharedSoundManager()->playButtonTapMusic(); }

void TKControlLayer::closeAttributeWindow() {
  if (TKMainController* controller = TKMainController::getMainController()) controller->removeAttributeWindow(true, false);
}

// An object being moved or placed is put down where it stands before a panel covers the farm; an
// animal joins the pen under it when asked.
void TKControlLayer::confirmObjectInHand(bool animalIntoPen) {
  TKMainController* controller = TKMainController::getMainController();
  TKUIObject* moving = controller ? controller->getMovingObject() : nullptr;
  if (!moving) return;
  if (animalIntoPen && dynamic_cast<TKUIAnimal*>(moving)) {
    controller->confirmAnimalAddition(moving->getObjectLocation());
  } else {
    controller->confirmMove();
  }
}

void TKControlLayer::shopClicked(engine::Ref*) {
  closeSocialUiIfOpen();
  if (isShopOpen) {
    playTap();
    closeShopIfOpen(true);
    return;
  }
  isShopOpen = true;
  if (shopScene) {
    shopScene->showShopPanel(true, true);
    shopScene->refreshTab();
  } else if ((shopScene = engine::RefPtr<TKShopScene>::retain(TKShopScene::getInstance(2)))) {
    addChild(shopScene.get(), kZOrderHudPanel, kPopUpTagBuildShop);
  }
  hideTopHud(false);
  confirmObjectInHand(true);
  closeAttributeWindow();
}

void TKControlLayer::closeShopIfOpen(bool remove) {
  if (!isShopOpen) return;
  isShopOpen = false;
  isShopCountBubbleShown = false;
  if (shopScene) {
    shopScene->hideAllShopTabCountForTab();
    shopScene->showShopPanel(false, remove);
    if (remove) shopScene.reset();
  }
  showTopHud();
  setShown(countBubbleIcon.get(), false);
}

void TKControlLayer::openShop(int category, const std::string& itemKey) {
  closeSocialUiIfOpen();
  if (category == 0) {
    if (!shopScene) return;
    category = shopScene->getSelectedTab();
  }
  if (isShopOpen) {
    if (shopScene) shopScene->setTabSelected(category, false);
  } else {
    isShopOpen = true;
    if (shopScene) {
      shopScene->showShopPanel(true, true);
      shopScene->setTabSelected(category, false);
    } else if ((shopScene = engine::RefPtr<TKShopScene>::retain(TKShopScene::getInstance(category)))) {
      addChild(shopScene.get(), kZOrderHudPanel, kPopUpTagBuildShop);
    }
    hideTopHud(false);
  }
  if (!itemKey.empty() && shopScene) shopScene->scrollToSpecificItem(itemKey);
}

void TKControlLayer::createGridObjectWithItemType(VGObject* item, int objectType, engine::Touch* touch) {
  closeShopIfOpen(false);
  if (TKMainController* controller = TKMainController::getMainController()) {
    controller->createAndProposeUIObject(item, static_cast<tk_kObjectType>(objectType), touch);
  }
}

void TKControlLayer::showCountBubbleOnShop(int count, bool isNew) {
  if (count >= 1) {
    setText(countBubbleLabel.get(), std::to_string(count));
    isShopCountBubbleShown = true;
  } else if (isNew) {
    setText(countBubbleLabel.get(), "New");
    isShopCountBubbleShown = true;
  } else {
    isShopCountBubbleShown = false;
  }
  setShown(countBubbleLabel.get(), isShopCountBubbleShown);
  setShown(countBubbleIcon.get(), isShopCountBubbleShown);
}

void TKControlLayer::performLanguageChangeTasks() {
  if (!shopScene) return;
  shopScene->showShopPanel(false, true);
  shopScene.reset();
}

namespace {

void reorderInParent(engine::Node* node, int zOrder) {
  if (node && node->getParent()) node->getParent()->reorderChild(node, zOrder);
}

}  // namespace

void TKControlLayer::socialClicked(engine::Ref*) {
  confirmObjectInHand(false);
  if (socialScene && !socialScene->getIsClickable()) return;
  closeShopIfOpen(false);
  playTap();
  setShown(socialCountBubbleIcon.get(), false);
  unschedule(ENGINE_SCHEDULE_SEL(TKControlLayer::unreadMsgCountUpdate));
  if (isSocialOpen) {
    closeSocialUiIfOpen();
    return;
  }
  isSocialOpen = true;
  setShown(shopButton_.get(), false);
  setShown(homeButton_.get(), false);
  setShown(countBubbleIcon.get(), false);
  TKUserState* stats = TKGameState::sharedGameState()->getUserStats();
  socialScene =
      engine::RefPtr<TKSocialScene>::retain(TKSocialScene::getInstance(stats ? stats->getNewFollowerCount() : 0));
  showFollowerNoticationSprite(0);
  if (socialScene) {
    addChild(socialScene.get(), kZOrderHudPanel, kPopUpTagSocialPanel);
  }
  reorderInParent(countBubbleIcon.get(), -2);
  closeAttributeWindow();
  playAnimation("socialButtonOpenAnimat", 0);
}

void TKControlLayer::closeSocialUiIfOpen() {
  if (!isSocialOpen) return;
  isSocialOpen = false;
  if (socialScene) {
    socialScene->removeSocialPanel();
    socialScene.reset();
  }
  playAnimation("socialButtonCloseAnimat", 0);
  schedule(ENGINE_SCHEDULE_SEL(TKControlLayer::unreadMsgCountUpdate), 60.0f);
}

void TKControlLayer::showShopOrHomeButton() {
  if (isVisitingNeighbour()) {
    setShown(homeButton_.get(), true);
    setShown(shopButton_.get(), false);
  } else {
    setShown(countBubbleIcon.get(), isShopCountBubbleShown);
    setShown(shopButton_.get(), true);
    setShown(homeButton_.get(), false);
  }
  reorderInParent(countBubbleIcon.get(), 0);
}

void TKControlLayer::settingBtnClicked(engine::Ref*) {
  closeSocialUiIfOpen();
  engine::log("url  here  :::: %s", TKGameConstants::sharedGameConstants()->getFacebookIconsUrl().c_str());
  if (canAddPopUp()) showTagged(TKSettingLayer::getInstance(), kPopUpTagSettings);
  playTap();
  closeAttributeWindow();
}

void TKControlLayer::starButtonPressed(engine::Ref*) {
  playTap();
  if (!canAddPopUp()) return;
  TKFarmStatsPopup* popUp = TKFarmStatsPopup::getInstance(likeNotificationSp_ && likeNotificationSp_->isVisible());
  setShown(likeNotificationSp_.get(), false);
  showTagged(popUp, 0);
}

void TKControlLayer::gemPurchasePressed(engine::Ref*) {
  if (isVisitingNeighbour()) {
    showCentreMessage("CURRENCY_PURCHASE_MESSAGE");
    return;
  }
#ifndef NDEBUG
  TKMainController::updateAndLogCurrency(1000, kGArithmaticOperationTypeAdd, kGPremiumItemTypeGems, "DEV_TESTING_MODE");
  updatePlayerHud();
#endif
  closeShopIfOpen(false);
  if (canAddPopUp()) showTagged(TKInAppPopUp::getInstance(1), kPopUpTagCurrencyShop);
  playTap();
  closeAttributeWindow();
}

void TKControlLayer::coinPurchasePressed(engine::Ref*) {
  if (isVisitingNeighbour()) {
    showCentreMessage("CURRENCY_PURCHASE_MESSAGE");
    return;
  }
#ifndef NDEBUG
  TKMainController::updateAndLogCurrency(1000, kGArithmaticOperationTypeAdd, kGPremiumItemTypeCoins, "DEV_TESTING_MODE");
  updatePlayerHud();
#endif
  closeShopIfOpen(false);
  if (canAddPopUp()) showTagged(TKInAppPopUp::getInstance(2), kPopUpTagCurrencyShop);
  playTap();
  closeAttributeWindow();
}

void TKControlLayer::homeButtonPressed(engine::Ref*) {
  playTap();
  TKGameState::sharedGameState()->getNeighborManager()->loadHome();
}
void TKControlLayer::likeNeighborPressed(engine::Ref*) { TKGameState::sharedGameState()->getNeighborManager()->likeNeighborFarm(); }

void TKControlLayer::followNeighborPressed(engine::Ref*) {
  TKSocialManagerTwo* social = TKSocialManagerTwo::getSharedInstance();
  if (TKGameState::sharedGameState()->getIsFollowing() == 1) {
    playTap();
    social->unFollowUser();
  } else if (social->getFolloweCount() < TKGameConstants::sharedGameConstants()->getSocialFollowLimit()) {
    playTap();
    social->followUser();
  } else {
    showCentreMessage("CANNOT_FOLLOW_MORE");
  }
}

namespace {
int specialOfferRemainingSeconds() {
  TKSpecialOfferManager* offers = TKGameState::sharedGameState()->getSpecialOfferManager();
  return offers ? offers->getOfferRemainingTime() : 0;
}
// The badge reads the message manager's counts; before it is made there is nothing unread.
int unreadMessageCount() {
  TKSocialMessageManager* messages = TKSocialMessageManager::existingInstance();
  return messages ? messages->getUnreadMessageCount() : 0;
}
}  // namespace

// While the offer has time left and nothing else shows, its popup opens at once (not counted as a
// start-up popup, so no advertisement follows it).
void TKControlLayer::specialOfferBannerClicked(engine::Ref*) {
  playTap();
  offerRemainingSeconds = specialOfferRemainingSeconds();
  TKPopUpManager* popUps = TKGameState::sharedGameState()->getPopUpManager();
  TKSpecialOfferManager* offers = TKGameState::sharedGameState()->getSpecialOfferManager();
  if (offerRemainingSeconds < 1 || !offers || !canAddPopUp() || popUps->getIsStartUpPopUpShowing()) return;
  TKSpecialOfferPopUp* popUp = TKSpecialOfferPopUp::getInstance(offers->getOfferModel(), false);
  if (!popUp) return;
  popUps->addStartUpPopUp(popUp, kStartUpPopPriorityOffer);
  popUps->showStartUpPopUpIfAvailable();
  TKAnalyticsManager::sharedTKAnalyticsManager()->logForSpecialOffer("SPECIALOFFEROPEN", popUp->getBundleId(),
                                                                      offerRemainingSeconds);
}

void TKControlLayer::charityButtonClicked(engine::Ref*) {
  if (!charityIcon) charityIcon = engine::RefPtr<TKCharityWaterIcon>::adopt(new TKCharityWaterIcon());
  charityIcon->showCharityWaterPopUp();
  isCharityNoticeSeen = true;
}

void TKControlLayer::SkipTutorialBtnClicked(engine::Ref*) {
  if (isTutorialActive()) {
    showTagged(TKSkipTutorialConfirmPopUp::getInstance(""), kPopUpTagConfirmation);
    return;
  }
  if (kDebugLibrary) skipTutorialButtonClicked();
}

void TKControlLayer::openStoragePanel(int storageType, bool playTapSound) {
  if (!canAddPopUp()) return;
  TKStoragePopUp* popUp = TKStoragePopUp::getInstance(storageType, playTapSound);
  if (!popUp) return;
  showTagged(popUp, kPopUpTagStorage);
  TKAnalyticsManager::sharedTKAnalyticsManager()->logUIOpenEventId(storageType == kGStorageTypeBarn ? "BARNUIOPEN"
                                                                                                    : "SILOUIOPEN");
}

void TKControlLayer::openStorageFullPanel(int storageType) {
  showTagged(TKStorageFullPopUpLayer::getInstance(storageType), kPopUpTagStorageFull);
}

// ---------------------------------------------------------------------------------------------
// Offer banner and social counters

void TKControlLayer::showOfferBanner() {
  setShown(offerButton.get(), false);
  setShown(bannerTimeLabel.get(), false);
  unschedule(ENGINE_SCHEDULE_SEL(TKControlLayer::offerTimeUpdate));
  offerRemainingSeconds = specialOfferRemainingSeconds();
  if (offerRemainingSeconds < 1) return;
  schedule(ENGINE_SCHEDULE_SEL(TKControlLayer::offerTimeUpdate), 1.0f);
  setText(bannerTimeLabel.get(), TKUtil::getDigitalFormattedTime(offerRemainingSeconds));
  setShown(offerButton.get(), true);
  setShown(bannerTimeLabel.get(), true);
}

void TKControlLayer::offerTimeUpdate(float) {
  --offerRemainingSeconds;
  if (offerRemainingSeconds < 0) {
    setShown(offerButton.get(), false);
    setShown(bannerTimeLabel.get(), false);
    unschedule(ENGINE_SCHEDULE_SEL(TKControlLayer::offerTimeUpdate));
    return;
  }
  setText(bannerTimeLabel.get(), TKUtil::getDigitalFormattedTime(offerRemainingSeconds));
}

void TKControlLayer::unreadMsgCountUpdate(float) { showSocialUnreadMessageCount(); }

void TKControlLayer::showSocialUnreadMessageCount() {
  int count = unreadMessageCount();
  if (count < 1) {
    setShown(socialCountBubbleIcon.get(), false);
    return;
  }
  setShown(socialCountBubbleIcon.get(), true);
  if (count > 99 && unreadMsgCountLabel) unreadMsgCountLabel->setFontSize(17);
  setShown(unreadMsgCountLabel.get(), true);
  setText(unreadMsgCountLabel.get(), std::to_string(count));
}

void TKControlLayer::showFollowerNoticationSprite(int count) {
  if (count >= 1 && isSocialOpen) return;
  if (count < 1) {
    setShown(socialCountBubbleIcon.get(), false);
    setShown(unreadMsgCountLabel.get(), false);
    return;
  }
  setShown(socialCountBubbleIcon.get(), true);
  setShown(unreadMsgCountLabel.get(), true);
  setText(unreadMsgCountLabel.get(), std::to_string(count));
}

// ---------------------------------------------------------------------------------------------
// Layouts

void TKControlLayer::switchToHomeLayout() {
  closeSocialUiIfOpen();
  for (engine::Node* node : std::initializer_list<engine::Node*>{starImage_.get(), shopButton_.get(),
                                                                 settingsButton.get(), healthBackground.get()})
    setShown(node, true);
  reorderInParent(countBubbleIcon.get(), 0);
  setShown(countBubbleIcon.get(), isShopCountBubbleShown);
  for (engine::Node* node : std::initializer_list<engine::Node*>{
           homeButton_.get(), neighborHudBG.get(), barnSprite.get(), siloSprite.get(), trainTrophieSprite_.get()})
    setShown(node, false);
  barnShowCount = siloShowCount = 0;
}

void TKControlLayer::switchToNeighborLayout() {
  barnShowCount = siloShowCount = 0;
  closeSocialUiIfOpen();
  for (engine::Node* node : std::initializer_list<engine::Node*>{
           starImage_.get(), shopButton_.get(), barnSprite.get(), siloSprite.get(), settingsButton.get(),
           countBubbleIcon.get(), healthBackground.get(), trainTrophieSprite_.get()})
    setShown(node, false);
  if (isCharityEnabled()) {
    setShown(charityButton_.get(), false);
    setShown(charityButtonNotice_.get(), false);
  }
  setShown(homeButton_.get(), true);
  setShown(neighborHudBG.get(), true);
  // The neighbour's name and level are written once the game state holds the visited user.
}

void TKControlLayer::setNeighborLiked(bool liked) { setEnabled(neighborLikeButton_.get(), !liked); }

void TKControlLayer::setSelectedFollowButton(bool following, bool visible) {
  if (neighborFollowButton) {
    if (following)
      neighborFollowButton->selected();
    else
      neighborFollowButton->unselected();
    neighborFollowButton->setVisible(visible);
  }
  // The neighbour's picture needs the visited user, which the game state does not hold yet.
}

void TKControlLayer::hideFollowButton() { setShown(neighborFollowButton.get(), false); }

void TKControlLayer::showLikeNotificationSprite(bool show) { setShown(likeNotificationSp_.get(), show); }

void TKControlLayer::setFacebookIcon(const std::string& facebookId) {
  TKProfileImageManager* images = TKProfileImageManager::sharedInstance();
  // One registration at a time: a new picture request replaces the one before.
  withdrawProfileImageRequests();
  KWRef<TKProfileImageDelegateInfo> info = KWRef<TKProfileImageDelegateInfo>::adopt(
      new TKProfileImageDelegateInfo(facebookId, this));
  profileImageTag = images->setDelegateAndGetTag(info.get());
  engine::Texture2D* texture = images->getTextureForId(facebookId, profileImageTag);
  if (texture) profileImageTag = -1;  // answered: the manager dropped the registration
  updateImageTextureForId(facebookId, facebookId, texture);
}

void TKControlLayer::withdrawProfileImageRequests() {
  if (profileImageTag < 0) return;
  if (TKProfileImageManager* images = TKProfileImageManager::existingInstance())
    images->resetDelegateForTag(profileImageTag);
  profileImageTag = -1;
}

void TKControlLayer::updateImageTextureForId(const std::string&, const std::string&, engine::Texture2D* texture) {
  if (!neighborDPIcon) return;
  if (!texture) texture = TKUtil::textureFromFile("userDefaultDP.png");
  if (texture) neighborDPIcon->setTexture(texture);
}

// ---------------------------------------------------------------------------------------------
// Charity and skip tutorial

void TKControlLayer::setCharityWaterEnable() {
  TKGameConstants* constants = TKGameConstants::sharedGameConstants();
  bool inWindow = false;
  if (constants->isCharityWaterEnabled()) {
    KWMap* times = constants->getCharityWaterTimes();
    int64_t now = VGGameLoader::sharedInstance()->getServerTime();
    // The bounds are unsigned seconds: a window past 2038 still opens.
    const auto bound = [times](const char* key) {
      return static_cast<int64_t>(static_cast<uint32_t>(times->getLongLongValueForKey(key, 0)));
    };
    inWindow = times && now > bound("start_time") && now < bound("end_time");
  }
  if (!inWindow) {
    setShown(charityButton_.get(), false);
    setShown(charityButtonNotice_.get(), false);
    return;
  }
  if (isVisitingNeighbour()) return;
  setShown(charityButton_.get(), true);
  engine::UserDefault* defaults = engine::UserDefault::getInstance();
  setShown(charityButtonNotice_.get(), !defaults->getBoolForKey("CharityWaterIsDone", false));
  defaults->setBoolForKey("CharityWaterIsDone", true);
}

void TKControlLayer::hideCharityWater() {
  if (!isCharityEnabled()) return;
  setShown(charityButton_.get(), false);
  setShown(charityButtonNotice_.get(), false);
}

namespace {

// Finishing each step still plays its successor, so the scene left is that of the last one.
void skipGuidedTutorial() {
  TKGameState* state = TKGameState::sharedGameState();
  engine::RefPtr<TKTutorialManager> tutorial = engine::RefPtr<TKTutorialManager>::retain(state->getTutorialManager());
  for (int step = kTutorialStepHarvestIntro; step <= kTutorialStepCollectTruck; ++step) tutorial->setDone(step);
  tutorial->setIsSkipped(true);
  if (TKMainController* controller = TKMainController::getMainController()) controller->removeAttributeWindow(true, false);
  if (state->getGameMode() != kGameModeVisitingNeighbour) {
    auto* truckRow = dynamic_cast<VGProduct*>(VGObject::getObjectForKey(TKItemKey::kTruck));
    TKUser* user = state->getUser();
    TKOrderTruck* truck = TKOrderTruck::sharedInstance();
    const bool truckVisible = truckRow && user && user->getLevel() >= truckRow->getVisibleFromLevel();
    if (truck && truckVisible && tutorial->isDone(kTutorialStepTruckArrival)) {
      truck->setIsTruckAvailable(true);
      truck->resetTruckPosition(0);
    } else if (truck) {
      truck->resetTruckPosition(1);
    }
  }
  if (TKOrdersManager* orders = state->getOrdersManager()) orders->updateOrdersBoard();
  tutorial->resetTutorialModeOnTutorialObjects(kTutorialStepGuestNote);
}

}  // namespace

// With the tutorial active it closes the tutorial popup on top, finishes steps 1 to 28 and puts
// the truck and the board where the finished tutorial leaves them. Without it (a debug build's
// shortcut) it raises the player to the next level.
void TKControlLayer::skipTutorialButtonClicked() {
  TKControlLayer* hud = existingControlLayer();
  if (!hud) return;
  if (isTutorialActive()) {
    setShown(hud->skipTutorialButton.get(), false);
    setShown(hud->skipButtonLabel.get(), false);
    if (TKPopUpManager* manager = popUpManager()) manager->removeCurrentPopUp();
    skipGuidedTutorial();
    return;
  }
#ifndef NDEBUG
  TKUser* user = TKGameState::sharedGameState()->getUser();
  if (!user) return;
  int oldLevel = user->getLevel();
  int64_t required = TKLevelManager::sharedTKLevelManager()->getRequiredXpsForLevel(oldLevel);
  int64_t gain = required - static_cast<int64_t>(user->getExperience()) + 1;
  TKLevelController::sharedTKLevelController()->updateUserExperience(gain);
  hud->updateXpProgressBarWithEffect(gain, required, user->getLevel(), true, oldLevel);
  hud->updatePlayerHud();
#endif
}
