// TKMainController: the farm scene's controller. It builds the scene with its farm layer, tile
// layer, grids and HUD, loads the farm objects onto it, keeps the objects the player is touching,
// opens and removes the attribute window, shows the floating bubble label and the long-press bar,
// scrolls the farm layer, runs the pause tasks, removes farm objects, reports the Facebook id and
// answers the social login and partner services. Taps go to the object under the finger in a fixed
// order; a long press picks an object up, a drag moves it and a drop places it, paying for a new
// one bought in the build shop.
#pragma once

#include <cstdint>
#include <string>

#include "Classes/Farm/GridPoint.h"
#include "Classes/Farm/TKUIObject.h"
#include "Classes/GameState/TKPostingHold.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Main/TKPremiumItemType.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"
#include "services/social/SLCSocialWrapperDelegate.h"
#include "services/tessera/TesseraWrapperDelegate.h"
#include "virtual_goods/network/VGRequestHandlerDelegate.h"

class TKGiftManager;
class HelloWorld;
class TKAttributeWindow;
class TKControlLayer;
class TKOperation;
class TKUIRoadsideShop;
class VGRequestHandler;
class TKExtendedGridController;
class TKFarm;
class TKGridController;
class TKShopPurchaseObjectDto;
class VGObject;

class TKMainController : public KWObject,
                         public VGRequestHandlerDelegate,
                         public SLCSocialWrapperDelegate,
                         public TesseraWrapperDelegate {
 public:
  static constexpr int kControlLayerTag = 1002;
  static constexpr int kBubbleLabelTag = 102;
  // Children of the farm layer.
  static constexpr int kTruckNodeTag = 1;
  static constexpr int kCustomerNodeTag = 2;
  static constexpr int kRaccoonTag = 3;
  static constexpr int kRaccoonZOrder = 3134;
  // Seconds away after which the daily-login streak starts again.
  static constexpr int64_t kDailyLoginStreakBreak = 172800;
  // The long-press bar's arrows.
  static constexpr int kSelectionArrowTags[3] = {997, 998, 999};
  static constexpr int kFacebookUpdateTag = 1;

  // Created on first use.
  static TKMainController* sharedMainController();
  // The controller or null; never creates it.
  static TKMainController* getMainController();

  engine::Scene* getMainScene() const { return m_scene.get(); }
  HelloWorld* getMainLayer() const { return m_mainLayer.get(); }
  TKControlLayer* getControlLayer() const { return m_controlLayer.get(); }
  TKGridController* getGridController() const { return m_gridController.get(); }
  TKExtendedGridController* getExtendedGridController() const { return m_extendedGridController.get(); }
  engine::TMXLayer* getBackgroundTMXLayer() const { return m_backgroundLayer.get(); }
  int getTouchDetectionType() const { return m_touchDetectionType; }
  // 1 when the home's sprite answers touches on its own cells, else 2.
  void decideTouchDetectionType();

  bool getIgnoreObjectClick() const { return m_ignoreObjectClick; }
  void setIgnoreObjectClick(bool ignore) { m_ignoreObjectClick = ignore; }
  // The shortage-popup flag under its other name (see getShowShortagePopUp): set whenever the
  // attribute window opens or refreshes; the operation icons read and clear it.
  bool getOperationsAllowed() const { return m_showShortagePopUp; }
  void setOperationsAllowed(bool allowed) { m_showShortagePopUp = allowed; }
  GridPoint getDragOffset() const { return m_dragOffset; }
  void setDragOffset(GridPoint offset) { m_dragOffset = offset; }

  // Puts the current farm on the farm layer and shows it (or the opening story): sprites, grids,
  // truck, scenery, ambient sound, posting, start-up popups and the daily-login raccoon.
  void loadObjects();
  // Lets the orders manager place new orders on the board's free positions.
  void fillFreeOrderPositions();
  // Puts one roadside customer with a default order on the farm layer, carried by a plain node
  // (tag 2). Nothing in the game calls it yet.
  void loadRandomCustomers();
  // Resets pan and zoom, ends a move in progress and scrolls to the home location.
  void adjustLayerPositionOnLoad();
  // The train's edge sprite and the surrounding scenery.
  void addFarmBoundaries();
  // Places the raccoon when the daily-login bonus is due (a new local calendar day); two days or
  // more since the last free pick also break the daily-login streak.
  void checkToAddDailyLoginRaccon();
  // Day after account creation (1 on the creation day), 0 when the creation lies ahead.
  static int returnDay(int64_t serverTime, int64_t createdTime);
  // The partner event for a return day: "Return2ndDay", "Return3rdDay", "Return4rdDay", else
  // empty.
  static std::string returnDayEventName(int day);

  // App going to the background: closes the attribute window and, on the own farm, forces a post
  // when none happened within the close threshold.
  void performGamePauseTasks();

  // Plain references: the object being moved or placed, the one tapped last and the long-press
  // candidate.
  TKUIObject* getMovingObject() const { return m_movingObject.get(); }
  // Clearing the moving object ends the move, and with it the move's posting hold.
  void setMovingObject(TKUIObject* object) {
    m_movingObject = object;
    if (!object) m_moveHold.release();
  }
  // Posting is held from a pick-up or drag until the move ends (placed, put back, dropped or
  // refused); the hold is closed once, whichever way the move ends.
  void releaseMovePosting() { m_moveHold.release(); }
  bool isMovePostingHeld() const { return m_moveHold.isHeld(); }
  // Whether a goods shortage may open a popup now: set when the attribute window opens or
  // refreshes, when an operation drag ends and before other features' confirming taps; cleared
  // when an operation icon whose item is held is picked up.
  bool getShowShortagePopUp() const { return m_showShortagePopUp; }
  void setShowShortagePopUp(bool show) { m_showShortagePopUp = show; }

  TKUIObject* getSelectedObject() const { return m_selectedObject.get(); }
  void setSelectedObject(TKUIObject* object) { m_selectedObject = object; }
  TKUIObject* getTouchedObject() const { return m_touchedObject.get(); }
  void setTouchedObject(TKUIObject* object) { m_touchedObject = object; }

  // The operation icon being dragged, or null: one drag at a time. Not retained; the icon
  // clears it when it goes.
  TKOperation* getCurrentOperation() const { return m_currentOperation.get(); }
  void setCurrentOperation(TKOperation* operation);
  // The window over the moving or selected object, added to node; none while popups are blocked.
  void createAttributeWindow(engine::Node* node, const engine::Point& point);
  // Allows shortage popups again and repopulates an open window; nothing without one.
  void refreshAttributeWindow();
  // Hides the information bubble, the selection borders and the attribute window.
  void hideAttributeWindow();
  // Hides the information bubble unless keepInformationBox, forgets the selected object when
  // clearSelection, and removes the attribute window, which also ends a move in progress.
  void removeAttributeWindow(bool clearSelection, bool keepInformationBox);
  TKAttributeWindow* getAttributeWindow() const { return m_attributeWindow.get(); }
  void adjustTutorialArrowPositionOnAttributWindow();

  // A stroked label in the HUD's container (tag 102) that drifts by (dx, dy) while it fades
  // out over 3.5 s; the point is on the screen or on the farm layer. Unless replaceExisting,
  // nothing is shown while another such label is up.
  void addBubbleLabel(const std::string& text, const engine::Point& point, float dx, float dy, bool pointIsOnScreen,
                      const engine::Color3B& colour, bool replaceExisting);
  void removeBubbleLabel(engine::Node* label);
  // Font size of the bubble label for a window width.
  static float bubbleFontSize(float windowWidth);
  // Scrolls the farm layer so that the cell is at the window's centre (its design centre when
  // designCentre), kept inside the map; at once for duration 0.
  void moveLayerToModelPoint(GridPoint point, float duration, bool designCentre);

  // The farm layer's touch calls. The dragging flag is set while the touch holds the moving
  // object.
  bool getIsObjectDragging() const { return m_objectDragging; }
  void setIsObjectDragging(bool dragging) { m_objectDragging = dragging; }
  // A new touch: true when it grabs the moving object; a touch elsewhere ends the move.
  bool isObjectDraggingMode(GridPoint point, const engine::Point& touch);
  // The long press ended on the selected (or touched) object: it becomes the moving object.
  void objectSelectTouchEventAtModelPoint(GridPoint point, const engine::Point& touch);
  // A finished tap: ends a move, else the raccoon, the object under the finger, then the truck,
  // train, mole mine and coming-soon cells.
  void singleTouchEventAtModelPoint(GridPoint point, const engine::Point& touch);
  // On a neighbour's farm only trees that need help, stalls, mailboxes and mystery boxes answer.
  bool ignoreObjectOnNeighbor(TKUIObject* object);
  void handelClickOnObjects(TKUIObject* object);
  // What the kinds' taps open: the object becomes the selected one, and the attribute window
  // opens over it.
  void selectObject(TKUIObject* object);
  void selectAndOpenWindow(TKUIObject* object, const engine::Point& touch);
  bool handleSpecialObjsSingleTouchEvent(GridPoint point, const engine::Point& touch);
  void comingSoonClicks(GridPoint point, const engine::Point& touch);
  static bool isComingSoonCell(GridPoint point);
  // Drags the moving object to the point plus the drag offset; false without one.
  bool applyCurrentActionOnTouchesMovedAtModelPoint(GridPoint point);
  // Places the moving object where it stands, or puts it back (a new one is removed and the
  // shop reopens). Always ends the move's posting hold.
  void confirmMove();
  // Whether a new object may be dropped at the point: owned in the inventory or affordable
  // (a shortage popup may decide later through the shop purchase).
  bool checkObjectPurchased(GridPoint point);
  // True when a placed object took the new cells and stays in move mode.
  bool setDragTouchEndLocationOfObject(GridPoint point);
  // Pays for the moving object in its buy currency and grants its experience.
  void purchaseProposedObject();
  // A new object of the catalogue item under the finger, being placed.
  void createAndProposeUIObject(VGObject* item, tk_kObjectType kind, engine::Touch* touch);
  void addAndProposeObject(TKUIObject* object);
  void addObjectToLayer(TKUIObject* object);
  // Puts the moving animal into the pen at the point; true when the pen has room for another.
  bool addAnimal(TKUIObject* animal, GridPoint point);
  void confirmAnimalAddition(GridPoint point);
  // The offset from the point to the object's cell, or (0, 0).
  void setTouchDiffFromBaseForDrag(GridPoint point, TKUIObject* object);
  // The long-press bar of three arrows above the point, filled by percent; made on first use.
  void updateSelectionBar(float percent, const engine::Point& point);
  void hideSelectionBar();
  engine::Sprite* getSelectionBar() const { return m_selectionBar.get(); }

  // Takes the object's model off the farm and its sprite off the grid; false (nothing changes)
  // when the object may neither go into the inventory nor be deleted, or the inventory refuses
  // it. The sprite stays on the layer.
  bool removeObject(TKUIObject* object, tk_kRemoveOperationType operation);
  void removeExpandadObject(TKUIObject* object);
  // After a farm action at a farm-layer point: a drawn free item flies into storage from there,
  // with a burst of particles.
  void checkAndGenerateTool(const engine::Point& point);
  // Raises the barn or silo one level against its materials; false when nothing changed.
  bool upgradeStorage(TKUIObject* object);
  // While a fence is dragged (record false) and when its move is confirmed (record true): the
  // moving fence stands at point and the fences at its previous and new places are re-joined.
  void adjustFenceForModelPoint(GridPoint point, bool record);
  // Ends a drag at the point; alreadyPaid for a purchase settled by a shortage popup. True when
  // the drop was handled.
  bool applyCurrentActionOnTouchesEndAfterMoveAtModelPoint(GridPoint point, bool alreadyPaid);
  // Opens the feature behind a tapped featured item once its bubble has played.
  void featureObjectsBubbleEffectCallback(int type, TKUIObject* object);

  // The bought item waiting for its price check (retained), or null.
  TKShopPurchaseObjectDto* getPurchaseObjInfo() const { return m_purchaseObjInfo.get(); }
  TKShopPurchaseObjectDto* getPurchaseObjectInfo() const { return m_purchaseObjInfo.get(); }
  void setPurchaseObjInfo(TKShopPurchaseObjectDto* purchase);

  // The stall sprite registers itself while it exists; not owned.
  void setRoadSideShopUIInstance(TKUIRoadsideShop* stall);
  TKUIRoadsideShop* getRoadSideShopUIInstance() const { return m_roadSideShop.get(); }
  // Sold roadside slots from a post reply, to the stall and the open shop popup; the last list
  // is kept.
  void handleShopItemSoldNotification(KWArray* soldItems);
  KWArray* getLastSoldItems() const { return m_lastSoldItems.get(); }

  // Sends a changed Facebook id to the game server (one request at a time; the user keeps the
  // new id whatever the reply).
  void checkToUpdateFacebookIdOnServer(const std::string& facebookId);
  VGRequestHandler* getFacebookRequest() const { return m_facebookRequest.get(); }
  void vgRequestSucess(VGRequestHandler* handler) override;
  void vgRequestFailed(VGRequestHandler* handler, unsigned int code) override;

  void SLSocialWrapperSuccess(SLCUser* user) override;
  void SLSocialWrapperInstalledFriendsSuccess(const std::string& first, const std::string& second) override;
  void socialProcessStarted() override;
  void socialProcessEnded() override;
  void tesseraProcessStarted() override;
  void tesseraProcessEnded() override;

  // Every change of a balance: applies it to the game state's user and logs it as a currency
  // record. The reason names the change's source. Neither refreshes the HUD nor checks the
  // balance: callers check prices first and refresh the HUD after. Static: a reward is credited
  // whether or not the farm scene stands; the controller only flies its icons.
  static void updateAndLogCurrency(int32_t amount, kGArithmaticOperationType operation,
                                   kGPremiumItemType currency, const std::string& reason);

  // Forgets the singleton and releases the scene, layers and grids; the caller then releases
  // the controller itself.
  void flushMainController();

  // On the own farm the mailbox blinks while the special item sale runs.
  void setVisibilityOfMailBoxBlinking();

  // Outside a visit, with new gift cards pending, the badge on the gift catalogue object; each
  // call is counted.
  void addNotificationIconOnGiftCatalog();
  int getGiftCatalogNoticeCount() const { return m_giftCatalogNotices; }

 private:
  void placeObject(TKObject* model, bool expansion, bool replaceImageFirst, tk_kObjectType kind);
  void placeList(KWArray* models, bool expansion, tk_kObjectType kind);
  // The steps of loadObjects.
  void placeFarmObjects(bool visiting);
  void reserveFarmChildren(TKFarm* farm, bool visiting);
  void playAmbientSound();
  // The farm scene once the opening story has been seen, else the story.
  void showFarmOrStory();
  // Posting, start-up popups, the like step, the daily-login raccoon and the return-day events.
  void runStartUpFlow(bool visiting);
  void placeVisitedFarmsGiftBoxes(TKGiftManager* gifts);
  void addTruck();
  void reportReturnDay();
  void releaseFacebookRequest();
  // A featured item's feature once its product is active and unlocked.
  void openFeaturedItem(int type, TKUIObject* object);
  void openFeaturePopUp(int type);
  // The orders popup, once until it clears the ignore-click flag.
  void openOrdersBoard();
  // The refusal messages of a drop, at a farm-layer point.
  void showFloatingMessage(const std::string& key, const engine::Point& point);
  // Ends the move of a refused new object: off the layer, forgotten, nothing charged.
  void dropMovingObject();
  // A move that may not stand: a placed object goes back to the cells it was picked up from, a
  // new one is dropped.
  void refuseMove(TKUIObject* object, bool bought);
  // A tap that hit an object: its filters, its click and what its kind opens.
  void tapObject(TKUIObject* object, GridPoint point, const engine::Point& touch);
  // The farm now shown, or null.
  static TKFarm* currentFarm();
  static bool isAnimalSprite(TKUIObject* object);
  // The tree sprite's state, or -1 for any other sprite.
  static int treeStateOf(TKUIObject* object);
  // A bubble label rising from a farm-layer point.
  void showFloatingText(const std::string& text, const engine::Point& point);
  // A pen of the animal's type with room at the point.
  bool penWithRoomAt(TKUIObject* animal, GridPoint point);
  // Why the animal cannot go into the pen at the point (or onto grass).
  void showAnimalRefusal(TKUIObject* animal, GridPoint point);
  TKMainController();
  ~TKMainController() override;

  engine::RefPtr<engine::Scene> m_scene;
  engine::RefPtr<HelloWorld> m_mainLayer;
  // The shared HUD, a child of the scene while the farm shows.
  engine::WeakPtr<TKControlLayer> m_controlLayer;
  bool m_ignoreObjectClick = false;
  // A child of the scene.
  engine::WeakPtr<engine::Sprite> m_selectionBar;
  int m_touchDetectionType = 1;
  bool m_showShortagePopUp = false;
  KWRef<TKGridController> m_gridController;
  KWRef<TKExtendedGridController> m_extendedGridController;
  engine::RefPtr<engine::TMXLayer> m_backgroundLayer;
  // Farm sprites, held by the farm layer: they read null once they go.
  engine::WeakPtr<TKUIObject> m_movingObject;
  TKPostingHold m_moveHold;
  engine::WeakPtr<TKUIObject> m_selectedObject;
  engine::WeakPtr<TKUIObject> m_touchedObject;
  // An operation sprite of the attribute window.
  engine::WeakPtr<TKOperation> m_currentOperation;
  GridPoint m_dragOffset{0, 0};
  engine::WeakPtr<TKUIRoadsideShop> m_roadSideShop;
  engine::RefPtr<TKShopPurchaseObjectDto> m_purchaseObjInfo;
  KWRef<VGRequestHandler> m_facebookRequest;
  bool m_objectDragging = false;
  // Held by the node it was opened on.
  engine::WeakPtr<TKAttributeWindow> m_attributeWindow;
  bool m_flushed = false;
  KWRef<KWArray> m_lastSoldItems;
  int m_giftCatalogNotices = 0;
};
