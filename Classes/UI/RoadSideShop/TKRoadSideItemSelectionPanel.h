// TKRoadSideItemSelectionPanel: the picker over the roadside shop popup that fills an empty slot of
// the own stall, read from "TKRoadSideItemSelectionPanel.ccbi". The player picks a good of the
// barn or the silo (two a row), sets the count and the batch price within the catalogue's bounds
// (steppers repeat while held), chooses a newspaper advert (free once per interval, else for
// gems) and confirms: the slot is filled, the goods are taken and the slot goes with the next post.
#pragma once

#include <string>

#include "Classes/Backend/Models/TKShopSlotModel.h"
#include "Classes/Storage/TKStorageType.h"
#include "Classes/UI/Common/BubbleAnimatedMenu.h"
#include "Classes/UI/Common/TKLabelStyle.h"
#include "Classes/UI/PopUpFramework/TKLayer.h"
#include "Classes/UI/PopUpFramework/TKLayoutLayer.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableViewDataSource.h"
#include "platform/engine/TableViewDelegate.h"

class TKLabelStyle;
class TKRoadSideItemSelectionCell;
class TKRoadSideShopLayer;
class TKRoadSideShopManager;
class TKStorageItemModel;
class TKUIRoadsideShop;

class TKRoadSideItemSelectionPanel : public TKLayoutLayer<TKLayer>,
                                     public engine::TableViewDelegate,
                                     public engine::TableViewDataSource,
                                     public BubbleAnimatedMenuTouchDelegate {
 public:
  static constexpr int kTouchPriority = -132;
  static constexpr int kTablePriority = -135;
  static constexpr float kCellWidth = 400;
  static constexpr float kCellHeight = 85;
  // Units of one batch at most.
  static constexpr int kMaxSaleCount = 10;
  // Width of the capacity bar's body at full capacity.
  static constexpr float kCapacityBarWidth = 200;

  static TKRoadSideItemSelectionPanel* create();
  // A new panel (autoreleased, not shown) for the slot of index of the shop popup's stall, on the
  // barn tab; none without its layout.
  static TKRoadSideItemSelectionPanel* getInstance(TKRoadSideShopLayer* shop, int index, TKUIRoadsideShop* stall);
  TKRoadSideItemSelectionPanel();
  ~TKRoadSideItemSelectionPanel() override;
  bool init() override;
  // Gives the shop popup back (HUD top, slot redrawn, active again), then off the parent.
  void removePopUp() override;
  // The resource popups' answer: confirmed, the sale completes.
  void resourceNeededCallback(bool ok, int gemsPaid) override;
  int getObjectType() override;

  // Tabs: 1 barn, 2 silo; another value only drops the choice.
  void setTabSelected(int tab);

  // Selectors.
  void barnTabPressed(engine::Ref* sender);
  void siloTabPressed(engine::Ref* sender);
  void closeButtonPressed(engine::Ref* sender);
  void confirmSalePressed(engine::Ref* sender);
  void putOnAdButtonPressed(engine::Ref* sender);
  void adPurchaseButtonPressed(engine::Ref* sender);
  // Every second while the free advert is not available.
  void updateEventTimer(float dt);
  // Repeats of a held stepper.
  void longPressedIncreaseCountButton(float dt);
  void longPressedDecreaseCountButton(float dt);
  void longPressedIncreasePriceButton(float dt);
  void longPressedDecreasePriceButton(float dt);

  // Touches.
  bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;
  void menuTouchBegan(engine::Touch* touch, engine::Event* event, engine::MenuItem* item) override;
  void menuTouchMoved(engine::Touch* touch, engine::Event* event, engine::MenuItem* item) override;
  void menuTouchEnded(engine::Touch* touch, engine::Event* event, engine::MenuItem* item) override;
  void menuTouchCancelled(engine::Touch* touch, engine::Event* event, engine::MenuItem* item) override;

  // Table: two goods a row.
  bool hasFixedCellSize() override { return true; }
  engine::Size cellSizeForTable(engine::TableView* table) override;
  engine::Size cellSizeForIndex(engine::TableView* table, unsigned int idx) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
  unsigned int numberOfCellsInTableView(engine::TableView* table) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  int getAvailableCount() const { return m_availableCount; }
  int getSaleCount() const { return m_saleCount; }
  int getSalePrice() const { return m_salePrice; }
  // The largest batch price of the count now.
  int getUpperPriceBound() const;
  int getMinUnitPrice() const { return m_minUnitPrice; }
  const std::string& getChosenKey() const { return m_chosenKey; }
  tk_kShopSlotStatus getSaleStatus() const { return m_saleStatus; }
  int getSelectedTab() const { return m_selectedTab; }
  int getSlotIndex() const { return m_slotIndex; }
  bool isStepperHeld() const { return m_stepperHeld; }
  KWArray* getGoods() const { return m_goods.get(); }
  engine::TableView* getTableView() const { return m_tableView.get(); }
  TKRoadSideShopLayer* getShop() const { return m_shop.get(); }
  TKUIRoadsideShop* getStall() const { return m_stall.get(); }
  const engine::Rect& getTableTouchRect() const { return m_tableTouchRect; }

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Node, tableNode);
  KW_LAYOUT_MEMBER(engine::Menu, crossMenu);
  KW_LAYOUT_MEMBER(engine::Menu, barnTabMenu);
  KW_LAYOUT_MEMBER(engine::Menu, siloTabMenu);
  KW_LAYOUT_MEMBER(engine::Menu, blockingMenu);
  KW_LAYOUT_MEMBER(engine::MenuItem, barnIcon);
  KW_LAYOUT_MEMBER(engine::MenuItem, siloIcon);
  KW_LAYOUT_MEMBER(engine::Sprite, endFiller_);
  KW_LAYOUT_MEMBER(engine::Menu, saleButtonMenu);
  KW_LAYOUT_MEMBER(engine::Sprite, itemImageIcon);
  KW_LAYOUT_MEMBER(engine::Sprite, middleFiller_);
  KW_LAYOUT_MEMBER(TKLabelStyle, titleLabel);
  KW_LAYOUT_MEMBER(engine::MenuItem, barnTabButton);
  KW_LAYOUT_MEMBER(engine::MenuItem, siloTabButton);
  KW_LAYOUT_MEMBER(engine::Sprite, itemSelectionBG);
  KW_LAYOUT_MEMBER(engine::Sprite, startBarFiller_);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundSprite);
  KW_LAYOUT_MEMBER(engine::LabelTTF, itemCountLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, itemPriceLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, saleButtonLabel_);
  KW_LAYOUT_MEMBER(engine::MenuItem, confirmSaleButton);
  KW_LAYOUT_MEMBER(engine::Sprite, barnIconProgressBar_);
  KW_LAYOUT_MEMBER(engine::Sprite, siloIconProgressBar_);
  KW_LAYOUT_MEMBER(engine::Sprite, priceAdjustSectionBG);
  KW_LAYOUT_MEMBER(engine::LabelTTF, capacityStatusLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, noItemAvaliableLabel_);
  KW_LAYOUT_MEMBER(engine::Sprite, tickSp_);
  KW_LAYOUT_MEMBER(engine::Sprite, freeAdGemSp);
  KW_LAYOUT_MEMBER(engine::LabelTTF, freeAdLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, freeAdTimerLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, freeAdPriceLabel);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, putOnAdButton);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, adPurchaseButton);
  KW_LAYOUT_MEMBER(engine::Sprite, adPurchaseStripButton);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, increaseCountButton);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, decreaseCountButton);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, increasePriceButton);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, decreasePriceButton);
  KW_LAYOUT_MEMBER(BubbleAnimatedMenu, adjustCountPriceMenu);

 private:
  static TKRoadSideShopManager* shops();

  // Opening, tabs, the table (TKRoadSideItemSelectionPanel.cpp).
  void setupUIControls();
  void computeTableTouchRect();
  void setupAdvertControls();
  void resetButtonStates();
  void initViewFor(int tab);
  // A tab's press: the tab already chosen stays selected; another is chosen with a tap sound.
  void tabPressed(int tab, engine::MenuItem* button);
  void createTableView();
  void updateProgressBar(int used, int total);
  void closeItemSelectionPanel();
  void handleCellTapped();
  bool touchOnItemPicture(engine::Touch* touch) const;
  void releasePressedCell();

  // The sale (TKRoadSideItemSelectionPanelSale.cpp).
  void enableSalePanelControls(bool on);
  void renderSalePanelForStorageItem(TKStorageItemModel* item);
  void checkPriceBounds();
  void refreshSaleLabels();
  bool countAtTop() const;
  bool countAtBottom() const;
  void stepPrice(int coins);
  void increaseCount();
  void decreaseCount();
  void unscheduleCountSelectors();
  void endStepperPress();
  void refreshUIAfterAdPurchase();
  void showAdvertPriceGroup(bool shown);
  // Fills the slot, takes the goods and records the sale; false and nothing recorded when the
  // slot is gone or the goods cannot be taken.
  bool confirmSale();

  int m_availableCount = 0;
  int m_maxUnitPrice = 0;
  int m_minUnitPrice = 0;
  int m_defaultUnitPrice = 0;
  int m_saleCount = 0;
  int m_salePrice = 0;
  engine::Rect m_tableTouchRect;
  std::string m_chosenKey;
  KWRef<KWArray> m_goods;
  int m_countFactor = 0;
  int m_slotIndex = -1;
  int m_selectedTab = kGStorageTypeBarn;
  bool m_stepperHeld = false;
  engine::RefPtr<engine::TableView> m_tableView;
  tk_kShopSlotStatus m_saleStatus = kShopSlotStatusOnSale;
  engine::WeakPtr<TKUIRoadsideShop> m_stall;
  engine::WeakPtr<TKRoadSideShopLayer> m_shop;
  engine::WeakPtr<TKRoadSideItemSelectionCell> m_touchedCell;
};
