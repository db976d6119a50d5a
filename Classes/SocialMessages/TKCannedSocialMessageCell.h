// TKCannedSocialMessageCell: one row of the canned message composer's table: two goods side by
// side, each a button with its thumbnail and its count; pressing one picks that good for the
// message. Read from "CannedSocialMessageCell.ccbi".
#pragma once

#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/TableViewCell.h"

class TKStorageItemModel;
class TKWriteCannedSocialMessagePopUp;

class TKCannedSocialMessageCell : public engine::TableViewCell,
                                  public engine::SelectorResolver,
                                  public KWLayoutMembers {
 public:
  static constexpr int kTouchPriority = -133;
  static constexpr float kPulseScale = 0.5f;
  static constexpr float kPulseSeconds = 0.09f;

  // A new cell read from its document (autoreleased), or none.
  static TKCannedSocialMessageCell* getInstance();
  static TKCannedSocialMessageCell* create();
  ~TKCannedSocialMessageCell() override;
  bool init() override;

  // The composer that owns the table (watched, not held).
  void setParentRef(TKWriteCannedSocialMessagePopUp* parent);
  // Shows one row; a null right good hides the right button and count.
  void updateCell(TKStorageItemModel* left, TKStorageItemModel* right);
  void leftItemPressed(engine::Ref* sender);
  void rightItemPressed(engine::Ref* sender);

  TKStorageItemModel* getLeftItem() const { return leftItem.get(); }
  TKStorageItemModel* getRightItem() const { return rightItem.get(); }

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Menu, mainMenu_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, leftItemCountLbl_);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, leftMenuItem_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, rightItemCountLbl_);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, rightMenuItem_);

 private:
  void pick(engine::MenuItemImage* button, TKStorageItemModel* good);

  KWRef<TKStorageItemModel> leftItem;
  KWRef<TKStorageItemModel> rightItem;
  engine::WeakPtr<TKWriteCannedSocialMessagePopUp> parent;
};
