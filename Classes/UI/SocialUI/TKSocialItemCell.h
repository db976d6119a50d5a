// TKSocialItemCell: one row of the social panel's table: a linked user with name, picture and
// level (a bot, a player) or one of the friends tab's fixed rows (the fan page, the Facebook
// connect), the help line on the needy tab, and the message buttons with the unread count.
// Read from "TKSocialItemCell.ccbi"; taps on the row itself are the panel's.
#pragma once

#include <string>

#include "Classes/Social/TKProfileImageDelegate.h"
#include "Classes/Social/TKSocialModelTwo.h"
#include "Classes/UI/PopUpFramework/TKLayoutCell.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class TKSocialItemCell : public TKLayoutCell, public TKProfileImageDelegate {
 public:
  static constexpr int kMenuPriority = -136;
  static constexpr float kNameMinFontSize = 10;
  static constexpr float kNameMaxFontSize = 17;
  static constexpr float kPressedScale = 0.9f;
  static constexpr float kPressDuration = 0.12f;
  static constexpr float kReleaseDuration = 0.1f;
  // The friend index the message reader gets from a row.
  static constexpr int kReadPopUpFriendIndex = 2;
  static constexpr const char* kFanPagePicture = "fan_page_btn.png";

  // A new row read from its document (autoreleased), or none.
  static TKSocialItemCell* getInstance();
  static TKSocialItemCell* create();
  ~TKSocialItemCell() override;

  // Shows the linked user (held); needy on the needy tab.
  void updateCell(TKSocialModelTwo* row, bool needy);
  // Shows the user's picture, registering for it while it is not loaded.
  void setUserFacebookImage(const std::string& facebookId, const std::string& userId);
  void updateImageTextureForId(const std::string& facebookId, const std::string& userId,
                               engine::Texture2D* texture) override;
  // Withdraws the row's picture registration; the tag keeps its value.
  void resetProfilePictureDelegate();
  void showSocialMessageFeature();
  void hideSocialMessageFeature();
  void scaleDownCell();
  void scaleToNormalCell();

  void readMessagePressed(engine::Ref* sender);
  void writeMessagePressed(engine::Ref* sender);
  void itemPressed(engine::Ref* sender);

  // The picture file of a bot, "bot<id>.png"; the default picture for an id that is not
  // letters and digits only.
  static std::string botPictureFor(const std::string& userId);

  TKSocialModelTwo* getRow() const { return row.get(); }
  int getPictureTag() const { return pictureTag; }

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::LabelTTF, userLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, helplbl_);
  KW_LAYOUT_MEMBER(engine::Sprite, userSprite_);
  KW_LAYOUT_MEMBER(engine::Sprite, cellBGSp_);
  KW_LAYOUT_MEMBER(engine::Sprite, LevelXpImg);
  KW_LAYOUT_MEMBER(engine::Sprite, fbIcon_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, levelLabel);
  KW_LAYOUT_MEMBER(engine::Sprite, notificationSp_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, notificationLabel_);
  KW_LAYOUT_MEMBER(engine::Sprite, socialCountBubbleIcon);
  KW_LAYOUT_MEMBER(engine::Menu, mainMenu_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, unreadCountLbl_);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, readMessageMenuItem_);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, writeMessageMenuItem_);

 private:
  void showPicture(const std::string& file);
  void showLevel();
  engine::Texture2D* picture() const;

  int pictureTag = -1;
  // Held, so a row in the reuse queue or a late picture never reads a dropped list's element.
  KWRef<TKSocialModelTwo> row;
};
