// TKGiftPaperLayer: the gift catalogue ("TKGiftPaperLayer.ccbi"), opened from the farm's gift
// catalogue object: the gifts on offer two a page as cards (number, description, gems, one possible
// content, price beside the voucher balance), paged by swipes and arrows with wrap-around. A tap on
// a card asks the confirmation; a confirmed gift is bought for vouchers, or waits in the gift
// manager while the missing-vouchers popup offers the rest. While open it swallows every touch.
#pragma once

#include <string>

#include "Classes/Common/TKObjectTypes.h"
#include "Classes/UI/PopUpFramework/TKLayer.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Types.h"

class TKVGGiftCatalogItem;

class TKGiftPaperLayer : public TKLayer, public engine::SelectorResolver, public KWLayoutMembers {
 public:
  static constexpr const char* kLayoutFile = "TKGiftPaperLayer.ccbi";
  static constexpr int kTouchPriority = -132;
  // The menus stand above the layer's own catch-all.
  static constexpr int kMenuTouchPriority = -133;
  static constexpr int kGiftsPerPage = 2;
  // A swipe pages past this many points sideways while it went less than kSwipeMaxRise up or
  // down; a touch that went more than kTapMaxSlide sideways is no tap.
  static constexpr int kSwipeMinSlide = 100;
  static constexpr int kSwipeMaxRise = 200;
  static constexpr int kTapMaxSlide = 30;
  static constexpr const char* kPurchaseReason = "GIFTPURCHASE";
  // Every card's title, in every language.
  static constexpr const char* kCardTitle = "Gift";

  // One card's members, left or right.
  struct Card {
    engine::RefPtr<engine::Node> root;
    engine::RefPtr<engine::Sprite> giftIcon;
    engine::RefPtr<engine::Sprite> containIcon;
    engine::RefPtr<engine::LabelTTF> number;
    engine::RefPtr<engine::LabelTTF> description;
    engine::RefPtr<engine::LabelTTF> gems;
    engine::RefPtr<engine::LabelTTF> containsCaption;
    engine::RefPtr<engine::LabelTTF> title;
    engine::RefPtr<engine::LabelTTF> price;
    engine::RefPtr<engine::LabelTTF> balance;
  };

  // Read, fitted and filled with the gifts on offer now, on page 1 (autoreleased); none when the
  // document gives none. Starts the catalogue's tutorial intro the first time.
  static TKGiftPaperLayer* getInstance();
  static TKGiftPaperLayer* create();
  bool init() override { return TKLayer::init(); }

  // Fetches the gifts on offer again and shows them, or the empty state.
  void createView();
  // Fills both cards of the current page.
  void refreshView();
  void forWardAction(engine::Ref* sender);
  void backWardAction(engine::Ref* sender);
  void closeButtonPressed(engine::Ref* sender);
  // Shows the top HUD again and leaves the HUD.
  void removePopUp() override;
  // Buys the gift of that index after its confirmation: the vouchers are taken and the box made,
  // or the gift waits for the missing vouchers.
  void handleGiftPurchase(int index);
  // Set while a confirmation of this layer is open: the cards ignore taps and the menus are off.
  void setShouldSwallowTouch(bool swallow);
  bool getShouldSwallowTouch() const { return m_swallowTaps; }
  int getObjectType() override { return kObjectTypeGiftShop; }
  // The missing-vouchers popup went (bought or not): the menus work again, the cards are refilled.
  void resourceNeededCallback(bool bought, int gemsPaid) override;

  int getPage() const { return m_page; }
  int getPageCount() const;
  bool isPagingEnabled() const { return m_pagingEnabled; }
  int getGiftCount() const { return m_gifts ? m_gifts->count() : 0; }
  // The gift at that index of the offer, or none.
  TKVGGiftCatalogItem* getGiftAt(int index) const;
  const Card& getLeftCard() const { return m_cards[0]; }
  const Card& getRightCard() const { return m_cards[1]; }

  void registerWithTouchDispatcher() override;
  bool ccTouchBegan(engine::Touch*, engine::Event*) override { return true; }
  void ccTouchMoved(engine::Touch*, engine::Event*) override {}
  void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void ccTouchCancelled(engine::Touch*, engine::Event*) override {}

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  engine::SEL_CCControlHandler onResolveCCBCCControlSelector(engine::Ref*, const char*) override { return nullptr; }
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  KW_LAYOUT_MEMBER(engine::Menu, closeMenu_);
  KW_LAYOUT_MEMBER(engine::Menu, buttonMenu_);
  KW_LAYOUT_MEMBER(engine::Sprite, bgSprite_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, noRecordLabel_);

 private:
  void fillCard(Card& card, int index, const std::string& balance);
  // The index of the card whose area holds the point, or -1.
  int cardIndexAt(const engine::Point& at) const;
  // A tap on the card of that index opens its confirmation, unless the page has no gift there.
  void openConfirmation(int index);
  void setMenusEnabled(bool enabled);

  int m_page = 1;
  bool m_swallowTaps = false;
  KWRef<KWArray> m_gifts;
  bool m_pagingEnabled = false;
  Card m_cards[kGiftsPerPage];
};
