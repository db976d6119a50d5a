// TKWebPagePopUp: the page's rectangle, opening it and the two ways off the screen.
#include "TKWebPagePopUp.h"

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/webview/LayerWebView.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/String.h"

// Lays a native web view over a popup and takes the two off the screen in step. prepare() sets the
// title, opens the page from pageUrl() in a rectangle worked out from the GL view's frame, and
// turns touches on. The close button asks the popup manager to remove the current popup.
// removePopUp() takes the web view away, then either detaches the popup at once or leaves that to
// webViewRemoved(), depending on the platform and on whether webView is set.
TKWebPagePopUp::TKWebPagePopUp() : TKLayoutPopUp(kTouchPriority) {}

TKWebPagePopUp::~TKWebPagePopUp() {}

bool TKWebPagePopUp::init() { return TKBasePopUp::init(); }

void TKWebPagePopUp::prepare(engine::LabelTTF* title, const char* titleKey) {
  TKNodeText::setLocalisedText(title, titleKey);
  addWebView();
  setTouchEnabled(true);
  if (crossMenu) crossMenu->setHandlerPriority(kTouchPriority);
  if (backgroundSprite_) TKUtil::exactFitResolution(backgroundSprite_.get());
}

engine::Rect TKWebPagePopUp::webViewRectForFrame(float width, float height) {
  const double w = width;
  const double h = height;
  const double x = w * 9 / 100;
  const double y = h * 24 / 100;
  // The 1136-pixel-wide frames (and their 568-point halves) get a narrower page moved right.
  const bool narrow = w == 568 || static_cast<int>(w / 2) == 568;
  // A width of 1136 halves to 568, so x is 102.24 + 63 = 165.24 and the page is 795.2 wide. The
  // cast drops the fraction, so 1137 matches too.
  if (narrow) {
    return engine::Rect(static_cast<float>(x + 63), static_cast<float>(y), static_cast<float>(w * 70 / 100),
                        static_cast<float>(h * 62.5 / 100));
  }
  // A 1024 by 768 frame gives x 92.16, y 184.32, width about 837.3 and height 480.
  return engine::Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w * 81.771 / 100),
                      static_cast<float>(h * 62.5 / 100));
}

bool TKWebPagePopUp::removesAtOnce() {
  engine::TargetPlatform platform = engine::Director::getInstance()->getTargetPlatform();
  return platform == engine::TargetPlatform::kIphone || platform == engine::TargetPlatform::kIpad;
}

void TKWebPagePopUp::addWebView() {
  engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
  const engine::Size frame = view ? view->getFrameSize() : engine::Size();
  // The web view object is made once and adopted, so a repeated call loads the page into the same
  // object.
  if (!webView) webView = KWRef<LayerWebView>::adopt(new LayerWebView());
  webView->initData(webViewRectForFrame(frame.width, frame.height), false, this, false,
                    engine::String::create(pageUrl()));
}

void TKWebPagePopUp::closePopUpClicked(engine::Ref*) {
  // Removal can drop the last reference to the popup, so this one keeps it alive until the method
  // returns.
  engine::RefPtr<TKWebPagePopUp> self = engine::RefPtr<TKWebPagePopUp>::retain(this);
  SoundManager::sharedSoundManager()->playCancelEffect();
  TKGameState::sharedGameState()->getPopUpManager()->removeCurrentPopUp();
}

void TKWebPagePopUp::removePopUp() {
  LayerWebView::removeWebView();
  // Without a page nothing will report its removal.
  if (removesAtOnce() || !webView) {
    removeFromParentAndCleanup(true);
    return;
  }
  // Waiting for the page to go: the popup no longer takes the screen's touches.
  setTouchEnabled(false);
  // The menu handles touches at its own priority, so turning off the layer's touches would not
  // stop the close button.
  if (crossMenu) crossMenu->setEnabled(false);
}

void TKWebPagePopUp::webViewRemoved() {
  // Leaving the parent releases the parent's reference; this one keeps the object valid to the end
  // of the call.
  engine::RefPtr<TKWebPagePopUp> self = engine::RefPtr<TKWebPagePopUp>::retain(this);
  webView.reset();
  removeFromParentAndCleanup(true);
}

engine::SEL_MenuHandler TKWebPagePopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"closePopUpClicked:", ENGINE_MENU_SEL(TKWebPagePopUp::closePopUpClicked)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
