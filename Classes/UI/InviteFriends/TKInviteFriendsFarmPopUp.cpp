// TKInviteFriendsFarmPopUp: the field's place, the texts and the layout.
#include "TKInviteFriendsFarmPopUp.h"

#include "Classes/Common/TKUtil.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "TKInviteRequest.h"
#include "platform/engine/EditBox.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace {

// Builds the popup for a friend's code from its layout and supplies the parts its base leaves
// open. getInstance reads the layout, adds the code field, sets the texts and then prepares the
// layout; the field comes before the texts because its placeholder is one of them. Sending the
// code and showing the result are inherited.
constexpr const char* kLayoutFile = "TKInviteFriendsFarmPopUp.ccbi";
constexpr float kFontSize = 26;
constexpr float kPlaceholderFontSize = 20;
const engine::Size kFieldSize(330, 65);
// Relative to backgroundSprite_, which getInstance passes as the field's parent.
const engine::Point kFieldPosition(385, 220);

}  // namespace

TKInviteFriendsFarmPopUp::TKInviteFriendsFarmPopUp() : TKInviteCodeRequestPopUp(kRequestTag) {}

TKInviteFriendsFarmPopUp* TKInviteFriendsFarmPopUp::create() {
  // Gives the bare node that the layout loader's createNode needs; the field and texts are added
  // in getInstance.
  return engine::createAutoreleased<TKInviteFriendsFarmPopUp>();
}

TKInviteFriendsFarmPopUp* TKInviteFriendsFarmPopUp::getInstance() {
  TKInviteFriendsFarmPopUp* popUp = KWReadLayoutView<TKInviteFriendsFarmPopUp>(kLayoutFile);
  if (!popUp) return nullptr;
  popUp->addCodeField(kFieldSize, kFieldPosition, kFontSize, kPlaceholderFontSize, popUp->backgroundSprite_.get());
  popUp->setLabelTexts();
  popUp->prepareLayout();
  return popUp;
}

void TKInviteFriendsFarmPopUp::setLabelTexts() {
  TKNodeText::setLocalisedText(titleLabel_.get(), "INVITE_FRIENDS_TITLE_TEXT");
  TKNodeText::setLocalisedText(acceptButtonLabel_.get(), "INVITE_FRIENDS_ACCEPT_BUTTON_TEXT");
  TKNodeText::setLocalisedText(inviteCodeBodyTextLabel_.get(), "INVITE_FRIENDS_ACCEPT_INVITE_TEXT");
  // The name is looked up for the loader's current language and becomes the single argument of the
  // message below.
  const std::string gameName = VGGameConfig::sharedInstance()->getLocalizedGameName(
      VGGameLoader::sharedInstance()->getCurrentLanguageCode());
  TKNodeText::setText(inviteCodeDewfieldLabel_.get(),
                      KWLocaleManager::formatText(TKUtil::localisedText("INVITE_FRIENDS_CODE_DEWFIELD_MESSAGE_TEXT"),
                                                  {gameName}));
  if (codeField_) codeField_->setPlaceHolder(TKUtil::localisedText("INVITE_FRIENDS_ENTER_CODE_TEXT").c_str());
}

void TKInviteFriendsFarmPopUp::onInviteAdded() {
  // vgRequestSucess calls this before finishRequest, so the accepted code has left the field by
  // the time the result alert is scheduled.
  setAcceptEnabled(false);
  if (codeField_) codeField_->setText("");
}

void TKInviteFriendsFarmPopUp::editBoxReturn(engine::EditBox* editBox) {
  // A missing box counts as empty text, which is not six bytes long and so leaves accept disabled.
  enableAcceptForCode(editBox ? editBox->getText() : "");
}

engine::SEL_MenuHandler TKInviteFriendsFarmPopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                 const char* selectorName) {
  if (target != this) return nullptr;
  // The strings are the selector names looked up for the layout, trailing colon included, so they
  // must stay in step with the document even if a method is renamed.
  static const KWMenuSelector kSelectors[] = {
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKInviteFriendsFarmPopUp::closeButtonPressed)},
      {"acceptButtonPressed:", ENGINE_MENU_SEL(TKInviteFriendsFarmPopUp::acceptButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
