// TKUnfriendConfirm: opening with the friend's name, the three buttons and removal.
#include "TKUnfriendConfirm.h"

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/SocialMessages/TKReadSocialMessagePopUp.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Sprite.h"

namespace {

// Builds the unfriend confirmation from its layout and runs its three buttons. Each button takes
// the current popup off the popup manager; confirm then also asks the reader to send the unfriend
// request. The reader is held weakly, so it may go away first and is tested before each use.
// removePopUp is the way off the parent, and it tells the reader that the confirmation has closed.
constexpr const char* kLayoutFile = "TKUnfriendConfirm.ccbi";

// Removes whichever popup is current, not a given one, so the buttons rely on this confirmation
// being on top. Without a game state or popup manager nothing happens.
void removeTopPopUp() {
  TKGameState* state = TKGameState::existingGameState();
  if (TKPopUpManager* popUps = state ? state->getPopUpManager() : nullptr) popUps->removeCurrentPopUp();
}

}  // namespace

TKUnfriendConfirm* TKUnfriendConfirm::getInstance(TKReadSocialMessagePopUp* reader, const std::string& name) {
  const std::string description =
      KWLocaleManager::formatText(TKUtil::localisedText("SOCIAL_MSG_UNFRIEND_BODY_TEXT"), {name});
  auto* confirm = readWarning(kLayoutFile, description, "SOCIAL_MSG_UNFRIEND_BUTTON_TEXT");
  // A failed read leaves before the sound, so the tap is heard only when there is a popup to show.
  if (!confirm) return nullptr;
  confirm->reader = reader;
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  return confirm;
}

// ---- buttons ----

void TKUnfriendConfirm::closeButtonPressed(engine::Ref*) {
  SoundManager::sharedSoundManager()->playCancelEffect();
  removeTopPopUp();
}

void TKUnfriendConfirm::cancelButtonPressed(engine::Ref*) {
  removeTopPopUp();
  SoundManager::sharedSoundManager()->playButtonTapMusic();
}

void TKUnfriendConfirm::confirmButtonPressed(engine::Ref*) {
  // Removal may free this popup; the reader is taken first.
  engine::RefPtr<TKReadSocialMessagePopUp> caller = engine::RefPtr<TKReadSocialMessagePopUp>::retain(reader.get());
  // The confirmation goes first, so the request starts with it already off the popup manager.
  removeTopPopUp();
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  // When the reader has gone in the meantime, the confirmation just closes and no request is sent.
  if (caller) caller->requestServerForUnFriendUser();
}

void TKUnfriendConfirm::removePopUp() {
  // Leaving the parent may drop the last reference to this popup; this one keeps it alive until
  // the method returns.
  engine::RefPtr<TKUnfriendConfirm> self = engine::RefPtr<TKUnfriendConfirm>::retain(this);
  if (TKReadSocialMessagePopUp* caller = reader.get()) caller->unfriendConfirmationClosed();
  removeFromParentAndCleanup(true);
}

// ---- touches and the layout document ----

engine::SEL_MenuHandler TKUnfriendConfirm::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                          const char* selectorName) {
  // Handlers are offered only for items aimed at this node, since the selectors are members of
  // this class.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKUnfriendConfirm::closeButtonPressed)},
      {"confirmButtonPressed:", ENGINE_MENU_SEL(TKUnfriendConfirm::confirmButtonPressed)},
      {"cancelButtonPressed:", ENGINE_MENU_SEL(TKUnfriendConfirm::cancelButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}

