// TKMainController: the farm scene's controller. Here so far: construction of the scene with
// its farm layer, tile layer, grids and HUD, the accessors, the objects the player is touching,
// removing a farm object, re-joining fences while one moves, the pending purchase, the floating
// bubble label, currency updates and the tear-down. Not built yet: loading the farm objects, taps,
// moves and placement (the end of a move after a purchase answers false), the features opened by
// featured items, the attribute window itself and the delegate callbacks.
#pragma once

#include <cstdint>
#include <string>

#include "GridPoint.h"
#include "KWArray.h"
#include "KWRef.h"
#include "KWObject.h"
#include "TKUIObject.h"
#include "TKUser.h"
#include "engine/Types.h"

// The currencies a change can move: 11 is the gem balance again, logged as 11.
enum kGPremiumItemType {
  kGPremiumItemTypeGems = 1,
  kGPremiumItemTypeCoins = 2,
  kGPremiumItemTypeVouchers = 3,
  kGPremiumItemTypeTrainPoints = 4,
  kGPremiumItemTypeGemsToo = 11,
};

class HelloWorld;
class TKAttributeWindow;
class TKControlLayer;
class TKOperation;
class TKExtendedGridController;
class TKGridController;
class TKShopPurchaseObjectDto;

namespace engine {
class Scene;
class TMXLayer;
}  // namespace engine

class TKMainController : public KWObject {
 public:
  static constexpr int kControlLayerTag = 1002;
  static constexpr int kBubbleLabelTag = 102;

  // Created on first use.
  static TKMainController* sharedMainController();
  // The controller or null; never creates it.
  static TKMainController* getMainController();

  engine::Scene* getMainScene() const { return m_scene; }
  HelloWorld* getMainLayer() const { return m_mainLayer; }
  TKControlLayer* getControlLayer() const { return m_controlLayer; }
  TKGridController* getGridController() const { return m_gridController; }
  TKExtendedGridController* getExtendedGridController() const { return m_extendedGridController; }
  engine::TMXLayer* getBackgroundTMXLayer() const { return m_backgroundLayer; }
  int getTouchDetectionType() const { return m_touchDetectionType; }

  // Plain references: the object being moved or placed, the one tapped last and the long-press
  // candidate.
  TKUIObject* getMovingObject() const { return m_movingObject; }
  void setMovingObject(TKUIObject* object) { m_movingObject = object; }
  // Whether a goods shortage may open a popup now: set when the attribute window opens or
  // refreshes, when an operation drag ends and before other features' confirming taps; cleared
  // when an operation icon whose item is held is picked up.
  bool getShowShortagePopUp() const { return m_showShortagePopUp; }
  void setShowShortagePopUp(bool show) { m_showShortagePopUp = show; }

  TKUIObject* getSelectedObject() const { return m_selectedObject; }
  void setSelectedObject(TKUIObject* object) { m_selectedObject = object; }
  TKUIObject* getTouchedObject() const { return m_touchedObject; }
  void setTouchedObject(TKUIObject* object) { m_touchedObject = object; }

  // The operation icon being dragged, or null: one drag at a time. Not retained; the icon
  // clears it when it goes.
  TKOperation* getCurrentOperation() const { return m_currentOperation; }
  void setCurrentOperation(TKOperation* operation) { m_currentOperation = operation; }
  // The open attribute window, or null; its parent owns it.
  TKAttributeWindow* getAttributeWindow() const { return m_attributeWindow; }
  void setAttributeWindow(TKAttributeWindow* window) { m_attributeWindow = window; }
  // Allows shortage popups again and repopulates an open window; nothing without one.
  void refreshAttributeWindow();

  // Hides the information bubble, the selection borders and the attribute window.
  void hideAttributeWindow();
  // Hides the information bubble unless keepInformationBox, forgets the selected object when
  // clearSelection, and removes the attribute window (none is built yet).
  void removeAttributeWindow(bool clearSelection, bool keepInformationBox);

  // A stroked label in the HUD's container (tag 102) that drifts by (dx, dy) while it fades
  // out over 3.5 s; the point is on the screen or on the farm layer. Unless replaceExisting,
  // nothing is shown while another such label is up.
  void addBubbleLabel(const std::string& text, const engine::Point& point, float dx, float dy, bool pointIsOnScreen,
                      const engine::Color3B& colour, bool replaceExisting);

  // The farm layer's touch calls. Here so far the least of each: a touch on the moving object
  // starts its drag (else the move is confirmed); the fifth long-press tick picks the touched
  // object for moving; a tap confirms a move or hands the tapped object its click; a drag step
  // proposes the moving object at the point; confirmMove places it where it stands or puts it
  // back. The drag offset, posting stops, animals, purchases and the attribute window are not
  // built yet, and the long-press bar only leaves a trace.
  bool getIsObjectDragging() const { return m_objectDragging; }
  void setIsObjectDragging(bool dragging) { m_objectDragging = dragging; }
  bool isObjectDraggingMode(GridPoint point, const engine::Point& touch);
  void objectSelectTouchEventAtModelPoint(GridPoint point, const engine::Point& touch);
  void singleTouchEventAtModelPoint(GridPoint point, const engine::Point& touch);
  bool applyCurrentActionOnTouchesMovedAtModelPoint(GridPoint point);
  void confirmMove();
  void updateSelectionBar(float percent, const engine::Point& point);
  void hideSelectionBar();

  // Takes the object's model off the farm and its sprite off the grid; false (nothing changes)
  // when the object may neither go into the inventory nor be deleted. The inventory is not
  // built yet, so a move into it is refused.
  bool removeObject(TKUIObject* object, tk_kRemoveOperationType operation);
  // While a fence is dragged (record false) and when its move is confirmed (record true): the
  // moving fence stands at point and the fences at its previous and new places are re-joined.
  void adjustFenceForModelPoint(GridPoint point, bool record);
  // Ends a move at the point; alreadyPaid for a purchase settled by a shortage popup. Not built
  // yet: answers false.
  bool applyCurrentActionOnTouchesEndAfterMoveAtModelPoint(GridPoint point, bool alreadyPaid);
  // Opens the feature behind a tapped featured item. Not built yet: leaves a trace only.
  void featureObjectsBubbleEffectCallback(int type, TKUIObject* object);

  // The bought item waiting for its price check (retained), or null.
  TKShopPurchaseObjectDto* getPurchaseObjInfo() const { return m_purchaseObjInfo; }
  void setPurchaseObjInfo(TKShopPurchaseObjectDto* purchase);

  // Every change of a balance: applies it and logs it as a currency record. The reason names
  // the change's source. Neither refreshes the HUD nor checks the balance: callers check
  // prices first and refresh the HUD after.
  void updateAndLogCurrency(int32_t amount, kGArithmaticOperationType operation, kGPremiumItemType currency,
                            const std::string& reason);

  // Forgets the singleton and releases the scene, layers and grids; the caller then releases
  // the controller itself.
  void flushMainController();

  // Items sold in the player's roadside shop, from a post reply. Not built yet: the sale
  // effects; the last list is kept.
  void handleShopItemSoldNotification(KWArray* items) { m_lastSoldItems = KWRef<KWArray>::retain(items); }
  KWArray* getLastSoldItems() const { return m_lastSoldItems.get(); }
  // The new-gift mark on the gift catalogue button. Not built yet: the calls are counted.
  void addNotificationIconOnGiftCatalog() { ++m_giftCatalogNotices; }
  int getGiftCatalogNoticeCount() const { return m_giftCatalogNotices; }

 private:
  TKMainController();
  ~TKMainController() override;

  engine::Scene* m_scene = nullptr;
  HelloWorld* m_mainLayer = nullptr;
  TKControlLayer* m_controlLayer = nullptr;
  int m_touchDetectionType = 1;
  bool m_showShortagePopUp = false;
  TKGridController* m_gridController = nullptr;
  TKExtendedGridController* m_extendedGridController = nullptr;
  engine::TMXLayer* m_backgroundLayer = nullptr;
  TKUIObject* m_movingObject = nullptr;
  TKUIObject* m_selectedObject = nullptr;
  TKUIObject* m_touchedObject = nullptr;
  TKOperation* m_currentOperation = nullptr;
  TKAttributeWindow* m_attributeWindow = nullptr;
  TKShopPurchaseObjectDto* m_purchaseObjInfo = nullptr;
  bool m_objectDragging = false;
  bool m_flushed = false;
  KWRef<KWArray> m_lastSoldItems;
  int m_giftCatalogNotices = 0;
};
