// TKShopScene: the build shop panel that slides in over the farm under the HUD. It shows one tab
// of placeable catalogue items of store 1 as a table of TKShopCell rows, marks what the last
// level-up made new, scrolls to an item asked for, and hands an item dragged past its right edge
// to the farm, where the main controller places and pays for it. Read from "ShopScene.ccbi" with
// the timelines "SlideIn" and "SlideOut".
#pragma once

#include <array>
#include <string>
#include <vector>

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

class TKCharityWaterIcon;
class TKShopCell;
class TKVGProduct;

// The tab values, also the category ids of store 1; 3 has no tab of its own.
enum kGShopsCategoryType {
  kGShopsCategoryDecoration = 1,
  kGShopsCategoryContainer = 2,
  kGShopsCategoryFeatured = 3,
  kGShopsCategoryAnimal = 4,
  kGShopsCategoryTree = 5,
  kGShopsCategoryMaker = 6,
};

// Which tab buttons tabsMenuSetEnabled leaves enabled.
enum kShopTabsEnabled {
  kShopTabsEnabledAll = 0,
  kShopTabsEnabledMaker = 1,
  kShopTabsEnabledAnimal = 2,
};

class TKShopScene : public TKTableLayer<TKLayoutLayer<engine::Layer>>, public AnimationNode {
 public:
  static constexpr int kTouchPriority = -125;
  static constexpr int kTablePriority = -130;
  static constexpr float kCellWidth = 420;
  static constexpr float kCellHeight = 165;
  static constexpr float kEdgeStepInterval = 0.02f;
  static constexpr int kScrollVisibleCells = 3;

  // A new panel read from its document (autoreleased) on the tab, sliding in; none when the
  // document gives none.
  static TKShopScene* getInstance(int tab);
  static TKShopScene* create();
  TKShopScene();
  ~TKShopScene() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;

  // Slides in, or out (removed from the parent at the end when removeAfterHide is set).
  void showShopPanel(bool show, bool removeAfterHide);
  // Selects the tab and rebuilds its list; a value without a tab keeps the old list.
  void setTabSelected(int tab, bool clearPreviousCount);
  int getSelectedTab() const { return selectedTab; }
  void refreshTab();
  // Scrolls to the first row of the key, or row 0.
  void scrollToSpecificItem(const std::string& itemKey);
  void tabsMenuSetEnabled(int value);
  // Tab 0 is the selected tab.
  void hideShopTabCountForTab(int tab);
  // Every tab's count goes, and new items count from the player's level on.
  void hideAllShopTabCountForTab();

  // The rows shown, in table order (lent).
  KWArray* getItemList() const { return itemList.get(); }
  int getAutoScrollIndex() const { return autoScrollIndex; }
  bool getIsHidden() const { return hidden; }
  int getLastDraggedDecorationRow() const { return lastDraggedDecorationRow; }
  TKShopCell* getHeldCell() const { return heldCell.get(); }

  void treeTabPressed(engine::Ref* sender);
  void makerTabPressed(engine::Ref* sender);
  void animalTabPressed(engine::Ref* sender);
  void containerTabPressed(engine::Ref* sender);
  void decorationTabPressed(engine::Ref* sender);

  bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  // Table view.
  unsigned int numberOfCellsInTableView(engine::TableView* table) override;
  engine::TableViewCell* createCellForIndex(engine::TableView* table, unsigned int idx) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  void completedAnimationSequenceNamed(const char* name) override;

  // Appends the pieces of the text cut at the delimiter to the list; answers a copy of it.
  static std::vector<std::string> split(const std::string& text, char delimiter, std::vector<std::string>& pieces);

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Node, tableNode);
  KW_LAYOUT_MEMBER(engine::LabelTTF, titleLabel);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundSprite);
  KW_LAYOUT_MEMBER(engine::MenuItem, treeIcon);
  KW_LAYOUT_MEMBER(engine::MenuItem, makerIcon);
  KW_LAYOUT_MEMBER(engine::MenuItem, animalIcon);
  KW_LAYOUT_MEMBER(engine::MenuItem, containerIcon);
  KW_LAYOUT_MEMBER(engine::MenuItem, decorationIcon);
  KW_LAYOUT_MEMBER(engine::MenuItem, treeTabButton);
  KW_LAYOUT_MEMBER(engine::MenuItem, makerTabButton);
  KW_LAYOUT_MEMBER(engine::MenuItem, animalTabButton);
  KW_LAYOUT_MEMBER(engine::MenuItem, containerTabButton);
  KW_LAYOUT_MEMBER(engine::MenuItem, decorationTabButton);
  KW_LAYOUT_MEMBER(engine::Menu, treeTabMenu);
  KW_LAYOUT_MEMBER(engine::Menu, makerTabMenu);
  KW_LAYOUT_MEMBER(engine::Menu, animalTabMenu);
  KW_LAYOUT_MEMBER(engine::Menu, containerTabMenu);
  KW_LAYOUT_MEMBER(engine::Menu, decorationTabMenu);
  KW_LAYOUT_MEMBER(engine::Sprite, treeBubble);
  KW_LAYOUT_MEMBER(engine::Sprite, makerBubble);
  KW_LAYOUT_MEMBER(engine::Sprite, animalBubble);
  KW_LAYOUT_MEMBER(engine::Sprite, containerBubble);
  KW_LAYOUT_MEMBER(engine::Sprite, decorationBubble);
  KW_LAYOUT_MEMBER(engine::LabelTTF, treeBubbleLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, makerBubbleLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, animalBubbleLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, containerBubbleLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, decorationBubbleLabel);

 private:
  struct Tab;
  static constexpr int kTabCount = 6;
  static const Tab kTabs[kTabCount];
  static const Tab* tabFor(int tab);
  static bool isShopTab(int tab);

  void initViewFor(int tab);
  void createTableView();
  void updateLabels();
  void resetButtonStates();
  std::string getAutoScrollStatus() const;
  void updateAutoScrollIndex(bool newItemMode, const std::string& itemKey);
  void hideShopTabCounts();
  void updateAllTabsForCount();
  void updateShopTabCounts(int count, int tab);
  void playAnimation(const char* name, float tween);
  void scrollTo(int row);
  void selectFromButton(int tab);
  bool isNewItem(TKVGProduct* item) const;
  bool isCharityRewardKey(const std::string& key) const;
  void letCellGo();
  // The touch is over: its count, its id, its drag and its held cell are let go.
  void endTouch();
  void startEdgeStep();
  void edgeStep(float dt);
  void moveTutorialArrow(const engine::Point& point);

  int touchCount = 0;
  bool hidden = false;
  bool draggingOut = false;
  KWRef<KWArray> itemList;
  bool created = false;
  int touchId = -1;
  int autoScrollIndex = -1;
  engine::WeakPtr<TKShopCell> heldCell;  // a cell of the table, which may reuse or drop it
  bool removeAfterHide = false;
  int selectedTab = 0;
  int lastDraggedDecorationRow = 0;
  bool charityTouch = false;
  engine::RefPtr<TKCharityWaterIcon> charityIcon;
  // Kept from the last list building: the reward keys of the three charity packs.
  std::array<std::string, 3> charityKeys;
};
