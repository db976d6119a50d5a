// TKHelpLayer: reading the popup, the web view's rectangle and the two ways off the screen.
#include "TKHelpLayer.h"

#include <cmath>

#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/webview/LayerWebView.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Common/TKUtil.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/String.h"
#include "platform/engine/TouchDispatcher.h"

namespace {
constexpr const char* kLayoutFile = "TKHelpLayer.ccbi";
}  // namespace

TKHelpLayer* TKHelpLayer::create() { return engine::createAutoreleased<TKHelpLayer>(); }

bool TKHelpLayer::init() { return TKBasePopUp::init(); }

TKHelpLayer::~TKHelpLayer() {}

TKHelpLayer* TKHelpLayer::getInstance() {
  TKHelpLayer* popUp = KWReadLayoutView<TKHelpLayer>(kLayoutFile);
  if (!popUp) return nullptr;
  if (popUp->helpTitleLbl_)
    popUp->helpTitleLbl_->setString(KWLocaleManager::sharedInstance()->getValueForKey("SETTING_HELP_LABEL"));
  popUp->addWebView();
  popUp->setTouchEnabled(true);
  if (popUp->crossMenu) popUp->crossMenu->setHandlerPriority(kTouchPriority);
  if (popUp->backgroundSprite_) TKUtil::exactFitResolution(popUp->backgroundSprite_.get());
  return popUp;
}

engine::Rect TKHelpLayer::webViewRectForFrame(float width, float height) {
  const double w = width;
  const double h = height;
  const double x = w * 9 / 100;
  const double y = h * 24 / 100;
  // The 1136-pixel-wide frames (and their 568-point halves) get a narrower page moved right.
  const bool narrow = w == 568 || static_cast<int>(w / 2) == 568;
  if (narrow) {
    return engine::Rect(static_cast<float>(x + 63), static_cast<float>(y), static_cast<float>(w * 70 / 100),
                        static_cast<float>(h * 62.5 / 100));
  }
  return engine::Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w * 81.771 / 100),
                      static_cast<float>(h * 62.5 / 100));
}

bool TKHelpLayer::removesAtOnce() {
  engine::TargetPlatform platform = engine::Director::getInstance()->getTargetPlatform();
  return platform == engine::TargetPlatform::kIphone || platform == engine::TargetPlatform::kIpad;
}

void TKHelpLayer::addWebView() {
  engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
  const engine::Size frame = view ? view->getFrameSize() : engine::Size();
  if (!webView) webView = KWRef<LayerWebView>::adopt(new LayerWebView());
  TKUser* user = TKGameState::sharedGameState()->getUser();
  const std::string url = TKGameConstants::sharedGameConstants()->getHelpURL(user ? user->getLanguageCode() : "");
  webView->initData(webViewRectForFrame(frame.width, frame.height), false, this, false, engine::String::create(url));
}

void TKHelpLayer::closePopUpClicked(engine::Ref*) {
  engine::RefPtr<TKHelpLayer> self = engine::RefPtr<TKHelpLayer>::retain(this);
  SoundManager::sharedSoundManager()->playCancelEffect();
  TKGameState::sharedGameState()->getPopUpManager()->removeCurrentPopUp();
}

void TKHelpLayer::removePopUp() {
  LayerWebView::removeWebView();
  // Without a page nothing will report its removal.
  if (removesAtOnce() || !webView) {
    removeFromParentAndCleanup(true);
    return;
  }
  // Waiting for the page to go: the popup no longer takes the screen's touches.
  setTouchEnabled(false);
  if (crossMenu) crossMenu->setEnabled(false);
}

void TKHelpLayer::webViewRemoved() {
  engine::RefPtr<TKHelpLayer> self = engine::RefPtr<TKHelpLayer>::retain(this);
  webView.reset();
  removeFromParentAndCleanup(true);
}

bool TKHelpLayer::ccTouchBegan(engine::Touch*, engine::Event*) { return true; }

void TKHelpLayer::registerWithTouchDispatcher() {
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

engine::SEL_MenuHandler TKHelpLayer::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"closePopUpClicked:", ENGINE_MENU_SEL(TKHelpLayer::closePopUpClicked)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}

engine::SEL_CCControlHandler TKHelpLayer::onResolveCCBCCControlSelector(engine::Ref*, const char*) { return nullptr; }

bool TKHelpLayer::onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) {
  if (target != this) return false;
  return KW_BIND_LAYOUT_MEMBER(name, "crossMenu", node, crossMenu) ||
         KW_BIND_LAYOUT_MEMBER(name, "helpTitleLbl_", node, helpTitleLbl_) ||
         KW_BIND_LAYOUT_MEMBER(name, "backgroundSprite_", node, backgroundSprite_);
}
