// TKAboutusLayer: reading the popup, the more-apps button and the two ways off the screen.
#include "TKAboutusLayer.h"

#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/webview/LayerWebView.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/HelpUI/TKHelpLayer.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Common/TKUtil.h"
#include "services/tessera/TesseraX.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/String.h"

namespace {
// Builds the about popup from its layout, opens a native web view over it and takes both down
// again. getInstance does the whole setup and hands back a finished popup. The close and more-apps
// buttons share the buttonsEnabled flag: a more-apps press clears it and a scheduled callback sets
// it again. Removal can take two steps: removePopUp asks for the page to go, and where that is not
// immediate, webViewRemoved takes the popup off the stage later.
constexpr const char* kLayoutFile = "TKAboutusLayer.ccbi";
constexpr float kButtonsLockSeconds = 1.0f;
}  // namespace

TKAboutusLayer* TKAboutusLayer::create() { return engine::createAutoreleased<TKAboutusLayer>(); }

TKAboutusLayer::TKAboutusLayer() : TKLayoutPopUp(kTouchPriority) {}

bool TKAboutusLayer::init() { return TKBasePopUp::init(); }

TKAboutusLayer::~TKAboutusLayer() {}

TKAboutusLayer* TKAboutusLayer::getInstance() {
  TKAboutusLayer* popUp = KWReadLayoutView<TKAboutusLayer>(kLayoutFile);
  if (!popUp) return nullptr;
  if (popUp->titleLbl_)
    popUp->titleLbl_->setString(KWLocaleManager::sharedInstance()->getValueForKey("SETTING_ABOUT_US"));
  popUp->addWebView();
  popUp->setTouchEnabled(true);
  if (popUp->closeMenu) popUp->closeMenu->setHandlerPriority(kTouchPriority);
  popUp->checkMoreAppsButtonFeature();
  if (popUp->backgroundSprite_) TKUtil::exactFitResolution(popUp->backgroundSprite_.get());
  return popUp;
}

void TKAboutusLayer::addWebView() {
  // The help page's rectangle is worked out for a frame 66 lower than the real one: a frame height
  // of 768 is passed on as 702.
  engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
  const engine::Size frame = view ? view->getFrameSize() : engine::Size();
  // The view is created once and reused by a later call; adopt takes over the reference that new
  // returned, so no extra release is needed.
  if (!webView) webView = KWRef<LayerWebView>::adopt(new LayerWebView());
  TKUser* user = TKGameState::sharedGameState()->getUser();
  const std::string url = TKGameConstants::sharedGameConstants()->getAboutUsURL(user ? user->getLanguageCode() : "");
  KWLog::log("\n DEBUG: about us url: %s", url.c_str());
  webView->initData(TKHelpLayer::webViewRectForFrame(frame.width, frame.height - kHeightReduction), false, this, false,
                    engine::String::create(url));
}

void TKAboutusLayer::checkMoreAppsButtonFeature() {
  VGGameConfig* config = VGGameConfig::sharedInstance();
  // The partner SDK is enough on its own, while an Amazon build also needs a non-empty store URL.
  // Nothing here hides the button, so without either it stays as the layout left it.
  const bool available =
      config->isTesseraIntegrated() || (config->isAmazonBuild() && !config->getAmazonAppStoreUrl().empty());
  if (!available) return;
  if (moreAppBtn) moreAppBtn->setVisible(true);
  if (moreAppBtnLbl_) {
    moreAppBtnLbl_->setVisible(true);
    moreAppBtnLbl_->setString(KWLocaleManager::sharedInstance()->getValueForKey("MORE_APPS"));
  }
}

void TKAboutusLayer::closePopUpClicked(engine::Ref*) {
  if (!buttonsEnabled) return;
  // Removing the popup can drop the last reference to it, so this one keeps the object alive until
  // the method returns.
  engine::RefPtr<TKAboutusLayer> self = engine::RefPtr<TKAboutusLayer>::retain(this);
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  TKGameState::sharedGameState()->getPopUpManager()->removeCurrentPopUp();
}

void TKAboutusLayer::moreAppsBtnPressed(engine::Ref*) {
  if (!buttonsEnabled) return;
  buttonsEnabled = false;
  VGGameConfig* config = VGGameConfig::sharedInstance();
  // The partner SDK wins over the store page. No timer is started on this path: the buttons stay
  // locked until tesseraProcessEnded schedules the unlock.
  if (config->isTesseraIntegrated()) {
    TesseraX::sharedInstance()->setDelegate(this);
    TesseraX::sharedInstance()->logEvent("moreapps");
    return;
  }
  // The store page reports no end, so a one-second timer gives the buttons back.
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKAboutusLayer::enableButton), kButtonsLockSeconds);
  // Comes before openURL so that the restart manager already knows when the app leaves the
  // foreground.
  amazonAppStoreProcessStarted();
  KWUtil::openURL(config->getAmazonAppStoreUrl());
}

void TKAboutusLayer::enableButton(float) { buttonsEnabled = true; }

void TKAboutusLayer::onTesseraProcessEnded(float) { buttonsEnabled = true; }

void TKAboutusLayer::tesseraProcessStarted() {
  TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume();
  // Locks here too, so the lock holds even when the process was not started by a press of this
  // button.
  buttonsEnabled = false;
}

void TKAboutusLayer::tesseraProcessEnded() {
  // Taps in the second after the process ends are still dropped.
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKAboutusLayer::onTesseraProcessEnded), kButtonsLockSeconds);
}

void TKAboutusLayer::amazonAppStoreProcessStarted() {
  TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume();
}

void TKAboutusLayer::removePopUp() {
  LayerWebView::removeWebView();
  // Without a page nothing will report its removal.
  if (TKHelpLayer::removesAtOnce() || !webView) {
    removeFromParentAndCleanup(true);
    return;
  }
  // Waiting for the page to go: the popup no longer takes the screen's touches.
  setTouchEnabled(false);
  // The menu takes touches apart from the layer, so it has to be disabled separately.
  if (closeMenu) closeMenu->setEnabled(false);
}

void TKAboutusLayer::webViewRemoved() {
  // Leaving the parent can release the last reference while this method is still running.
  engine::RefPtr<TKAboutusLayer> self = engine::RefPtr<TKAboutusLayer>::retain(this);
  webView.reset();
  removeFromParentAndCleanup(true);
}

void TKAboutusLayer::onExit() {
  // Done before the base class leaves the stage, so the wrapper is not left with a pointer to a
  // popup that may soon be destroyed.
  TesseraX::delegateDestroyed(this);
  TKBasePopUp::onExit();
}

engine::SEL_MenuHandler TKAboutusLayer::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  // Selectors are resolved only for the popup itself; the names in the table must match the layout
  // document, colon included.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"closePopUpClicked:", ENGINE_MENU_SEL(TKAboutusLayer::closePopUpClicked)},
      {"moreAppsBtnPressed:", ENGINE_MENU_SEL(TKAboutusLayer::moreAppsBtnPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
