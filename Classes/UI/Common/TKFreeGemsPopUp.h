// TKFreeGemsPopUp: the rewarded video offer ("TKFreeGemsPopUp.ccbi"): what a video pays (the
// farm ticket's gems, with its colour, or the newspaper's good), a watch button that plays the
// video and a close button that takes the offer away, both answered by the offer's delegate.
#pragma once

#include <cstdint>
#include <string>

#include "TKVideoOfferItem.h"
#include "TKVideoOfferPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"

class TKFreeItemsWrapperDelegate;

class TKFreeGemsPopUp : public TKVideoOfferPopUp {
 public:
  // The popup read from its document and filled, not yet shown (autoreleased); none when the
  // document gives none. The title and text come already localised; the text's one placeholder
  // takes the count.
  static TKFreeGemsPopUp* getInstance(TKFreeItemsWrapperDelegate* delegate, kItemType type, int32_t count,
                                      const std::string& title, const std::string& text);
  static TKFreeGemsPopUp* create();

  // Close, then the delegate's showVideoAds / remove.
  void watchPressed(engine::Ref* sender);
  void crossPressed(engine::Ref* sender);

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  int32_t getCount() const { return m_count; }
  TKFreeItemsWrapperDelegate* getDelegate() const { return m_delegate.get(); }

  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, watchTitleLbl, "watchTitleLbl_");
  KW_LAYOUT_MEMBER_NAMED(engine::Sprite, yellowTicket, "yellowTicket_");
  KW_LAYOUT_MEMBER_NAMED(engine::Sprite, redTicket, "redTicket_");
  KW_LAYOUT_MEMBER_NAMED(engine::Sprite, wheat, "wheat_");
  KW_LAYOUT_MEMBER_NAMED(engine::Sprite, corn, "corn_");
  KW_LAYOUT_MEMBER_NAMED(engine::Sprite, eggs, "eggs_");
  KW_LAYOUT_MEMBER_NAMED(engine::Sprite, chickenFeed, "chickenFeed_");

 private:
  void showIcon(kItemType type);

  int32_t m_count = -1;
  std::string m_title;
  std::string m_text;
  engine::WeakPtr<TKFreeItemsWrapperDelegate> m_delegate;
};
