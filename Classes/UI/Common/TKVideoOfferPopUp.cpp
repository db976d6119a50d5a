// TKVideoOfferPopUp: touch rules, shared members and closing of the rewarded video popups.
#include "TKVideoOfferPopUp.h"

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Sprite.h"

// Sets up touches and closing for the rewarded video popups. A derived popup calls prepare once
// its layout is read, and its buttons end in closeWithTap or closeWithCancel.
TKVideoOfferPopUp::TKVideoOfferPopUp() : TKLayoutPopUp(kTouchPriority) {}

void TKVideoOfferPopUp::removePopUp() { removeFromParentAndCleanup(true); }

void TKVideoOfferPopUp::prepare() {
  if (bgSprite) TKUtil::exactFitResolution(bgSprite.get());
  setTouchEnabled(true);
  // Lower numbers are served first, so the menu at -133 sees a touch before the popup at -132
  // claims it.
  if (mainMenu) mainMenu->setHandlerPriority(kMenuTouchPriority);
}

namespace {

void closeCurrent() {
  // Without a game state or a popup manager nothing is closed, though the sound has already
  // played.
  TKGameState* state = TKGameState::existingGameState();
  if (TKPopUpManager* popUps = state ? state->getPopUpManager() : nullptr) popUps->removeCurrentPopUp();
}

}  // namespace

void TKVideoOfferPopUp::closeWithTap() {
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  closeCurrent();
}

void TKVideoOfferPopUp::closeWithCancel() {
  SoundManager::sharedSoundManager()->playCancelEffect();
  closeCurrent();
}
