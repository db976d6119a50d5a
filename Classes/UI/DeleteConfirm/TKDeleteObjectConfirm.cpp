// TKDeleteObjectConfirm: reading the popup and its three buttons.
#include "TKDeleteObjectConfirm.h"

#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/Farm/TKUIObject.h"
#include "Classes/Common/TKUtil.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"

namespace {

// Asks before the selected farm object is deleted and carries out the answer. getInstance builds
// the warning through readWarning and puts the object's texture into it. The popup does not store
// the object: confirming looks up the main controller's selection at that moment, so the selection
// must last until the press. Cancel and close leave the object in place and only clear the
// selection.
constexpr const char* kLayoutFile = "TKDeleteObjectConfirm.ccbi";

void clearSelection() {
  if (TKMainController* controller = TKMainController::getMainController()) controller->setSelectedObject(nullptr);
}

}  // namespace

bool TKDeleteObjectConfirm::init() { return true; }

TKDeleteObjectConfirm* TKDeleteObjectConfirm::getInstance(engine::Texture2D* texture) {
  TKDeleteObjectConfirm* popUp =
      readWarning(kLayoutFile, TKUtil::localisedText("DELETE_MESSAGE"), "DELETE_BUTTON_LABEL");
  if (!popUp) return nullptr;
  if (popUp->deleteItemImg && texture) {
    popUp->deleteItemImg->setTexture(texture);
    engine::Size size = texture->getContentSize();
    // The sprite's rectangle is set to the whole of the new texture, so a size laid out for
    // another picture does not crop it: a 120 by 80 texture gives (0, 0, 120, 80).
    popUp->deleteItemImg->setTextureRect(engine::Rect(0, 0, size.width, size.height));
  }
  return popUp;
}

void TKDeleteObjectConfirm::confirmButtonPressed(engine::Ref*) {
  // Removing the popup from the manager may drop its last reference, so it holds itself until the
  // handler ends.
  engine::RefPtr<TKDeleteObjectConfirm> self = engine::RefPtr<TKDeleteObjectConfirm>::retain(this);
  TKMainController* controller = TKMainController::getMainController();
  // With no controller or nothing selected the deletion is skipped, but the popup still closes
  // with its sound.
  if (TKUIObject* selected = controller ? controller->getSelectedObject() : nullptr) {
    // The object may lose its last other reference while it leaves the grid, and getIsDeleted is
    // read after that. If it then reports false, the selection is left as it is.
    engine::RefPtr<TKUIObject> held = engine::RefPtr<TKUIObject>::retain(selected);
    selected->removeSelfFromGrid(kRemoveOperationFromFarm);
    // An object that removes itself its own way may leave the selection on it: it goes now.
    if (selected->getIsDeleted() && controller->getSelectedObject() == selected) controller->setSelectedObject(nullptr);
  }
  popUpManager()->removeCurrentPopUp();
  SoundManager::sharedSoundManager()->playButtonTapMusic();
}

void TKDeleteObjectConfirm::cancelButtonPressed(engine::Ref*) {
  engine::RefPtr<TKDeleteObjectConfirm> self = engine::RefPtr<TKDeleteObjectConfirm>::retain(this);
  popUpManager()->removeCurrentPopUp();
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  // Cleared without deleting, so the object stays on the farm but is no longer selected.
  clearSelection();
}

void TKDeleteObjectConfirm::closeButtonPressed(engine::Ref*) {
  engine::RefPtr<TKDeleteObjectConfirm> self = engine::RefPtr<TKDeleteObjectConfirm>::retain(this);
  SoundManager::sharedSoundManager()->playCancelEffect();
  popUpManager()->removeCurrentPopUp();
  clearSelection();
}

engine::SEL_MenuHandler TKDeleteObjectConfirm::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                              const char* selectorName) {
  // Only selectors addressed to this popup are looked up; for another target the answer is null.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKDeleteObjectConfirm::closeButtonPressed)},
      {"confirmButtonPressed:", ENGINE_MENU_SEL(TKDeleteObjectConfirm::confirmButtonPressed)},
      {"cancelButtonPressed:", ENGINE_MENU_SEL(TKDeleteObjectConfirm::cancelButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
