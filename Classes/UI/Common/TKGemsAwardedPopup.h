// TKGemsAwardedPopup: the reward of a video watched to the end ("TKGemsAwardedPopup.ccbi"): the
// reward's icon and title, the amount and an OK button.
#pragma once

#include <cstdint>

#include "TKVideoOfferItem.h"
#include "TKVideoOfferPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"

class TKGemsAwardedPopup : public TKVideoOfferPopUp {
 public:
  // The popup read from its document and filled, not yet shown (autoreleased); none when the
  // document gives none. A type that is no reward shows no icon and no title.
  static TKGemsAwardedPopup* getInstance(int32_t amount, kItemType type);
  static TKGemsAwardedPopup* create();

  void okPressed(engine::Ref* sender);
  void crossPressed(engine::Ref* sender);

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  int32_t getAmount() const { return m_amount; }

  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, okTitleLbl, "okTitleLbl_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, gemsCountLbl, "gemsCountLbl_");
  KW_LAYOUT_MEMBER_NAMED(engine::Sprite, gemsIcon, "gemsIcon_");
  KW_LAYOUT_MEMBER_NAMED(engine::Sprite, wheatIcon, "wheatIcon_");
  KW_LAYOUT_MEMBER_NAMED(engine::Sprite, cornIcon, "cornIcon_");
  KW_LAYOUT_MEMBER_NAMED(engine::Sprite, eggsIcon, "eggsIcon_");
  KW_LAYOUT_MEMBER_NAMED(engine::Sprite, chickenFeedIcon, "chickenFeedIcon_");

 private:
  int32_t m_amount = -1;
};
