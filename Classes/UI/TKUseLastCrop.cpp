// TKUseLastCrop: the crops shown, and confirming or cancelling with one report to the layer.
#include "TKUseLastCrop.h"

#include <utility>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKLayer.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "Classes/Storage/TKResourceNeededInfo.h"
#include "Classes/Common/TKUtil.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"

namespace {

// Warns that an action would use up the last crops and sends the outcome to the calling layer
// through resourceNeededCallback. getInstance stores the layer, the needs and the message, then
// shows up to three thumbnails. Confirming closes the popup and repeats the resource check with
// the stored values; cancelling reports (false, 0). Both buttons clear reportOnRemoval first, so
// removePopUp reports only when the popup goes without a button.
constexpr const char* kLayoutFile = "TKUseLastCrop.ccbi";

void showThumbnail(engine::Sprite* image, KWArray* records, int index) {
  auto* info = dynamic_cast<TKResourceNeededInfo*>(records->getValueAtIndex(index));
  // A record of another type, or a place the layout did not bind, leaves the picture as it was.
  if (!image || !info) return;
  const std::string path = TKUtil::getThumnailImagePath(info->getRequireItemKey());
  TKUtil::setSpriteTexture(image, path);
}

void moveRight(engine::Node* node, float by) {
  if (node) node->setPosition(node->getPosition() + engine::Point(by, 0));
}

}  // namespace

TKUseLastCrop* TKUseLastCrop::create() { return engine::createAutoreleased<TKUseLastCrop>(); }

TKUseLastCrop::TKUseLastCrop() : TKLayoutPopUp(kTouchPriority) {}

bool TKUseLastCrop::init() { return TKBasePopUp::init(); }

TKUseLastCrop::~TKUseLastCrop() {
  setLayer(nullptr);
}

void TKUseLastCrop::setLayer(TKLayer* layer) {
  callingLayer = engine::RefPtr<TKLayer>::retain(layer);
}

TKUseLastCrop* TKUseLastCrop::getInstance(KWArray* records, TKLayer* layer, KWMap* needsMap,
                                          const std::string& text) {
  TKUseLastCrop* popUp = KWReadLayoutView<TKUseLastCrop>(kLayoutFile);
  if (!popUp) return nullptr;
  popUp->setLayer(layer);
  popUp->message = text;
  popUp->needs = KWRef<KWMap>::retain(needsMap);
  popUp->setTouchEnabled(true);
  popUp->renderImages(records);
  TKNodeText::setLocalisedText(popUp->descLabel.get(), "MESSAGE_USE_LAST_CROP");
  TKNodeText::setLocalisedText(popUp->titleLabel.get(), "WARNING_LABEL");
  if (popUp->buttonsMenu_) popUp->buttonsMenu_->setHandlerPriority(kTouchPriority);
  if (popUp->backgroundSprite_) TKUtil::exactFitResolution(popUp->backgroundSprite_.get());
  return popUp;
}

void TKUseLastCrop::renderImages(KWArray* records) {
  const int count = records ? records->count() : 0;
  // A missing or empty list leaves the laid-out pictures untouched.
  if (count < 1) return;
  showThumbnail(useItemImg1.get(), records, 0);
  if (count == 2) {
    if (useItemImg2) useItemImg2->setVisible(true);
    showThumbnail(useItemImg2.get(), records, 1);
    // The shift is relative to the current position: an image at x = 100 goes to 192, and a second
    // call would take it to 284. Render a pair only once per popup.
    moveRight(useItemImg1.get(), kPairShift);
    moveRight(useItemImg2.get(), kPairShift);
  } else if (count >= 3) {
    // The layout has three places: a longer list shows its first three crops.
    if (useItemImg2) useItemImg2->setVisible(true);
    if (useItemImg3) useItemImg3->setVisible(true);
    showThumbnail(useItemImg2.get(), records, 1);
    showThumbnail(useItemImg3.get(), records, 2);
  }
}

void TKUseLastCrop::confirmButtonPressed(engine::Ref*) {
  engine::RefPtr<TKUseLastCrop> self = engine::RefPtr<TKUseLastCrop>::retain(this);
  // Cleared before the removal, because removePopUp would otherwise report (false, 0) ahead of the
  // check's own outcome.
  reportOnRemoval = false;
  // The popup goes before the check runs, so that a popup opened by the checker is not the one
  // removed here.
  TKGameState::sharedGameState()->getPopUpManager()->removeCurrentPopUp();
  engine::RefPtr<TKLayer> layer = engine::RefPtr<TKLayer>::retain(callingLayer.get());
  // The needs move into a local that lasts through the check; getNeeds gives none afterwards.
  KWRef<KWMap> held = std::move(needs);
  if (layer) {
    auto* checker = new TKResourceChecker(layer.get());
    // There are three endings: enough goods report (true, 0); short goods without a popup report
    // (false, 0); short goods with a popup report nothing here, since that popup answers later.
    if (checker->checkResourcesAvailablity(held.get(), message, true)) {
      layer->resourceNeededCallback(true, 0);
    } else if (!checker->getDidShowPopUp()) {
      // No popup will answer for the short goods: the action is dropped now.
      layer->resourceNeededCallback(false, 0);
    }
    checker->release();
  }
}

void TKUseLastCrop::cancelButtonPressed(engine::Ref*) {
  engine::RefPtr<TKUseLastCrop> self = engine::RefPtr<TKUseLastCrop>::retain(this);
  // The flag goes down before the callback and the removal, so the refusal below is the only
  // report even when removePopUp follows.
  reportOnRemoval = false;
  if (callingLayer) {
    engine::RefPtr<TKLayer> layer = engine::RefPtr<TKLayer>::retain(callingLayer.get());
    layer->resourceNeededCallback(false, 0);
  }
  TKGameState::sharedGameState()->getPopUpManager()->removeCurrentPopUp();
}

void TKUseLastCrop::removePopUp() {
  engine::RefPtr<TKUseLastCrop> self = engine::RefPtr<TKUseLastCrop>::retain(this);
  if (reportOnRemoval) {
    // Cleared before the callback, so that a layer which removes the popup from inside it does not
    // hear a second refusal.
    reportOnRemoval = false;
    if (callingLayer) {
      engine::RefPtr<TKLayer> layer = engine::RefPtr<TKLayer>::retain(callingLayer.get());
      layer->resourceNeededCallback(false, 0);
    }
  }
  removeFromParentAndCleanup(true);
}

engine::SEL_MenuHandler TKUseLastCrop::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"confirmButtonPressed:", ENGINE_MENU_SEL(TKUseLastCrop::confirmButtonPressed)},
      {"cancelButtonPressed:", ENGINE_MENU_SEL(TKUseLastCrop::cancelButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
