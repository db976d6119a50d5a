// TKAttributeWindow: the window over the tapped farm object. In object mode it shows what the
// object's kind controller offers: draggable operation icons (five a page, up to three pages),
// the running process with its remaining time, progress and speed-up price, and for makers the
// output slots with a button that buys one more. While an object is being moved it shows the
// manipulation buttons instead. It keeps itself and its object on screen by scrolling the farm
// layer, and closes when the player touches outside it. Read from "TKAttributeWindow.ccbi".
#pragma once

#include <cstdint>
#include <string>

#include "Classes/Farm/GridPoint.h"
#include "platform/engine/Layer.h"
#include "platform/engine/MemberVariableAssigner.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/Types.h"

class KWArray;
class KWMap;
class TKOperation;
class TKOutputSprite;
class TKUIObject;

namespace engine {
class Array;
class LabelTTF;
class Menu;
class MenuItem;
class Sprite;
}  // namespace engine

// What the tutorial may point at.
enum kAttributeWindowComponentType {
  kAttributeWindowComponentSpeedUpButton = 1,
  kAttributeWindowComponentInputPanel = 2,
};

class TKAttributeWindow : public engine::Layer,
                          public engine::SelectorResolver,
                          public engine::MemberVariableAssigner {
 public:
  static constexpr int kTag = 11;
  static constexpr int kTouchPriority = -130;
  static constexpr int kObjectZOrder = 2;
  static constexpr int kMovingZOrder = 20000;
  static constexpr int kOperationsPerPage = 5;
  static constexpr int kMaxPages = 3;
  static constexpr float kTimerInterval = 0.5f;
  static constexpr float kLayerMoveDuration = 0.4f;
  // Window modes.
  static constexpr int kModeOperations = 1;
  static constexpr int kModeManipulation = 2;

  // The window for the main controller's moving object (manipulation buttons) or else its
  // selected object, populated at the point and scaled; autoreleased, not yet added.
  static TKAttributeWindow* getInstance(const engine::Point& point);
  static TKAttributeWindow* create();
  ~TKAttributeWindow() override;
  bool init() override;

  // The window's scale on this screen: 0.85 (0.7 on a tablet) of the uniform factor.
  static float getWindowScale();
  // ceil(cost / total x remaining) in single precision; a total below 1 counts as 1.
  static int32_t getProratedPrice(int32_t cost, int32_t total, int32_t remaining);

  // Rebuilds the content (object mode), renders it and places the window with the layer moved.
  void populateUI(const engine::Point& point, bool keepPage);
  // Places the window beside its object; with moveLayer also clamps it to the screen and
  // scrolls the farm layer. Nothing while the window is hidden.
  void adjustPosition(bool moveLayer);
  // Drops the maps and sorted keys, removes the output slots, operation icons and drag arrows.
  void releaseMemory();
  // Closes the window and asks to confirm deleting the object being moved.
  void openDeleteObjectPopup();
  // The timer group and its speed-up menu are both visible.
  bool isSpeedUpOptionAvailable() const;
  // In the window's space: the speed-up button, the small input panel, else (0, 0).
  engine::Point getPositionForComponent(int component) const;

  // Menu callbacks.
  void moreButtonPressed(engine::Ref* sender);
  void speedUpButtonPressed(engine::Ref* sender);
  void outputSlotBuyPressed(engine::Ref* sender);
  // The 0.5 s tick of a running process.
  void updateTimerUI(float dt);
  // The maker's output slots (the first, in production, larger) and the buy-slot button after
  // the last one when a slot can be bought.
  void renderOutputPanel(int slots, bool canBuy);

  // Touches claimed and not yet ended: the window's own and those of its operation icons.
  int getSwallowedTouchCount() const { return m_swallowedTouches; }
  void addSwallowedTouch() { ++m_swallowedTouches; }
  void removeSwallowedTouch() {
    if (m_swallowedTouches > 0) --m_swallowedTouches;
  }

  int getMode() const { return m_mode; }
  int getPageCount() const { return m_pageCount; }
  int getCurrentPage() const { return m_currentPage; }
  TKUIObject* getObject() const { return m_object; }
  KWMap* getTimerMap() const { return m_timerMap; }
  KWMap* getInputsMap() const { return m_inputsMap; }
  KWArray* getSortedInputKeys() const { return m_sortedKeys; }
  engine::Array* getOperationSprites() const { return m_operationSprites; }
  engine::Array* getDragArrows() const { return m_dragArrows; }
  engine::Array* getOutputSprites() const { return m_outputSprites; }
  int32_t getBuySlotPrice() const { return m_buySlotPrice; }
  int getBuySlotCurrency() const { return m_buySlotCurrency; }
  int getSpeedUpCurrency() const { return m_speedUpCurrency; }

  void registerWithTouchDispatcher() override;
  bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void ccTouchMoved(engine::Touch*, engine::Event*) override {}
  void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  engine::SEL_CCControlHandler onResolveCCBCCControlSelector(engine::Ref* target, const char* selectorName) override;
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  // Laid-out members.
  engine::Menu* speedUpMenu = nullptr;
  engine::MenuItem* moreButton = nullptr;
  engine::MenuItem* page1Bullet = nullptr;
  engine::MenuItem* page2Bullet = nullptr;
  engine::MenuItem* page3Bullet = nullptr;
  engine::Menu* outputPanelMenu = nullptr;
  engine::Menu* inputButtonsMenu = nullptr;
  engine::Node* speedUpTimerBg = nullptr;
  engine::Sprite* speedUpTimerBGImg = nullptr;
  engine::MenuItem* speedUpButton = nullptr;
  engine::LabelTTF* makerNameLabel = nullptr;
  engine::Sprite* speedUpTimerIcon = nullptr;
  engine::Sprite* speedUpGrowbarBg = nullptr;
  engine::Sprite* bigInputWindowBg = nullptr;
  engine::Sprite* speedUpPriceIcon = nullptr;
  engine::Sprite* speedUpItemImage = nullptr;
  engine::Sprite* speedUpGrowbarMid = nullptr;
  engine::Sprite* speedUpGrowbarEnd = nullptr;
  engine::Sprite* smallInputWindowBg = nullptr;
  engine::Sprite* outputSlotBuySprite = nullptr;
  engine::Sprite* speedUpGrowbarStart = nullptr;
  engine::Sprite* outputSlotPriceIcon = nullptr;
  engine::LabelTTF* speedUpTitleLabel = nullptr;
  engine::LabelTTF* speedUpPriceLabel = nullptr;
  engine::LabelTTF* outputWaitingLabel1 = nullptr;
  engine::LabelTTF* outputWaitingLabel2 = nullptr;
  engine::LabelTTF* outputWaitingLabel3 = nullptr;
  engine::LabelTTF* speedUpButtonTextLabel = nullptr;
  engine::Sprite* speedUpTimerTransparentBg = nullptr;
  engine::LabelTTF* outputSlotBuyPriceLabel = nullptr;
  engine::LabelTTF* speedUpRemainingTimeLabel = nullptr;

 private:
  void generateOperationsArray(const engine::Point& point);
  void sortInputItems();
  void renderAttributeWindow();
  void renderInputOperations();
  void removePreviousOperationSprites();
  void addNewOperationSprites();
  int getManipulationOperationsCount() const;
  TKOperation* getManipulationMenuItemForIndex(int index) const;
  void createDragArrowSprite(const engine::Point& position);
  void renderTimerUI();
  void removeOutputPanelSprites();
  void renderBuySlotButton();
  void populateOutputSprites();
  void enablePagingControls(int count);
  void selectPageBullet();
  void updateProgressBar(float percent);
  void shouldHideTimerComponents(bool hide);
  void logForSpeedUpandSpeedUpUse(int32_t price, const std::string& itemId, int32_t secondsLeft,
                                  const std::string& eventId, bool used);
  bool outputSlotTouched(TKOutputSprite* slot, const engine::Point& point) const;
  bool moreButtonTouched(const engine::Point& point) const;
  // The object type word of analytics ids ("CROP", empty for the mole mine).
  std::string typeWord() const;
  // The main controller removes the window (selection cleared, information box hidden).
  static void closeWindow();
  // After a crop speed-up: the window moves on to the nearest growing patch, or refreshes.
  void speedUpNextCrop(GridPoint from);
  void releaseMembers();

  int32_t m_buySlotPrice = 0;
  KWMap* m_timerMap = nullptr;
  KWMap* m_itemsMap = nullptr;
  KWMap* m_inputsMap = nullptr;
  int m_buySlotCurrency = 2;
  bool m_keepPage = false;
  int m_pageCount = 0;
  int32_t m_startTime = 0;
  int32_t m_totalTime = 0;
  int32_t m_speedUpCost = 0;
  int m_speedUpCurrency = 2;
  int m_currentPage = 0;
  KWArray* m_sortedKeys = nullptr;
  engine::Array* m_outputSprites = nullptr;
  engine::Array* m_dragArrows = nullptr;
  engine::Array* m_operationSprites = nullptr;
  // The maker's queue, lent by the maker.
  KWArray* m_makerOutputs = nullptr;
  TKUIObject* m_object = nullptr;
  int m_mode = kModeOperations;
  int m_swallowedTouches = 0;
};
