// TKSocialItemCell: filling a row by its kind, its picture and registration, the message buttons
// and the press feedback.
#include "TKSocialItemCell.h"

#include <cctype>

#include "Classes/Common/TKAssetNames.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Social/TKProfileImageDelegateInfo.h"
#include "Classes/Social/TKProfileImageManager.h"
#include "Classes/Social/TKSocialManagerTwo.h"
#include "Classes/SocialMessages/TKReadSocialMessagePopUp.h"
#include "Classes/SocialMessages/TKSocialMessageManager.h"
#include "Classes/SocialMessages/TKWriteCannedSocialMessagePopUp.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"

namespace {

// Fills one table row from the user linked to it and answers its message buttons. updateCell first
// puts away what an earlier user may have left showing, then turns on the parts that the new
// user's kind calls for. A player's picture may come late: setUserFacebookImage registers the row
// with the picture manager and shows what is there, and updateImageTextureForId checks that an
// answer still belongs to the linked user. The message buttons close the social panel before their
// popup opens, so the row keeps itself alive across that step.
constexpr const char* kLayoutFile = "TKSocialItemCell.ccbi";

// The shown popup manager when it takes a popup now, else none.
TKPopUpManager* popUpsFreeNow() {
  TKPopUpManager* popUps = TKGameState::sharedGameState()->getPopUpManager();
  return popUps && popUps->canAdd() ? popUps : nullptr;
}

// Asks for a HUD that already exists, so none is created just to close a panel; without one this
// does nothing.
void closePanel() {
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->closeSocialUiIfOpen();
}

}  // namespace

// Reads the row from its layout and sets the two texts that don't depend on the user, so
// updateCell has only to show or hide the help line. Null when the layout gives no cell.
TKSocialItemCell* TKSocialItemCell::getInstance() {
  TKSocialItemCell* cell = KWReadLayoutView<TKSocialItemCell>(kLayoutFile);
  if (!cell) return nullptr;
  TKNodeText::setLocalisedText(cell->helplbl_.get(), "SOCIAL_SCENE_NEEDY_HELP_TEXT");
  TKNodeText::setLocalisedText(cell->notificationLabel_.get(), "NEW_TEXT");
  if (cell->mainMenu_) {
    cell->mainMenu_->setHandlerPriority(kMenuPriority);
    cell->mainMenu_->setTouchEnabled(true);
  }
  return cell;
}

TKSocialItemCell* TKSocialItemCell::create() { return engine::createAutoreleased<TKSocialItemCell>(); }

TKSocialItemCell::~TKSocialItemCell() = default;

std::string TKSocialItemCell::botPictureFor(const std::string& userId) {
  // The id comes from the server and goes into a file name.
  if (userId.empty()) return TKAsset::kDefaultProfilePicture;
  for (unsigned char c : userId) {
    if (!std::isalnum(c)) return TKAsset::kDefaultProfilePicture;
  }
  return "bot" + userId + ".png";
}

// ---- filling ----

void TKSocialItemCell::updateCell(TKSocialModelTwo* model, bool needy) {
  // Cells are reused, so buttons, bubble and level are hidden before the new user is looked at,
  // and the branches below show again what they need. A null model unlinks the row and stops after
  // the help line.
  hideSocialMessageFeature();
  // Linked before the branches run, because showLevel, showSocialMessageFeature and the picture
  // check read row, not the argument.
  row = KWRef<TKSocialModelTwo>::retain(model);
  TKNodeText::setShown(helplbl_.get(), needy);
  if (!model) return;
  TKNodeText::setText(userLabel_.get(), model->getUserName());
  TKUtil::adjustLabelFontSize(userLabel_.get(), kNameMinFontSize, kNameMaxFontSize);
  TKNodeText::setShown(fbIcon_.get(), false);
  // The order of the tests decides: a bot is treated as one whatever the later tests would say,
  // and a model that passes none of them is a player.
  if (model->getIsBot()) {
    showPicture(botPictureFor(model->getUserId()));
    showLevel();
  } else if (model->isFanPage()) {
    TKNodeText::setLocalisedText(userLabel_.get(), "FAN_PAGE");
    showPicture(kFanPagePicture);
  } else if (model->isFBIcon()) {
    TKNodeText::setShown(fbIcon_.get(), true);
    TKNodeText::setLocalisedText(userLabel_.get(), "CONNECT");
  } else {
    // On the helpers tab the message menu stays hidden, as hideSocialMessageFeature left it;
    // picture and level don't depend on the tab.
    if (TKSocialManagerTwo::getSharedInstance()->getSelectedTab() != kGSocialTabLatestHelpers) {
      showSocialMessageFeature();
    }
    setUserFacebookImage(model->getFacebookId(), model->getUserId());
    showLevel();
  }
}

void TKSocialItemCell::showPicture(const std::string& file) {
  if (!TKUtil::setSpriteTexture(userSprite_.get(), file)) {
    KWLog::log("\n LOG: TKSocialItemCell:: no picture %s", file.c_str());
  }
}

void TKSocialItemCell::showLevel() {
  // Undoes part of hideSocialMessageFeature, so it has to run after it. With no linked user the
  // level reads 0.
  TKNodeText::setShown(levelLabel.get(), true);
  TKNodeText::setShown(LevelXpImg.get(), true);
  TKNodeText::setText(levelLabel.get(), KWUtil::intToString(row ? row->getUserLevel() : 0));
}

// ---- picture ----

void TKSocialItemCell::setUserFacebookImage(const std::string& facebookId, const std::string& userId) {
  // With no id there is nothing to ask the manager for; the null texture makes
  // updateImageTextureForId put up the default picture at once.
  if (facebookId.empty()) {
    updateImageTextureForId(facebookId, userId, nullptr);
    return;
  }
  // Withdrawn before pictureTag is overwritten below; afterwards the old tag would be lost and its
  // registration could not be reset.
  resetProfilePictureDelegate();
  TKProfileImageManager* pictures = TKProfileImageManager::sharedInstance();
  KWRef<TKProfileImageDelegateInfo> registration =
      KWRef<TKProfileImageDelegateInfo>::adopt(new TKProfileImageDelegateInfo(userId, this));
  pictureTag = pictures->setDelegateAndGetTag(registration.get());
  // Needs the new tag, so registering comes first. A null texture is no error: the default picture
  // goes up, and the manager can still deliver the real one through updateImageTextureForId.
  engine::Texture2D* texture = pictures->getTextureForId(facebookId, pictureTag);
  updateImageTextureForId(facebookId, userId, texture);
}

void TKSocialItemCell::updateImageTextureForId(const std::string& facebookId, const std::string&,
                                               engine::Texture2D* texture) {
  if (!userSprite_) return;
  if (!texture || !row || facebookId != row->getFacebookId()) {
    texture = TKUtil::textureFromFile(TKAsset::kDefaultProfilePicture);
    KWLog::log("\n LOG: defaultImageName : %s", TKAsset::kDefaultProfilePicture);
  }
  if (!texture) return;
  userSprite_->setTexture(texture);
  const engine::Size size = texture->getContentSize();
  userSprite_->setTextureRect(engine::Rect(0, 0, size.width, size.height));
}

void TKSocialItemCell::resetProfilePictureDelegate() {
  // -1 is the starting value: this row has not registered yet.
  if (pictureTag == -1) return;
  if (TKProfileImageManager* pictures = TKProfileImageManager::existingInstance()) {
    pictures->resetDelegateForTag(pictureTag);
  }
}

engine::Texture2D* TKSocialItemCell::picture() const { return userSprite_ ? userSprite_->getTexture() : nullptr; }

// ---- message buttons ----

void TKSocialItemCell::hideSocialMessageFeature() {
  // Takes the level away along with the message parts, so a caller that wants the level must call
  // showLevel afterwards.
  TKNodeText::setShown(mainMenu_.get(), false);
  TKNodeText::setShown(socialCountBubbleIcon.get(), false);
  TKNodeText::setShown(levelLabel.get(), false);
  TKNodeText::setShown(LevelXpImg.get(), false);
}

void TKSocialItemCell::showSocialMessageFeature() {
  if (!row) return;
  TKSocialMessageManager* messages = TKSocialMessageManager::sharedInstance();
  const std::string userId = row->getUserId();
  // The write and read items exclude each other, and the bubble counts unread messages alone. No
  // messages: write item, no bubble. Three messages, one unread: read item and a bubble with 1.
  // Three messages, all read: read item, no bubble.
  const bool hasMessages = messages->getTotalMessagesAgainstUserId(userId) > 0;
  TKNodeText::setShown(writeMessageMenuItem_.get(), !hasMessages);
  TKNodeText::setShown(readMessageMenuItem_.get(), hasMessages);
  if (hasMessages) {
    const int unread = messages->getUnReadMessageCount(userId);
    TKNodeText::setShown(socialCountBubbleIcon.get(), unread >= 1);
    if (unread >= 1) TKNodeText::setText(unreadCountLbl_.get(), KWUtil::intToString(unread));
  } else {
    TKNodeText::setShown(socialCountBubbleIcon.get(), false);
  }
  TKNodeText::setShown(mainMenu_.get(), true);
}

void TKSocialItemCell::readMessagePressed(engine::Ref*) {
  // Read before the panel closes, so the reader gets the tab on which the row was pressed.
  const kGSocialTabType tab = TKSocialManagerTwo::getSharedInstance()->getSelectedTab();
  TKPopUpManager* popUps = popUpsFreeNow();
  if (!popUps || !row) return;
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  // This method owns the list's reference until release passes it on at the end. A null list ends
  // the press here, with the panel still open.
  KWRef<KWArray> messages =
      KWRef<KWArray>::adopt(TKSocialMessageManager::sharedInstance()->getSocialMessageModelsR(row->getUserId()));
  if (!messages) return;
  // The panel goes with this row; the popup is shown after.
  engine::RefPtr<TKSocialItemCell> keep = engine::RefPtr<TKSocialItemCell>::retain(this);
  closePanel();
  // The reader takes the list's reference over.
  popUps->addAndShowPopUp(
      TKReadSocialMessagePopUp::getInstance(messages.release(), row.get(), tab, kReadPopUpFriendIndex, picture()));
}

void TKSocialItemCell::writeMessagePressed(engine::Ref*) {
  TKPopUpManager* popUps = popUpsFreeNow();
  if (!popUps || !row) return;
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  // Closing the panel can drop the last other reference to this row, yet row and picture() are
  // read after it; keep holds the row until the method returns.
  engine::RefPtr<TKSocialItemCell> keep = engine::RefPtr<TKSocialItemCell>::retain(this);
  closePanel();
  popUps->addAndShowPopUp(TKWriteCannedSocialMessagePopUp::getInstance(row.get(), picture(), true));
}

void TKSocialItemCell::itemPressed(engine::Ref*) {}

// ---- press feedback ----

void TKSocialItemCell::scaleDownCell() {
  // Scales the background sprite, not the cell, so the cell's own scale in the table is untouched.
  if (cellBGSp_) cellBGSp_->runAction(engine::ScaleTo::create(kPressDuration, kPressedScale));
}

void TKSocialItemCell::scaleToNormalCell() {
  if (cellBGSp_) cellBGSp_->runAction(engine::ScaleTo::create(kReleaseDuration, 1.0f));
}

// ---- layout ----

engine::SEL_MenuHandler TKSocialItemCell::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                        const char* selectorName) {
  if (target != this) return nullptr;
  // Ties handler names to methods. "itemPressed:" alone carries a colon, so the strings can't be
  // made uniform here without changing the layout too.
  static const KWMenuSelector kSelectors[] = {
      {"itemPressed:", ENGINE_MENU_SEL(TKSocialItemCell::itemPressed)},
      {"readMessagePressed", ENGINE_MENU_SEL(TKSocialItemCell::readMessagePressed)},
      {"writeMessagePressed", ENGINE_MENU_SEL(TKSocialItemCell::writeMessagePressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
