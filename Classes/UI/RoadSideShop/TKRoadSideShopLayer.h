// TKRoadSideShopLayer: the popup of a roadside stall, read from "TKRoadSideShop.ccbi": the stall's
// sale slots as one horizontal table of cells and, above it, two friends whose stalls the player
// can walk to. On the own farm a tap manages a slot (the item picker, the slot editor, the coins
// of a sale) or adds one (for friends, gems or coins); on a neighbour's farm it buys a slot.
#pragma once

#include <string>
#include <vector>

#include "Classes/Backend/Models/TKShopSlotModel.h"
#include "Classes/Social/TKProfileImageDelegate.h"
#include "Classes/Social/TKSocialManagerDelegate.h"
#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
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
#include "services/marketing/marketingSdksXDelegate.h"
#include "services/social/SLCSocialWrapperDelegate.h"
#include "services/tessera/TesseraWrapperDelegate.h"

class KWArray;
class TKRoadSideShopManager;
class TKRoadSideShopTVCell;
class TKSocialModelTwo;
class TKUIRoadsideShop;

class TKRoadSideShopLayer : public TKLayoutPopUp,
                            public engine::TableViewDelegate,
                            public engine::TableViewDataSource,
                            public SLCSocialWrapperDelegate,
                            public TesseraWrapperDelegate,
                            public TKSocialManagerDelegate,
                            public TKProfileImageDelegate,
                            public marketingSdksXDelegate {
 public:
  static constexpr int kTouchPriority = -130;
  static constexpr int kTablePriority = -131;
  static constexpr float kCellWidth = 180;
  static constexpr float kCellHeight = 220;
  // Horizontal travel (times the screen's scale factor) after which a touch is a scroll.
  static constexpr float kTapSlop = 5;
  enum FriendSide : int { kLeftFriend = 0, kRightFriend = 1 };

  // The popup for the stall, opened on the slot of index (own farm); none without its layout.
  static TKRoadSideShopLayer* getInstance(TKUIRoadsideShop* stall, int index);
  static TKRoadSideShopLayer* create();
  TKRoadSideShopLayer();
  ~TKRoadSideShopLayer() override;
  void removePopUp() override;

  // Redraws the table at the next frame: the server reported sold slots.
  void itemsSold(KWArray* sold);
  // Reloads the table and scrolls so that the slot of index shows.
  void reloadTableView(int index);
  void reloadTableViewForUpdate(float dt = 0);
  // Closes the popup unless one of its touches is still down.
  void closeShopView(bool byFriendButton);
  bool getRemoved() const { return m_removed; }
  // False while the item picker is open above the popup.
  bool isShopViewActive = true;

  void leftFriendButtonClicked(engine::Ref* sender);
  void rightFriendButtonClicked(engine::Ref* sender);

  // Touches.
  bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  // Table.
  bool hasFixedCellSize() override { return true; }
  engine::Size cellSizeForTable(engine::TableView* table) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
  unsigned int numberOfCellsInTableView(engine::TableView* table) override;

  // Social and partner SDKs: leaving the app for them must not reload the game.
  void socialProcessStarted() override;
  void socialProcessEnded() override {}
  void tesseraProcessStarted() override;
  void tesseraProcessEnded() override {}
  void onMarketingSDKsProcessStarted() override;
  void onFacebookConnectSuccess() override;
  void onFacebookConnectFailed() override;
  void updateImageTextureForId(const std::string& facebookId, const std::string& userId,
                               engine::Texture2D* texture) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  engine::TableView* getTableView() const { return m_tableView.get(); }
  TKUIRoadsideShop* getStall() const { return m_stall.get(); }
  bool getHasFriendsAddCell() const { return m_hasFriendsAddCell; }
  bool getHasPaidAddCell() const { return m_hasPaidAddCell; }
  TKSocialModelTwo* getLeftFriend() const { return m_leftFriend.get(); }
  TKSocialModelTwo* getRightFriend() const { return m_rightFriend.get(); }
  int getLeftFriendIndex() const { return m_leftFriendIndex; }
  int getRightFriendIndex() const { return m_rightFriendIndex; }
  TKRoadSideShopTVCell* getPressedCell() const { return m_pressedCell.get(); }
  int getTouchCount() const { return m_touchCount; }

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Sprite, boardSp_);
  KW_LAYOUT_MEMBER(engine::Node, tableViewNode_);
  KW_LAYOUT_MEMBER(engine::Node, leftFriendNode);
  KW_LAYOUT_MEMBER(engine::Node, rightFriendNode);
  KW_LAYOUT_MEMBER(engine::Sprite, leftFriendDP_);
  KW_LAYOUT_MEMBER(engine::Sprite, crossButtonSp_);
  KW_LAYOUT_MEMBER(engine::Sprite, rightFriendDP_);
  KW_LAYOUT_MEMBER(engine::Menu, leftButtonsMenu_);
  KW_LAYOUT_MEMBER(engine::Menu, rightButtonsMenu_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, titleLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, leftFrindNameLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, rightFrindNameLabel_);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, leftFriendShopButton_);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, rightFriendShopButton_);

 private:
  static TKRoadSideShopManager* shops();
  static bool visiting();
  int slotCount() const;

  void initializeLayer();
  void createTableView(int startIndex);
  void checkSlotUnlockWithFriends();
  void refreshFriendsOnShop(int current);
  void updateFriendTwo(TKSocialModelTwo* friendModel, FriendSide side);
  void setFriendProfilePicture(const std::string& facebookId, const std::string& userId);
  void visitFriend(TKSocialModelTwo* friendModel, int index);
  void resetDelegate();
  bool amazonAdsWanted() const;

  // The rectangle of a member of the board in the popup's space.
  engine::Rect boardArea(engine::Node* member) const;
  // The touch point in the farm's main layer.
  engine::Point farmPoint() const;
  void pressCell(TKRoadSideShopTVCell* cell);
  void releasePressedCell();
  void tableCellClickedOperation(int index);
  void collectSoldSlot(TKShopSlotModel* slot, int index);
  void buySlot(TKShopSlotModel* slot, int index);
  void PayForPurchase(TKShopSlotModel* slot, int index);
  void PlayCoinsDedutionAnimation(TKShopSlotModel* slot);
  void openItemSelection(int index);
  void openSlotEditor(TKShopSlotModel* slot);
  void addSlotThroughFriendsCellClicked();
  void addSlotThroughGemsCellClicked(int index);
  void inviteFacebookFriends(float dt);
  void redrawCell(int index);

  bool m_removed = false;
  bool m_reloadDone = false;
  int m_touchCount = 0;
  int m_leftFriendIndex = -1;
  int m_rightFriendIndex = -1;
  bool m_closePressed = false;
  KWRef<KWArray> m_friends;
  engine::Point m_touchPoint;
  bool m_hasPaidAddCell = false;
  engine::RefPtr<engine::TableView> m_tableView;
  bool m_hasFriendsAddCell = false;
  engine::RefPtr<TKUIRoadsideShop> m_stall;
  KWRef<TKSocialModelTwo> m_leftFriend;
  KWRef<TKSocialModelTwo> m_rightFriend;
  engine::WeakPtr<TKRoadSideShopTVCell> m_pressedCell;
  std::vector<int> m_pictureTags;
};
