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
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Ref.h"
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
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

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
  engine::RefPtr<engine::Node> tableNode_;
  engine::RefPtr<engine::Menu> needyMenu_;
  engine::RefPtr<engine::Menu> friendsMenu_;
  engine::RefPtr<engine::Menu> fbButtonMenu_;
  engine::RefPtr<engine::Menu> followersMenu_;
  engine::RefPtr<engine::LabelTTF> noRecordLabel;
  engine::RefPtr<engine::Sprite> notificationSp_;
  engine::RefPtr<engine::Sprite> socialBackground;
  engine::RefPtr<engine::Menu> latestHelpersMenu_;
  engine::RefPtr<engine::LabelTTF> friendsMenuLabel_;
  engine::RefPtr<engine::LabelTTF> notificationLabel_;
  engine::RefPtr<engine::MenuItemSprite> needyTabMenuItem;
  engine::RefPtr<engine::LabelTTF> followersMenuLabel_;
  engine::RefPtr<engine::MenuItemSprite> friendsMenuItem_;
  engine::RefPtr<engine::MenuItemSprite> followersMenuItem_;
  engine::RefPtr<engine::LabelTTF> latestHelperMenuLabel_;
  engine::RefPtr<engine::MenuItemSprite> latestHelpersMenuItem_;
  engine::RefPtr<engine::MenuItemSprite> facebookConnectMenuItem_;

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
