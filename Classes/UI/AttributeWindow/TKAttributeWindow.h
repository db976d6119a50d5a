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
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWWeak.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Types.h"

class KWArray;
class KWMap;
class TKOperation;
class TKOutputSprite;
class TKUIObject;

// What the tutorial may point at.
enum kAttributeWindowComponentType {
  kAttributeWindowComponentSpeedUpButton = 1,
  kAttributeWindowComponentInputPanel = 2,
};

class TKAttributeWindow : public engine::Layer,
                          public engine::SelectorResolver,
                          public KWLayoutMembers {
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
  TKUIObject* getObject() const { return m_object.get(); }
  KWMap* getTimerMap() const { return m_timerMap.get(); }
  KWMap* getInputsMap() const { return m_inputsMap.get(); }
  KWArray* getSortedInputKeys() const { return m_sortedKeys.get(); }
  engine::Array* getOperationSprites() const { return m_operationSprites.get(); }
  engine::Array* getDragArrows() const { return m_dragArrows.get(); }
  engine::Array* getOutputSprites() const { return m_outputSprites.get(); }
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

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Menu, speedUpMenu);
  KW_LAYOUT_MEMBER(engine::MenuItem, moreButton);
  KW_LAYOUT_MEMBER(engine::MenuItem, page1Bullet);
  KW_LAYOUT_MEMBER(engine::MenuItem, page2Bullet);
  KW_LAYOUT_MEMBER(engine::MenuItem, page3Bullet);
  KW_LAYOUT_MEMBER(engine::Menu, outputPanelMenu);
  KW_LAYOUT_MEMBER(engine::Menu, inputButtonsMenu);
  KW_LAYOUT_MEMBER(engine::Node, speedUpTimerBg);
  KW_LAYOUT_MEMBER(engine::Sprite, speedUpTimerBGImg);
  KW_LAYOUT_MEMBER(engine::MenuItem, speedUpButton);
  KW_LAYOUT_MEMBER(engine::LabelTTF, makerNameLabel);
  KW_LAYOUT_MEMBER(engine::Sprite, speedUpTimerIcon);
  KW_LAYOUT_MEMBER(engine::Sprite, speedUpGrowbarBg);
  KW_LAYOUT_MEMBER(engine::Sprite, bigInputWindowBg);
  KW_LAYOUT_MEMBER(engine::Sprite, speedUpPriceIcon);
  KW_LAYOUT_MEMBER(engine::Sprite, speedUpItemImage);
  KW_LAYOUT_MEMBER(engine::Sprite, speedUpGrowbarMid);
  KW_LAYOUT_MEMBER(engine::Sprite, speedUpGrowbarEnd);
  KW_LAYOUT_MEMBER(engine::Sprite, smallInputWindowBg);
  KW_LAYOUT_MEMBER(engine::Sprite, outputSlotBuySprite);
  KW_LAYOUT_MEMBER(engine::Sprite, speedUpGrowbarStart);
  KW_LAYOUT_MEMBER(engine::Sprite, outputSlotPriceIcon);
  KW_LAYOUT_MEMBER(engine::LabelTTF, speedUpTitleLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, speedUpPriceLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, outputWaitingLabel1);
  KW_LAYOUT_MEMBER(engine::LabelTTF, outputWaitingLabel2);
  KW_LAYOUT_MEMBER(engine::LabelTTF, outputWaitingLabel3);
  KW_LAYOUT_MEMBER(engine::LabelTTF, speedUpButtonTextLabel);
  KW_LAYOUT_MEMBER(engine::Sprite, speedUpTimerTransparentBg);
  KW_LAYOUT_MEMBER(engine::LabelTTF, outputSlotBuyPriceLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, speedUpRemainingTimeLabel);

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

  int32_t m_buySlotPrice = 0;
  KWRef<KWMap> m_timerMap;
  KWRef<KWMap> m_itemsMap;
  KWRef<KWMap> m_inputsMap;
  int m_buySlotCurrency = 2;
  bool m_keepPage = false;
  int m_pageCount = 0;
  int32_t m_startTime = 0;
  int32_t m_totalTime = 0;
  int32_t m_speedUpCost = 0;
  int m_speedUpCurrency = 2;
  int m_currentPage = 0;
  KWRef<KWArray> m_sortedKeys;
  engine::RefPtr<engine::Array> m_outputSprites;
  engine::RefPtr<engine::Array> m_dragArrows;
  engine::RefPtr<engine::Array> m_operationSprites;
  // The maker's queue, lent by the maker.
  KWWeak<KWArray> m_makerOutputs;
  // The farm object shown; the main controller closes the window as it removes the object.
  engine::WeakPtr<TKUIObject> m_object;
  int m_mode = kModeOperations;
  int m_swallowedTouches = 0;
};
