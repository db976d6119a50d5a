// TKRssItemDeleteLayer: the roadside slot editor, read from "TKRssItemDeleteLayer.ccbi", opened on
// a slot of the own stall that holds a sale. It shows the batch, withdraws it for a gem fee and,
// for a batch without an advert, advertises it (free once per interval, or bought early for gems
// at a price that falls with the time left). Game-state posting stays stopped while it is open;
// every way it leaves resumes it.
#pragma once

#include <cstdint>

#include "Classes/Backend/Models/TKShopSlotModel.h"
#include "Classes/GameState/TKPostingHold.h"
#include "Classes/UI/Common/BubbleAnimatedMenu.h"
#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class TKRoadSideShopLayer;

class TKRssItemDeleteLayer : public TKLayoutPopUp, public BubbleAnimatedMenuTouchDelegate {
 public:
  static constexpr int kTouchPriority = -132;

  static TKRssItemDeleteLayer* create();
  // A new editor (autoreleased, not shown) that holds posting stopped; none without its layout.
  static TKRssItemDeleteLayer* getInstance();
  TKRssItemDeleteLayer();
  ~TKRssItemDeleteLayer() override;
  // The slot to edit (retained) and the shop popup whose row it redraws (watched); fills the popup.
  void setDelegateWithSlotModel(TKShopSlotModel* slot, TKRoadSideShopLayer* shop);
  // Resumes posting when still held, then off the parent.
  void removePopUp() override;

  // Selectors.
  void closeButtonPressed(engine::Ref* sender);
  void trashButtonPressed(engine::Ref* sender);
  void putOnAdButtonPressed(engine::Ref* sender);
  void adPurchaseButtonPressed(engine::Ref* sender);
  void toggleBtnImage(engine::Ref* sender);
  // Every second while the free advert is not available.
  void updateEventTimer(float dt);

  // Touches: everything under the popup is blocked.
  void menuTouchBegan(engine::Touch* touch, engine::Event* event, engine::MenuItem* item) override;
  void menuTouchEnded(engine::Touch* touch, engine::Event* event, engine::MenuItem* item) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  TKShopSlotModel* getSlot() const { return m_slot.get(); }
  TKRoadSideShopLayer* getShop() const { return m_shop.get(); }
  tk_kShopSlotStatus getAdvertChoice() const { return m_advertChoice; }
  uint16_t getDeleteCost() const { return m_deleteCost; }
  bool holdsPosting() const { return m_postingHold.isHeld(); }

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Sprite, BackgroundSp_);
  KW_LAYOUT_MEMBER(engine::MenuItem, trashButton_);
  KW_LAYOUT_MEMBER(engine::MenuItem, closeButton_);
  KW_LAYOUT_MEMBER(engine::Menu, buttonsMenu_);
  KW_LAYOUT_MEMBER(engine::Sprite, itemSp_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, itemsCountLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, gemsCostLabel_);
  KW_LAYOUT_MEMBER(engine::Sprite, currancySp_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, salePriceLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, advertisBtnLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, freeAdLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, gemsAdCostLabel_);
  KW_LAYOUT_MEMBER(engine::Sprite, adCurrancySp_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, adTimerLabel_);
  KW_LAYOUT_MEMBER(engine::MenuItem, purchaseFreeAdButton_);
  KW_LAYOUT_MEMBER(engine::MenuItem, createAdButton_);
  KW_LAYOUT_MEMBER(engine::MenuItem, tickBtn_);
  KW_LAYOUT_MEMBER(engine::Sprite, tickSp_);
  KW_LAYOUT_MEMBER(engine::Sprite, adPriceStripSp_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, titleLabel);
  KW_LAYOUT_MEMBER(BubbleAnimatedMenu, infoButtonMenu);

 private:
  void populateUI();
  void showAdUIControls();
  void redrawShopRow();

  tk_kShopSlotStatus m_advertChoice = kShopSlotStatusAdvertised;
  KWRef<TKShopSlotModel> m_slot;
  engine::WeakPtr<TKRoadSideShopLayer> m_shop;
  uint16_t m_deleteCost = 0;
  // Held from the editor's making until it closes or acts.
  TKPostingHold m_postingHold;
};
