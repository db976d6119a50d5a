// TKLearnMoreLayer: reading the layer, opening the partner's page and the two ways off the screen.
#include "TKLearnMoreLayer.h"

#include "Classes/Common/TKUtil.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/HelpUI/TKHelpLayer.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/webview/LayerWebView.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/String.h"
#include "platform/engine/TouchDispatcher.h"

namespace {
constexpr const char* kLayoutFile = "TKLearnMoreLayer.ccbi";
}  // namespace

TKLearnMoreLayer* TKLearnMoreLayer::create() { return engine::createAutoreleased<TKLearnMoreLayer>(); }

bool TKLearnMoreLayer::init() { return TKBasePopUp::init(); }

TKLearnMoreLayer::~TKLearnMoreLayer() {}

TKLearnMoreLayer* TKLearnMoreLayer::getInstance() {
  TKLearnMoreLayer* layer = KWReadLayoutView<TKLearnMoreLayer>(kLayoutFile);
  if (!layer) return nullptr;
  if (layer->learnMoreTitleLbl_)
    layer->learnMoreTitleLbl_->setString(
        KWLocaleManager::sharedInstance()->getValueForKey("CHARITY_WATER_LEARN_BUTTON_LABEL"));
  layer->addWebView();
  layer->setTouchEnabled(true);
  if (layer->crossMenu) layer->crossMenu->setHandlerPriority(kTouchPriority);
  if (layer->backgroundSprite_) TKUtil::exactFitResolution(layer->backgroundSprite_.get());
  return layer;
}

void TKLearnMoreLayer::addWebView() {
  engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
  const engine::Size frame = view ? view->getFrameSize() : engine::Size();
  if (!webView) webView = KWRef<LayerWebView>::adopt(new LayerWebView());
  // The page takes the same part of the screen as the help page.
  const std::string url = TKGameConstants::sharedGameConstants()->getLearnMoreURL();
  webView->initData(TKHelpLayer::webViewRectForFrame(frame.width, frame.height), false, this, false,
                    engine::String::create(url));
}

void TKLearnMoreLayer::closePopUpClicked(engine::Ref*) {
  engine::RefPtr<TKLearnMoreLayer> self = engine::RefPtr<TKLearnMoreLayer>::retain(this);
  SoundManager::sharedSoundManager()->playCancelEffect();
  TKGameState::sharedGameState()->getPopUpManager()->removeCurrentPopUp();
}

void TKLearnMoreLayer::removePopUp() {
  LayerWebView::removeWebView();
  // Without a page nothing will report its removal.
  if (TKHelpLayer::removesAtOnce() || !webView) {
    removeFromParentAndCleanup(true);
    return;
  }
  // Waiting for the page to go: the layer no longer takes the screen's touches.
  setTouchEnabled(false);
  if (crossMenu) crossMenu->setEnabled(false);
}

void TKLearnMoreLayer::webViewRemoved() {
  engine::RefPtr<TKLearnMoreLayer> self = engine::RefPtr<TKLearnMoreLayer>::retain(this);
  webView.reset();
  removeFromParentAndCleanup(true);
}

bool TKLearnMoreLayer::ccTouchBegan(engine::Touch*, engine::Event*) { return true; }

void TKLearnMoreLayer::registerWithTouchDispatcher() {
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

engine::SEL_MenuHandler TKLearnMoreLayer::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                         const char* selectorName) {
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"closePopUpClicked:", ENGINE_MENU_SEL(TKLearnMoreLayer::closePopUpClicked)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}

engine::SEL_CCControlHandler TKLearnMoreLayer::onResolveCCBCCControlSelector(engine::Ref*, const char*) {
  return nullptr;
}

bool TKLearnMoreLayer::onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) {
  if (target != this) return false;
  return KW_BIND_LAYOUT_MEMBER(name, "crossMenu", node, crossMenu) ||
         KW_BIND_LAYOUT_MEMBER(name, "learnMoreTitleLbl_", node, learnMoreTitleLbl_) ||
         KW_BIND_LAYOUT_MEMBER(name, "backgroundSprite_", node, backgroundSprite_);
}
