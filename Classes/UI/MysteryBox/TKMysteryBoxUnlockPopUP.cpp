// TKMysteryBoxUnlockPopUP: the price, paying for the box, a gem shortage and the dismissal.
#include "TKMysteryBoxUnlockPopUP.h"

#include <string>

#include "Classes/Common/TKUtil.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/Farm/TKGridController.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "TKMysteryBoxManager.h"
#include "TKMysteryBoxUnlockAnimation.h"
#include "TKUIMysteryBox.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"

namespace {

// Asks the player to pay gems for a locked box and settles how the box ends. getInstance ties the
// popup to a model and fills in the texts, and the layout's buttons reach the two handlers through
// the selector table at the end. Confirming pays and opens the box through the unlock animation,
// or goes to handleShortage when the gems do not suffice. m_dismissOnClose links the paths: while
// it is set, removePopUp reports the box as dismissed, so confirming clears it first.
constexpr const char* kPurchaseReason = "MYSTRYBOXUNLOCK";

TKMysteryBoxManager* boxManager() {
  TKGameState* state = TKGameState::existingGameState();
  return state ? state->getMysteryBoxManager() : nullptr;
}

// Serves both the label and the charge, so the two follow the same rule, including the discount of
// a live offer. Without a game state or manager the price is 0.
int32_t unlockPrice(const std::string& key) {
  TKMysteryBoxManager* manager = boxManager();
  return manager ? manager->getUnlockPriceForMysteryBox(key) : 0;
}

}  // namespace

TKMysteryBoxUnlockPopUP::TKMysteryBoxUnlockPopUP() : TKConfirmPopUp(kTouchPriority) {}

TKMysteryBoxUnlockPopUP* TKMysteryBoxUnlockPopUP::getInstance(TKMysteryBoxModel* model) {
  if (!model) return nullptr;
  TKMysteryBoxUnlockPopUP* popUp =
      readModal(kLayoutFile, &TKMysteryBoxUnlockPopUP::buttonMenu_, &TKMysteryBoxUnlockPopUP::backgroundSprite_);
  if (!popUp) return nullptr;
  // Must be set before fill(), which reads the item key from it.
  popUp->m_model = KWRef<TKMysteryBoxModel>::retain(model);
  popUp->fill();
  return popUp;
}

void TKMysteryBoxUnlockPopUP::fill() {
  TKNodeText::setText(currencyVal_.get(), std::to_string(unlockPrice(m_model->getItemKey())));
  TKNodeText::setLocalisedText(descplbl_.get(), "MYSTERY_BOX_UNLOCK_POP_DESCR");
  TKNodeText::setLocalisedText(titleLable_.get(), "MYSTERY_BOX_UNLOCK_POP_TITLE");
  TKNodeText::setLocalisedText(confirmButtonLabel_.get(), "MYSTERY_BOX_UNLOCK_POP_CONFIRM_BUTTON_TEXT");
}

void TKMysteryBoxUnlockPopUP::closeButtonPressed(engine::Ref*) {
  // Keeps the popup alive through its own removal, as the popup manager may drop the last
  // reference to it.
  engine::RefPtr<TKMysteryBoxUnlockPopUP> self = engine::RefPtr<TKMysteryBoxUnlockPopUP>::retain(this);
  SoundManager::sharedSoundManager()->playCancelEffect();
  popUpManager()->removeCurrentPopUp();
}

void TKMysteryBoxUnlockPopUP::confirmButtonPressed(engine::Ref*) {
  engine::RefPtr<TKMysteryBoxUnlockPopUP> self = engine::RefPtr<TKMysteryBoxUnlockPopUP>::retain(this);
  // Cleared before anything can remove the popup; otherwise removePopUp would report a box as
  // dismissed that is being paid for or left standing after a shortage.
  m_dismissOnClose = false;
  const std::string key = m_model->getItemKey();
  // Worked out again instead of being read from the label, so it reflects whether the offer is
  // live at the moment of confirming.
  const int32_t price = unlockPrice(key);
  // adopt takes over the reference that new created, so the checker is released when the method
  // returns.
  KWRef<TKResourceChecker> checker = KWRef<TKResourceChecker>::adopt(new TKResourceChecker(nullptr));
  if (!checker->canPurchaseItemWithPrice(price, kGPremiumItemTypeGems, true, false)) {
    handleShortage();
    // The not-enough-currency popup stays on top; without it this popup is the top one.
    if (checker->getDidShowPopUp()) {
      popUpManager()->removeNextPopUp();
    } else {
      popUpManager()->removeCurrentPopUp();
    }
    return;
  }
  SoundManager::sharedSoundManager()->playSpeedUpEffect();
  // Joins the reason, the item key and the count with colons; a box with 3 of key "a" gives
  // "MYSTRYBOXUNLOCK:a:3".
  const std::string reason = std::string(kPurchaseReason) + ":" + key + ":" + std::to_string(m_model->getItemCount());
  checker->performPurchaseActionWithPrice(price, kGPremiumItemTypeGems, reason, false);
  // Building the animation already gives the reward, so it has to stay after the payment.
  TKMysteryBoxUnlockAnimation* animation = TKMysteryBoxUnlockAnimation::getInstance(m_model.get());
  TKMainController* controller = TKMainController::getMainController();
  if (animation && controller && controller->getMainScene())
    controller->getMainScene()->addChild(animation, kZOrderSceneAnimation);
  popUpManager()->removeCurrentPopUp();
}

// The outcome depends on the farm shown: a box on a neighbour's farm is given up with a message,
// while elsewhere it stays and can be tapped again. Nothing happens when no object stands on the
// model's cell.
void TKMysteryBoxUnlockPopUP::handleShortage() {
  TKMainController* controller = TKMainController::getMainController();
  TKGridController* grid = controller ? controller->getGridController() : nullptr;
  TKUIObject* object = grid ? grid->getUIObjectAtModelPoint(m_model->getLocation()) : nullptr;
  if (!object) return;
  if (TKGameState::sharedGameState()->getGameMode() == kGameModeVisitingNeighbour) {
    // The bubble is placed while the box object is still there to give its position, before the
    // dismissal below is reported.
    controller->addBubbleLabel(TKUtil::localisedText("NOT_ENOUGH_GEMS"), object->getPosition(), 0, kBubbleRise, false,
                               engine::Color3B(255, 255, 255), false);
    if (TKMysteryBoxManager* manager = boxManager())
      manager->handleInteractionWithMysteryBox(m_model.get(), kMysteryBoxActionDismissed);
    return;
  }
  // The cell may hold another kind of object, so the cast is checked before touch is switched on
  // again.
  if (auto* box = dynamic_cast<TKUIMysteryBox*>(object)) box->activateTouch();
}

void TKMysteryBoxUnlockPopUP::removePopUp() {
  engine::RefPtr<TKMysteryBoxUnlockPopUP> self = engine::RefPtr<TKMysteryBoxUnlockPopUP>::retain(this);
  if (m_dismissOnClose && m_model) {
    // Cleared before the manager is called, so a second removal cannot dismiss the same box twice.
    m_dismissOnClose = false;
    if (TKMysteryBoxManager* manager = boxManager())
      manager->handleInteractionWithMysteryBox(m_model.get(), kMysteryBoxActionDismissed);
  }
  removeFromParentAndCleanup(true);
}

engine::SEL_MenuHandler TKMysteryBoxUnlockPopUP::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                const char* selectorName) {
  // Only selectors aimed at this popup are resolved here; for other targets the answer is null.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKMysteryBoxUnlockPopUP::closeButtonPressed)},
      {"confirmButtonPressed:", ENGINE_MENU_SEL(TKMysteryBoxUnlockPopUP::confirmButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
