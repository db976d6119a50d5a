// TKVisitorLayer: opening on a visitor's offer, the three buttons, the touches outside them and
// removal.
#include "TKVisitorLayer.h"

#include "Classes/Backend/Models/TKVGNpcVisitor.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/UIAnimation/TKWalkAnimationUI.h"
#include "Classes/UI/Visitors/TKNpcVisitorUI.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "platform/engine/Array.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Touch.h"
#include "virtual_goods/catalogue/VGObject.h"

namespace {

// Fills a dialog with a visitor's offer and turns taps into trade calls on that visitor.
// getInstance reads the layout, then fill keeps the visitor, writes the texts and adds the walking
// figure. The no and yes buttons reach the visitor only while it still has a parent; the wait
// button just closes. A touch that misses the usable buttons is claimed and closes the dialog when
// it ends. Closing goes through the popup manager, if the game state exists.
TKPopUpManager* popUps() {
  TKGameState* state = TKGameState::existingGameState();
  return state ? state->getPopUpManager() : nullptr;
}

void playTap() { SoundManager::sharedSoundManager()->playButtonTapMusic(); }

}  // namespace

TKVisitorLayer::TKVisitorLayer() : TKConfirmPopUp(kTouchPriority) {}

TKVisitorLayer::~TKVisitorLayer() = default;

TKVisitorLayer* TKVisitorLayer::getInstance(TKNpcVisitorUI* visitor, const std::string& folder,
                                            const std::string& file) {
  auto* dialog = readModal(kLayoutFile, &TKVisitorLayer::buttonMenu, &TKVisitorLayer::racoon_);
  if (!dialog) return nullptr;
  dialog->fill(visitor, folder, file);
  return dialog;
}

void TKVisitorLayer::fill(TKNpcVisitorUI* visitor, const std::string& folder, const std::string& file) {
  // Retained, so the pointer stays valid even if the visitor leaves its parent while the dialog is
  // open.
  m_visitor = engine::RefPtr<TKNpcVisitorUI>::retain(visitor);
  renderUI();
  // The figure is optional: without one the dialog still opens with its texts and buttons.
  if (TKWalkAnimationUI* figure = TKWalkAnimationUI::getInstance(file, folder)) {
    figure->changeState(kIdleTimeline);
    if (visitorNode_) visitorNode_->addChild(figure);
  }
  TKNodeText::setLocalisedText(noButtonlbl_.get(), "VISITOR_NO_BUTTON_TEXT");
  TKNodeText::setLocalisedText(yesButtonlbl_.get(), "VISITOR_YES_BUTTON_TEXT");
  TKNodeText::setLocalisedText(waitButtonlbl_.get(), "VISITOR_WAIT_BUTTON_TEXT");
  if (visitorNode_) visitorNode_->setScale(kFigureScale);
}

void TKVisitorLayer::renderUI() {
  TKNpcVisitorModel* model = m_visitor ? m_visitor->getVisitorModel() : nullptr;
  // Without a visitor or its model the offer's labels and pictures keep their laid-out content,
  // and no open event is logged.
  if (!model) return;
  auto* kind = dynamic_cast<TKVGNpcVisitor*>(VGObject::getObjectForKey(model->getStoreKey()));
  // A store key that gives no visitor object only empties the speech; the quantity, price and
  // pictures come from the model and are still shown.
  TKNodeText::setText(dialoglbl_.get(), kind ? kind->getDialogText() : "");
  TKNodeText::setText(quantitylbl_.get(), std::to_string(model->getQuantity()));
  TKNodeText::setText(pricelbl_.get(), std::to_string(model->getcoinRewarded()));
  const int held = TKCentralStorageWrapper::sharedStorageWrapper()->getCountForKey(model->getItemId());
  // The text may come from a download: its placeholder is filled, it is no printf format.
  TKNodeText::setText(statuslbl_.get(), KWLocaleManager::formatText(TKUtil::localisedText("VISITOR_STATUS_LABEL"),
                                                                    {std::to_string(held)}));
  const std::string picture = TKUtil::getThumnailImagePath(model->getItemId());
  if (productSP1_) TKUtil::setSpriteTexture(productSP1_.get(), picture);
  if (productSP2_) TKUtil::setSpriteTexture(productSP2_.get(), picture);
  m_visitor->logOfferEvent(kOpenEvent);
}

TKNpcVisitorUI* TKVisitorLayer::getVisitor() const {
  // A visitor without a parent counts as gone although it is still retained, and the buttons then
  // do no trade.
  return m_visitor && m_visitor->getParent() ? m_visitor.get() : nullptr;
}

// ---- buttons ----

void TKVisitorLayer::noButtonPressed(engine::Ref*) {
  // Closing may drop the last other reference to the dialog, so self holds it until the method
  // returns.
  engine::RefPtr<TKVisitorLayer> self = engine::RefPtr<TKVisitorLayer>::retain(this);
  playTap();
  if (TKNpcVisitorUI* visitor = getVisitor()) visitor->tradeDecline();
  callSetDone();
}

void TKVisitorLayer::yesButtonPressed(engine::Ref*) {
  engine::RefPtr<TKVisitorLayer> self = engine::RefPtr<TKVisitorLayer>::retain(this);
  playTap();
  TKNpcVisitorUI* visitor = getVisitor();
  TKPopUpManager* manager = popUps();
  // Without the goods the checker's popup now stands on this dialog, which gives way under it.
  if (visitor && !visitor->tradeAccept() && manager && manager->getCurrentPopUp() != this) {
    // This dialog is now the one below the current popup. Removing the current one, as callSetDone
    // does, would take the checker's popup away instead.
    manager->removeNextPopUp();
    return;
  }
  // An accepted trade, a visitor that has gone, and a refusal that left this dialog on top all
  // close here.
  callSetDone();
}

void TKVisitorLayer::waitButtonPressed(engine::Ref*) {
  playTap();
  callSetDone();
}

void TKVisitorLayer::callSetDone() {
  if (TKPopUpManager* manager = popUps()) manager->removeCurrentPopUp();
}

// ---- touches and the layout document ----

bool TKVisitorLayer::touchesButton(engine::Touch* touch) const {
  // A hidden or disabled menu counts as having no buttons, so touches over it close the dialog.
  if (!buttonMenu || !buttonMenu->isVisible() || !buttonMenu->isEnabled()) return false;
  const engine::Point location = touch->getLocation();
  engine::Array* items = buttonMenu->getChildren();
  for (unsigned i = 0; i < items->count(); ++i) {
    auto* item = dynamic_cast<engine::MenuItem*>(items->objectAtIndex(i));
    // A hidden or disabled button is passed over as well, so a touch on it counts as outside.
    if (!item || !item->isVisible() || !item->isEnabled()) continue;
    const engine::Size size = item->getContentSize();
    // The touch is converted to the button's own space, where its area starts at (0, 0). On a
    // button of 120 by 40, a local point (60, 20) hits and (130, 20) misses.
    if (engine::Rect(0, 0, size.width, size.height).containsPoint(item->convertToNodeSpace(location))) return true;
  }
  return false;
}

// False over a usable button leaves the touch to the menu; true claims it, so that its end reaches
// ccTouchEnded. A missing touch is claimed too.
bool TKVisitorLayer::ccTouchBegan(engine::Touch* touch, engine::Event*) { return !touch || !touchesButton(touch); }

// Only the start of the touch decides: one that began outside the buttons closes the dialog even
// if it ends over one.
void TKVisitorLayer::ccTouchEnded(engine::Touch*, engine::Event*) { callSetDone(); }

engine::SEL_MenuHandler TKVisitorLayer::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"noButtonPressed:", ENGINE_MENU_SEL(TKVisitorLayer::noButtonPressed)},
      {"yesButtonPressed:", ENGINE_MENU_SEL(TKVisitorLayer::yesButtonPressed)},
      {"waitButtonPressed:", ENGINE_MENU_SEL(TKVisitorLayer::waitButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
