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

constexpr const char* kLayoutFile = "TKUnfriendConfirm.ccbi";

void removeTopPopUp() {
  TKGameState* state = TKGameState::existingGameState();
  if (TKPopUpManager* popUps = state ? state->getPopUpManager() : nullptr) popUps->removeCurrentPopUp();
}

}  // namespace

TKUnfriendConfirm::TKUnfriendConfirm() : TKConfirmPopUp(kTouchPriority) {}

TKUnfriendConfirm* TKUnfriendConfirm::getInstance(TKReadSocialMessagePopUp* reader, const std::string& name) {
  auto* confirm = readModal(kLayoutFile, &TKUnfriendConfirm::buttonsMenu, &TKUnfriendConfirm::backgroundSprite_);
  if (!confirm) return nullptr;
  confirm->fill(reader, name);
  return confirm;
}

void TKUnfriendConfirm::fill(TKReadSocialMessagePopUp* caller, const std::string& name) {
  reader = caller;
  TKNodeText::setLocalisedText(titleLabel.get(), "WARNING_LABEL");
  TKNodeText::setText(descLabel.get(),
                      KWLocaleManager::formatText(TKUtil::localisedText("SOCIAL_MSG_UNFRIEND_BODY_TEXT"), {name}));
  if (descLabel) descLabel->setFontSize(kBodyFontSize);
  TKNodeText::setLocalisedText(cancelButtonLabel.get(), "CANCEL_BUTTON_LABEL");
  TKNodeText::setLocalisedText(confirmButtonLabel.get(), "SOCIAL_MSG_UNFRIEND_BUTTON_TEXT");
  SoundManager::sharedSoundManager()->playButtonTapMusic();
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
  removeTopPopUp();
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  if (caller) caller->requestServerForUnFriendUser();
}

void TKUnfriendConfirm::removePopUp() {
  engine::RefPtr<TKUnfriendConfirm> self = engine::RefPtr<TKUnfriendConfirm>::retain(this);
  if (TKReadSocialMessagePopUp* caller = reader.get()) caller->unfriendConfirmationClosed();
  removeFromParentAndCleanup(true);
}

// ---- touches and the layout document ----

engine::SEL_MenuHandler TKUnfriendConfirm::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                          const char* selectorName) {
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKUnfriendConfirm::closeButtonPressed)},
      {"confirmButtonPressed:", ENGINE_MENU_SEL(TKUnfriendConfirm::confirmButtonPressed)},
      {"cancelButtonPressed:", ENGINE_MENU_SEL(TKUnfriendConfirm::cancelButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}

bool TKUnfriendConfirm::onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) {
  if (target != this) return false;
  return KW_BIND_LAYOUT_MEMBER(name, "buttonsMenu", node, buttonsMenu) ||
         KW_BIND_LAYOUT_MEMBER(name, "descLabel", node, descLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "titleLabel", node, titleLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "backgroundSprite_", node, backgroundSprite_) ||
         KW_BIND_LAYOUT_MEMBER(name, "cancelButtonLabel", node, cancelButtonLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "confirmButtonLabel", node, confirmButtonLabel);
}
