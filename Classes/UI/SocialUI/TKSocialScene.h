// TKSocialScene: the social panel the HUD opens over the farm: four tabs of other players (latest
// helpers, friends, followers, needy) read from the social store, one horizontal table of
// TKSocialItemCell rows each, a visit from a tapped row, the Facebook connect and fan page rows,
// the invite button and the new-followers badge. Read from "TKSocialScene.ccbi"; the timeline
// "socialSlideOut" closes it.
#pragma once

#include <string>

#include "Classes/Social/TKSocialManagerDelegate.h"
#include "Classes/Social/TKSocialManagerTwo.h"
#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "Classes/UI/PopUpFramework/TKLayoutLayer.h"
#include "Classes/UI/PopUpFramework/TKTableLayer.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "services/social/SLCSocialWrapperDelegate.h"
#include "services/tessera/TesseraWrapperDelegate.h"

class TKSocialItemCell;
class TKSocialModelTwo;

class TKSocialScene : public TKTableLayer<TKLayoutLayer<engine::Layer>>,
                      public AnimationNode,
                      public SLCSocialWrapperDelegate,
                      public TesseraWrapperDelegate,
                      public TKSocialManagerDelegate {
 public:
  static constexpr int kTouchPriority = -125;
  static constexpr int kTablePriority = -130;
  static constexpr float kCellWidth = 145;
  static constexpr float kCellHeight = 155;
  // A press that moves further sideways than this is a scroll, not a tap.
  static constexpr float kTapSlop = 5;
  static constexpr int kCaptionZOrder = 10;
  // Where a visit started, for the farm that opens.
  static constexpr int kVisitFromSocialPanel = 3;

  // A new panel read from its document on the store's selected tab (autoreleased, not added
  // anywhere); with newFollowerCount above 0 the badge shows it. None when the document gives
  // none.
  static TKSocialScene* getInstance(int newFollowerCount);
  static TKSocialScene* create();
  TKSocialScene();
  ~TKSocialScene() override;
  // True without the layer's own initialisation; getInstance does the rest.
  bool init() override;
  void onEnter() override;
  void onExit() override;

  // Whether the HUD's social button may toggle the panel now.
  bool getIsClickable() const;
  // Starts closing: the panel slides out and removes itself.
  void removeSocialPanel();
  // Shows the store's selected tab: list, empty text, tab buttons and its tutorial step.
  void loadData();
  // The step after a Facebook connect: reloads the store's selected tab, not the tab buttons.
  void updateUiOnResponse(float dt = 0);
  void setTabSelected();
  void setButtonsStateFor(int tab);
  void resetButtonStates();
  // Shows the badge with the count from 1 on, hides it otherwise.
  void setFollowerNotificationCount(int count);
  void setLabelsText();
  void createTableView();
  void playAnimation(const char* name, float tweenDuration);
  // Acts on a tapped row; the touch handling calls it.
  void tableCellClicked(TKSocialItemCell* cell);

  void fbPressed(engine::Ref* sender);
  void friendsTabPressed(engine::Ref* sender);
  void followersTabPressed(engine::Ref* sender);
  void latestHelpersTabPressed(engine::Ref* sender);
  void needyTabPressed(engine::Ref* sender);

  bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  // ---- table ----
  unsigned int numberOfCellsInTableView(engine::TableView* table) override;
  void tableCellWillRecycle(engine::TableView* table, engine::TableViewCell* cell) override;
  // A filled row for the index of the shown list, or none outside it.
  engine::TableViewCell* createCellForIndex(engine::TableView* table, unsigned int idx) override;

  // ---- layout ----
  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  // ---- social layers and timelines ----
  void socialProcessEnded() override {}
  void socialProcessStarted() override;
  void onSocialInviteSuccess(const std::string& text) override;
  void completedAnimationSequenceNamed(const char* name) override;
  void tesseraProcessEnded() override {}
  void tesseraProcessStarted() override;
  void onFacebookConnectSuccess() override;
  void onFacebookConnectFailed() override;

  // ---- state, for the HUD and tests ----
  int getShownTab() const { return shownTab; }
  KWArray* getShownList() const { return shownList.get(); }
  TKSocialItemCell* getPressedCell() const { return pressedCell.get(); }
  bool getIsReady() const { return ready; }
  bool getIsClosing() const { return closing; }
  int getTouchCount() const { return touchCount; }

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Node, tableNode_);
  KW_LAYOUT_MEMBER(engine::Menu, needyMenu_);
  KW_LAYOUT_MEMBER(engine::Menu, friendsMenu_);
  KW_LAYOUT_MEMBER(engine::Menu, fbButtonMenu_);
  KW_LAYOUT_MEMBER(engine::Menu, followersMenu_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, noRecordLabel);
  KW_LAYOUT_MEMBER(engine::Sprite, notificationSp_);
  KW_LAYOUT_MEMBER(engine::Sprite, socialBackground);
  KW_LAYOUT_MEMBER(engine::Menu, latestHelpersMenu_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, friendsMenuLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, notificationLabel_);
  KW_LAYOUT_MEMBER(engine::MenuItemSprite, needyTabMenuItem);
  KW_LAYOUT_MEMBER(engine::LabelTTF, followersMenuLabel_);
  KW_LAYOUT_MEMBER(engine::MenuItemSprite, friendsMenuItem_);
  KW_LAYOUT_MEMBER(engine::MenuItemSprite, followersMenuItem_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, latestHelperMenuLabel_);
  KW_LAYOUT_MEMBER(engine::MenuItemSprite, latestHelpersMenuItem_);
  KW_LAYOUT_MEMBER(engine::MenuItemSprite, facebookConnectMenuItem_);

 private:
  struct Tab;
  static const Tab kTabs[4];
  static const Tab* tabFor(int tab);

  void selectTab(kGSocialTabType tab);
  // The row of the shown list at the index, or none.
  TKSocialModelTwo* rowAt(int index) const;
  void letCellGo();
  void visitFromRow(TKSocialModelTwo* row, int tab);
  void visitFriend(TKSocialModelTwo* row, int index);

  int touchCount = 0;
  bool closing = false;
  bool ready = true;
  int shownTab = kGSocialTabFriends;
  KWRef<KWArray> shownList;
  // A row of the table, which may reuse or drop it.
  engine::WeakPtr<TKSocialItemCell> pressedCell;
  // The touch that pressed the row; other fingers never tap it.
  int pressTouchId = -1;
  engine::Point touchStart;
};
