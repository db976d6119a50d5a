// TKUIObject: the on-screen object of everything placed on the farm grid, bound to its model and
// one image. It gives every kind the same behaviour: touch state, a location proposed and then
// confirmed while the player moves it (recorded in the change set), isometric drawing order,
// rotation by mirroring, coloured footprint borders, a pixel hit test and off-screen culling.
// A kind may build its picture on first show: until a frame draws it or a caller asks for its
// image, it holds only its model, position, drawing order and culling size.
// Kinds override the virtual operations for taps, speed-ups, bubbles and analytics.
#pragma once

#include <cstdint>
#include <string>

#include "Classes/Backend/Models/TKObject.h"
#include "Classes/UI/PopUpFramework/TKLayer.h"
#include "GridPoint.h"
#include "GridSize.h"
#include "TKFarmDepth.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

class KWMap;
class VGProduct;

enum tk_kObjectTouchState {
  kObjectTouchStatePlaced = 0,
  kObjectTouchStateIdle = 1,
  kObjectTouchStateHeld = 2,
  kObjectTouchStateOverlap = 3,
  kObjectTouchStateDragged = 4,
  kObjectTouchStateSelected = 5,
};

enum tk_kRemoveOperationType {
  kRemoveOperationFromFarm = 0,
  kRemoveOperationToInventory = 1,
};

class TKUIObject : public TKLayer {
 public:
  static constexpr int kBorderLeftTag = 5000;
  static constexpr int kBorderRightTag = 5001;
  static constexpr int kBorderTopTag = 5002;
  static constexpr int kBorderBottomTag = 5003;

  // Holds a reference to the model and shows its picture (bottom centre at the position).
  TKUIObject(TKObject* model, const engine::Point& position, unsigned extraZ);
  ~TKUIObject() override;

  bool init() override { return true; }
  // Skips the whole object while it cannot be on screen, and takes it up again the frame it can.
  // An object on the farm layer unseen for a whole frame has its actions made dormant until it
  // shows again; its timers run on.
  void visit() override;
  void onEnter() override;
  void onExit() override;

  // Virtual operations, in slot order.
  TKObject* getobjectModel() override { return m_model.get(); }
  int getObjectType() override;
  void resourceNeededCallback(bool bought, int gemsPaid) override;
  virtual bool getIsMovable();
  virtual bool getIsDeletable();
  virtual bool getIsRotatable();
  // fromInventory: a bought item was taken from the inventory instead of being paid for.
  virtual void confirmMoveModelAndUIObjectToLoction(GridPoint location, const engine::Point& position, bool fromInventory);
  virtual bool handelClickOnObject();
  // The kind's first say on a tap, before the bubble, tutorial and click steps: true when it took
  // the tap itself (a box opens) or refuses it (while being removed).
  virtual bool takeTapFirst() { return false; }
  // What a tap opens after the object's click: nothing unless the kind opens something.
  virtual void openOnTap(const engine::Point& /*touch*/) {}
  virtual void replaceImagewithCCbi(bool firstPlacement);
  virtual bool handleCollisionOnObject();
  virtual void speedUpCurrentProcess();
  virtual void updateOrientationOnLoad(tk_kObjectOrientation orientation);
  virtual engine::Size getObjContentSize() { return m_contentSize; }
  virtual void adjustPolyShapes() {}
  virtual void applyBubbleEffect() {}
  // Fills the analytics fields of buying this object; the event id, or "" for none.
  virtual std::string populateLogInfoAngReturnBuyingEventKey(KWMap* info);
  virtual void removeSelfFromGrid(tk_kRemoveOperationType operation);
  // Whether the touch point (in world space) hits an opaque pixel of the object.
  virtual bool isMyTouch(const engine::Point& touchPoint);

  // Decorations that the catalogue lets go into the inventory.
  bool getIsInventoryMovable();

  void setObjContentSize(const engine::Size& size);
  GridSize getObjectSize() const;
  GridPoint getObjectLocation() const;
  GridPoint getCurrentLocation() const { return m_currentLocation; }
  void setCurrentLocation(GridPoint location) { m_currentLocation = location; }
  bool getIsDeleted() const { return m_deleted; }
  void setIsDeleted(bool deleted) { m_deleted = deleted; }
  int getObjectTouchState() const { return m_touchState; }
  void setObjectTouchState(int state) { m_touchState = state; }
  bool isInTutorialMode() const { return m_tutorialMode; }
  void setTutorialMode(bool on) { m_tutorialMode = on; }
  bool getIsNewlyBought() const { return m_newlyBought; }
  void setIsNewlyBought(bool bought) { m_newlyBought = bought; }
  bool getIsRotated() const { return m_rotated; }
  bool getIsBubbleEffectRunning() const { return m_bubbleEffectRunning; }
  void setIsBubbleEffectRunning(bool running) { m_bubbleEffectRunning = running; }
  bool getIsImageAnimationNode() const { return m_imageIsAnimationNode; }
  // The shown picture, built first if it still waits for its first show.
  engine::Sprite* getImage();
  // Builds the picture of a kind that waits for its first show; nothing once it is built.
  void ensureVisual();
  bool hasBuiltVisual() const { return !m_visualPending; }
  // Whether a frame skips the object: it lies outside the window at the farm's place and scale.
  bool isOutOfView();
  void setLayerPosition(const engine::Point& position) { setPosition(position); }

  // z := 48 x + 38 (y - height + 1) + extra, from the model's location and footprint, 16 bits.
  void calculateNewZIndex(unsigned extra);
  int16_t getZIndex() const { return m_zIndex; }
  // Recomputes the z index and reorders the object in the layer to it.
  void reOrder(engine::Node* layer, unsigned extra);

  // Moving: remember where the object was, propose places, then confirm one.
  void selectForMoving();
  // Where the object stood when its move began; (-1, -1) before any.
  GridPoint getLocationAtSelection() const { return m_locationAtSelection; }
  void proposeMoveModelAndUIObject(GridPoint location, const engine::Point& position);
  void setObjectAnUIModelLocation(GridPoint location, const engine::Point& position);
  void highlightObjectOnOverLap();
  void resetHighlight();

  void addBorders(const engine::Color3B& colour, bool unused);
  void updateBorders(const engine::Color3B& colour);
  void removeBorders();

  // 0 -> 2 -> 3 -> 1 -> 0.
  tk_kObjectOrientation getNextOrientationForRotation();
  void rotateClockWise();
  void rotateObject(bool flip);

 protected:
  // Tag of the constructor that leaves the picture to the first show: the culling size is read
  // from the picture's texture, nothing else of it is made.
  struct VisualOnFirstShow {};
  TKUIObject(TKObject* model, const engine::Point& position, unsigned extraZ, VisualOnFirstShow);
  // Makes the shown picture of a kind that waited; the base shows the model's picture, mirrored
  // as the model faces.
  virtual void buildVisual();
  // The tap selects the object and opens the attribute window over it.
  void openAttributeWindowOnTap(const engine::Point& touch);
  // Puts a new image in place of the current one (removed with cleanup); null leaves none.
  void replaceImage(engine::Sprite* image);
  // The buying event's fields: the product's buy price under "gems_paid" or "coins_paid" (by its
  // buy currency; 0 without a product) and idKey -> the model's store key. Nothing without a model.
  void addBuyingFields(KWMap* info, VGProduct* product, const char* idKey) const;
  void setImageIsAnimationNode(bool on) { m_imageIsAnimationNode = on; }
  // Tells the farm layer that the culling size may have changed.
  void contentSizeChanged();
  // The sprite's own picture that the static hit test reads.
  virtual std::string getStaticImageForTouch();

  bool m_tutorialMode = false;
  bool m_bordersShown = false;
  GridPoint m_currentLocation{-1, -1};
  bool m_deleted = false;
  bool m_rotated = false;
  GridPoint m_locationAtSelection{-1, -1};
  bool m_imageIsAnimationNode = false;
  int16_t m_zIndex = 0;
  engine::RefPtr<engine::Sprite> m_image;
  bool m_newlyBought = false;
  engine::Size m_contentSize;
  // Held from the constructor to the destructor.
  KWRef<TKObject> m_model;
  bool m_bubbleEffectRunning = false;
  int m_touchState = kObjectTouchStateIdle;
  void watch(unsigned frame);
  void unwatch();
  static void sleepUnseen(unsigned frame);
  // The frame it was last shown in, and whether it is in the list of awake objects.
  unsigned m_shownFrame = 0;
  bool m_watched = false;
  bool m_visualPending = false;

 private:
  // Puts a confirmed move of an already placed object back where it was selected.
  void restoreSelectedLocation();
  // The tutorial's step for the first placement of its maker.
  void markFirstMakerPlaced();
  void openShopIfRequired();
};
