// TKControlLayer: building the HUD from its layout document, its instances, and the operations on the
// whole HUD (showing, hiding and enabling it, removing every popup). The other jobs are in the
// TKControlLayer*.cpp files named after them.
#include "Classes/TKControlLayer/TKControlLayer.h"

#include <string>

#include "Classes/TKControlLayer/TKControlLayerHelpers.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "Classes/UI/PopUpFramework/TKBasePopUp.h"
#include "Classes/UI/TKCharityWaterIcon.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/Common/TKLayoutAnimation.h"
#include "Classes/UI/InformationBox/TKInformationBox.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/ShopUI/TKShopScene.h"
#include "Classes/UI/SocialUI/TKSocialScene.h"
#include "Classes/Common/TKUtil.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"

using TKControlLayerHelpers::setShown;
using TKControlLayerHelpers::setEnabled;
using TKControlLayerHelpers::isCharityEnabled;
using TKControlLayerHelpers::isTutorialActive;
using TKControlLayerHelpers::kDebugLibrary;

namespace {

// Builds the HUD, publishes one instance and switches its parts on and off as a whole. getInstance
// reads and prepares a layer, and sharedControlLayer publishes it and adds the container for
// flying icons and other items. The shared pointer holds no reference: the layer lives by its
// owners, and its destructor clears the pointer. Entering and leaving the scene attach and detach
// the layer as delegate of its animation manager, which reports finished timelines back. The bulk
// operations work on whatever widgets the layout supplied.
TKControlLayer* s_sharedControlLayer = nullptr;

// The layout document getInstance reads. Its widget and selector names must agree with those bound
// in the code.
constexpr const char* kLayoutFile = "TKControlLayer.ccbi";

// Popup tags removeAllPopups takes off the HUD, in this order.
constexpr int kRemovedPopUpTags[] = {
    kPopUpTagBusyIndicator, kPopUpTagErrorAlert, kPopUpTagLevelUp, kPopUpTagCurrencyShopFromShortage,
    kPopUpTagAchievementBanner, kPopUpTagNotEnoughCurrency, kPopUpTagResourceNeeded, kPopUpTagConfirmation,
    kPopUpTagCurrencyShopFromStall, kPopUpTagUpgradeDone, kPopUpTagStorageUpgrade, kPopUpTagOrders,
    kPopUpTagRoadsideShop, kPopUpTagStorage, kPopUpTagStorageFull, kPopUpTagCurrencyShop, kPopUpTagDeleteConfirm,
    kPopUpTagAchievements, kPopUpTagNewspaper, kPopUpTagBuildShop, kPopUpTagSocialPanel, kPopUpTagAlert,
    kPopUpTagSpare1, kPopUpTagSpare2, kPopUpTagFarmName, kPopUpTagGiftCatalog};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Instances

TKControlLayer* TKControlLayer::create() { return engine::createAutoreleased<TKControlLayer>(); }

// Reads a new layer on each call and does not publish it; sharedControlLayer does that. Null means
// the document gave no layer.
TKControlLayer* TKControlLayer::getInstance() {
  TKControlLayer* layer = KWReadLayoutView<TKControlLayer>(kLayoutFile);
  if (!layer) return nullptr;
  // The layout's animation manager arrives as the layer's user object. An object of another class
  // casts to null, and the HUD then works without timelines.
  layer->animationManager = engine::RefPtr<engine::LayoutAnimationManager>::retain(
      dynamic_cast<engine::LayoutAnimationManager*>(layer->getUserObject()));
  if (VGGameConfig::sharedInstance()->isGooglePlusIntegrated() && layer->settingsButton) {
    // The button keeps its x and moves to 83 percent of the visible height: a height of 640 puts
    // it at about 531.
    float height = engine::Director::getInstance()->getVisibleSize().height;
    layer->settingsButton->setPosition(layer->settingsButton->getPosition().x, height * 0.83f);
  }
  layer->updatePlayerHud();
  if (layer->levelLabel) layer->levelLabel->enableStroke(engine::Color3B(0, 0, 0), 1.1f);
  if (layer->neighborLevelLabel_) layer->neighborLevelLabel_->enableStroke(engine::Color3B(0, 0, 0), 1.1f);
  // Both menus get the same HUD touch priority here, since the layout's own value would otherwise
  // stay in force.
  if (layer->controlButtonsMenu) layer->controlButtonsMenu->setTouchPriority(kHudMenuTouchPriority);
  if (layer->neighborFollowMenu) layer->neighborFollowMenu->setTouchPriority(kHudMenuTouchPriority);
  layer->adjustScaleForHD();
  // The layer is not running yet, so playAnimation leaves the delegate unset; onEnter attaches it
  // later.
  layer->playAnimation("Default", 0);
  return layer;
}

TKControlLayer* TKControlLayer::sharedControlLayer() {
  if (s_sharedControlLayer) return s_sharedControlLayer;
  TKControlLayer* layer = getInstance();
  // A HUD without its document still hosts popups, so a headless run never loses them.
  if (!layer) layer = create();
  if (!layer) return nullptr;
  // The pointer is set before the remaining setup, so code that asks for the existing HUD from
  // here on finds this layer. It does not retain the layer, so the caller must give it an owner,
  // normally by adding it to a scene.
  s_sharedControlLayer = layer;
  // The position is noted once, before the opening animation can lower the button, and
  // removeAllPopups uses it to put the button back.
  if (layer->socialButton_) layer->socialButtonHomePosition = layer->socialButton_->getPosition();
  // Reward icons are added to this node, so they are drawn at one fixed depth within the HUD.
  layer->containerNode = engine::RefPtr<engine::Node>::retain(engine::Node::create());
  if (layer->containerNode) {
    layer->addChild(layer->containerNode.get(), kZOrderHudContainer);
  }
  return layer;
}

// Never builds a HUD, so effects and late callbacks can test for one without creating it as a side
// effect. The result can be null.
TKControlLayer* TKControlLayer::existingControlLayer() { return s_sharedControlLayer; }

TKControlLayer::~TKControlLayer() {
  // getInstance can also make layers that are not the shared one. The comparison keeps the end of
  // such a layer from clearing the pointer to the live HUD.
  if (s_sharedControlLayer == this) s_sharedControlLayer = nullptr;
  // What the HUD registered elsewhere goes with it.
  stopObservingLevelComplete();
  withdrawProfileImageRequests();
  if (animationManager) {
    // The delegate is cleared only if it is still this layer, so another object that has taken
    // over the manager keeps its callbacks.
    if (animationManager->getDelegate() == this) animationManager->setDelegate(nullptr);
    animationManager->stopAnimations();  // a running timeline would keep the manager alive
  }
}

void TKControlLayer::onEnter() {
  engine::Layer::onEnter();
  if (animationManager) animationManager->setDelegate(this);
  // The unread message count is refreshed once a minute while the HUD is in the scene. The timer
  // is not started when the social panel is open on entry.
  if (!isSocialOpen) schedule(ENGINE_SCHEDULE_SEL(TKControlLayer::unreadMsgCountUpdate), 60.0f);
}

void TKControlLayer::onExit() {
  // The manager retains its delegate: clearing it here breaks the layer -> manager -> layer cycle.
  if (animationManager && animationManager->getDelegate() == this) animationManager->setDelegate(nullptr);
  // Stops the refresh started in onEnter; unscheduling a selector that was not scheduled has no
  // effect.
  unschedule(ENGINE_SCHEDULE_SEL(TKControlLayer::unreadMsgCountUpdate));
  engine::Layer::onExit();
}

// ---------------------------------------------------------------------------------------------
// Bulk operations

void TKControlLayer::showTopHud() {
  setShown(gemStatSprite.get(), true);
  setShown(coinStatSprite.get(), true);
  // On a neighbour's farm the settings, health and charity widgets are left as they are, not
  // hidden. Hiding them is the job of hideTopHud.
  if (!isVisitingNeighbour()) {
    setShown(settingsButton.get(), true);
    setShown(healthBackground.get(), true);
    if (isCharityEnabled()) {
      setShown(charityButton_.get(), true);
      // The notice appears next to the charity button only until it has been seen.
      setShown(charityButtonNotice_.get(), !isCharityNoticeSeen);
    }
  }
  // A debug build asks for the button outside the tutorial too, but the server's constant still
  // has the last word.
  showSkipTutorialButton(isTutorialActive() || kDebugLibrary);
}

// The skip button and its caption show together, and only where the server's constant allows a skip.
void TKControlLayer::showSkipTutorialButton(bool shown) {
  // The constant can only turn a request to show into a hide. A request to hide works whatever the
  // constant says.
  shown = shown && TKGameConstants::sharedGameConstants()->isSkipTutorialEnabled();
  setShown(skipTutorialButton.get(), shown);
  setShown(skipButtonLabel.get(), shown);
}

// With hideBars false the coin and gem bars are actively shown, even if they were hidden before;
// they are not merely left alone.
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
  // There are three outcomes: "none" disables everything listed here, "only shop" leaves the shop
  // button alone enabled, and any other mode enables the lot.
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

// The shop, the social panels and the information box are closed through their own methods first,
// so their state is updated. The tag sweep then takes off what remains as direct children of the
// HUD.
void TKControlLayer::removeAllPopups() {
  closeShopIfOpen(true);
  if (shopScene) {  // closed but kept for reuse: it goes too, so no detached panel is reused
    shopScene->removeFromParentAndCleanup(true);
    shopScene.reset();
  }
  closeSocialUiIfOpen();
  hideInformationBox(true);
  // Popups held by the popup manager are removed through it, since the tag sweep below looks only
  // at the HUD's own children.
  if (TKPopUpManager* manager = TKGameState::sharedGameState()->getPopUpManager()) manager->removeAllPopUps();
  if (TKMainController* controller = TKMainController::getMainController()) controller->hideAttributeWindow();
  for (int tag : kRemovedPopUpTags) {
    while (getChildByTag(tag)) removeChildByTag(tag, true);
  }
  // The help or learn-more popup and the about popup close themselves.
  for (int tag : {kPopUpTagHelp, kPopUpTagHelp, kPopUpTagAbout}) {
    // The help tag is listed twice, so a second popup under that tag can be asked to close once
    // the first has left the HUD. A missing child, or one of another class, casts to null and is
    // skipped.
    if (auto* popUp = dynamic_cast<TKBasePopUp*>(getChildByTag(tag))) popUp->removePopUp();
  }
  // Undoes the lowering done in completedAnimationSequenceNamed, so that repeated openings start
  // from the same place.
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
    // Widgets that the layout did not supply are null and are passed over, which also covers a HUD
    // made without its document.
    if (node) TKUtil::exactFitResolution(node);
  }
}

void TKControlLayer::playAnimation(const char* name, float tween) {
  engine::LayoutAnimationManager* manager = TKLayoutAnimation::heldManager(this, animationManager);
  if (!manager) return;
  // The manager retains its delegate, and onExit is what normally breaks that cycle. Setting it on
  // a layer outside the scene could keep both alive, so it waits for onEnter.
  if (isRunning()) manager->setDelegate(this);
  manager->runAnimationsForSequenceNamedTweenDuration(name, tween);
}

bool TKControlLayer::isVisitingNeighbour() const {
  return TKGameState::sharedGameState()->getGameMode() == kGameModeVisitingNeighbour;
}

// ---------------------------------------------------------------------------------------------
// Layout reader

namespace {

// Pairs the selector names written in the layout with handlers. The text must match the document
// exactly, including case and the final colon; it need not match the method name, as
// "charityBtnClicked:" shows.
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
  // Selectors aimed at another target are left unresolved here, so its buttons are not bound to
  // HUD handlers.
  if (target != this) return nullptr;
  return KWFindMenuSelector(kMenuSelectors, selectorName);
}

// The HUD binds menu items only, so control events get no handler.
engine::SEL_CCControlHandler TKControlLayer::onResolveCCBCCControlSelector(engine::Ref*, const char*) {
  return nullptr;
}

void TKControlLayer::completedAnimationSequenceNamed(const char* name) {
  // Other timelines end without any action. This one needs a correction to the button's final
  // position on two screen widths.
  if (!name || std::string(name) != "socialButtonOpenAnimat" || !socialButton_) return;
  float frameWidth = engine::Director::getInstance()->getOpenGLView()->getFrameSize().width;
  // A frame 1024 wide lowers the button by 30 and one 2048 wide by 60; other widths leave it in
  // place. At 1024 a button at y 100 ends at y 70. The drop counts from the current position, so
  // it adds up unless the position is reset in between.
  float drop = frameWidth == 1024 ? 30.0f : (frameWidth == 2048 ? 60.0f : 0.0f);
  if (drop > 0) socialButton_->setPosition(socialButton_->getPosition().x, socialButton_->getPosition().y - drop);
}
