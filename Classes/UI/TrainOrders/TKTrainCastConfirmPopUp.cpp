// TKTrainCastConfirmPopUp: reading the layout, its texts and its two buttons.
#include "TKTrainCastConfirmPopUp.h"

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "TKTrainOrdersManager.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Sprite.h"

namespace {

// Removes the popup on top when there is one that may go.
void removeTopPopUp(TKPopUpManager* popUps) {
  // Both questions must be answered yes before the removal; otherwise the popup on top stays where
  // it is.
  if (popUps && popUps->shouldRemovePopUp() && popUps->canRemoveCurrentPopUp()) popUps->removeCurrentPopUp();
}

}  // namespace

TKTrainCastConfirmPopUp::TKTrainCastConfirmPopUp() : TKConfirmPopUp(kTouchPriority) {}

TKTrainCastConfirmPopUp* TKTrainCastConfirmPopUp::getInstance() {
  // The menu and the background are passed as member pointers, because the popup they belong to
  // exists only once the layout has been read.
  TKTrainCastConfirmPopUp* popUp =
      readModal(kLayoutFile, &TKTrainCastConfirmPopUp::buttonsMenu, &TKTrainCastConfirmPopUp::backgroundSprite_);
  if (!popUp) return nullptr;
  popUp->updateLabelsText();
  return popUp;
}

void TKTrainCastConfirmPopUp::updateLabelsText() {
  TKNodeText::setLocalisedText(titleLabel.get(), "TRAIN_ORDERS_CAST_OFF_TITLE");
  TKNodeText::setLocalisedText(descTopLabel.get(), "TRAIN_ORDERS_CAST_OFF_MESG");
  TKNodeText::setLocalisedText(confirmButtonLabel.get(), "TRAIN_ORDERS_CAST_OFF_BUTTON_MESG");
  // Fitted after the text is set, so that the size suits the length of the translated question.
  if (descTopLabel) TKUtil::adjustLabelFontSize(descTopLabel.get(), kQuestionFontMin, kQuestionFontMax);
}

void TKTrainCastConfirmPopUp::closeButtonPressed(engine::Ref*) {
  // Removing the popup can release its last reference, so this one keeps the object alive until
  // the method returns.
  engine::RefPtr<TKTrainCastConfirmPopUp> self = engine::RefPtr<TKTrainCastConfirmPopUp>::retain(this);
  SoundManager::sharedSoundManager()->playCancelEffect();
  removeTopPopUp(popUpManager());
}

void TKTrainCastConfirmPopUp::confirmButtonPressed(engine::Ref*) {
  engine::RefPtr<TKTrainCastConfirmPopUp> self = engine::RefPtr<TKTrainCastConfirmPopUp>::retain(this);
  TKGameState* state = TKGameState::sharedGameState();
  // The train is sent off before the popups close. Without a manager nothing is sent, yet the
  // popups still go.
  if (TKTrainOrdersManager* manager = state->getTrainOrdersManager()) manager->shipTrainOrders(true);
  // The confirmation, then the orders popup beneath it.
  removeTopPopUp(popUpManager());
  // Acts on whatever is on top after the first removal, so it relies on the orders popup lying
  // directly beneath this one. The same two checks are made again for it.
  removeTopPopUp(popUpManager());
  SoundManager::sharedSoundManager()->playButtonTapMusic();
}

engine::SEL_MenuHandler TKTrainCastConfirmPopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                const char* selectorName) {
  // Buttons aimed at another target are not resolved here. The names in the table have to match
  // those in the layout, colon included, or the button finds no handler.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKTrainCastConfirmPopUp::closeButtonPressed)},
      {"confirmButtonPressed:", ENGINE_MENU_SEL(TKTrainCastConfirmPopUp::confirmButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
