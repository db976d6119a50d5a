// TKMainController: picking objects up, dragging, dropping, paying for new ones and putting
// animals into pens.
#include "TKMainController.h"

#include "Classes/Farm/TKFarmDepth.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/Backend/Models/TKAnimal.h"
#include "Classes/Backend/Models/TKHabitant.h"
#include "Classes/Catalogue/FarmObjects/TKVGProduct.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/Farm/TKExtendedGridController.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/Farm/TKGridController.h"
#include "Classes/Farm/TKShopPurchaseObjectDto.h"
#include "Classes/Farm/TKUIAnimal.h"
#include "Classes/Farm/TKUIDecoration.h"
#include "Classes/Farm/TKUIHabitant.h"
#include "Classes/Farm/TKUIObjectFactory.h"
#include "Classes/Farm/TKUITree.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Levels/TKLevelController.h"
#include "Classes/Storage/TKInventoryManager.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/AttributeWindow/TKAttributeWindow.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "virtual_goods/catalogue/VGProduct.h"

namespace {
// Coordinate value for an object that holds no cell: addAndProposeObject parks new objects at
// (255, 255), and offGrid tests for it.
constexpr int32_t kOffGrid = 255;
// Border colours for a dragged animal: red while the cell under it has no pen of its type with
// room, yellow once it has.
const engine::Color3B kNoPenBorder(255, 0, 0);
const engine::Color3B kPenBorder(255, 225, 0);

// One bad coordinate is enough: (255, 10) and (-1, 4) are both off the grid, while (0, 0) is on
// it.
bool offGrid(GridPoint point) {
  return point.x < 0 || point.y < 0 || point.x == kOffGrid || point.y == kOffGrid;
}

struct BuyPrice {
  kGPremiumItemType currency;
  int value;
};

// The catalogue product's price in its buy currency.
BuyPrice buyPriceOf(VGObject* item) {
  auto* product = dynamic_cast<VGProduct*>(item);
  return {static_cast<kGPremiumItemType>(TKUtil::getBuyCurrencyType(product)), TKUtil::getBuyPrice(product)};
}
}  // namespace

// ---- moving and placing ----

TKFarm* TKMainController::currentFarm() {
  // Null when there is no farm manager, so callers test the result before using it.
  TKFarmManager* farms = TKGameState::sharedGameState()->getFarmManager();
  return farms ? farms->getCurrentFarm() : nullptr;
}

bool TKMainController::isAnimalSprite(TKUIObject* object) { return dynamic_cast<TKUIAnimal*>(object) != nullptr; }

int TKMainController::treeStateOf(TKUIObject* object) {
  auto* tree = dynamic_cast<TKUITree*>(object);
  // Anything that is not a tree gives -1, which lets callers compare states without checking the
  // type first.
  return tree ? tree->getCurrentState() : -1;
}

void TKMainController::showFloatingMessage(const std::string& key, const engine::Point& point) {
  showFloatingText(KWLocaleManager::sharedInstance()->getValueForKey(key), point);
}

// Keeps the distance from the touched cell to the object's own cell, so that a drag does not make
// the object jump under the finger. With the object at (10, 12) and a touch at (11, 13) the offset
// is (-1, -1); when the finger reaches (15, 20), applyCurrentActionOnTouchesMovedAtModelPoint aims
// for (14, 19).
void TKMainController::setTouchDiffFromBaseForDrag(GridPoint point, TKUIObject* object) {
  // The point (0, 0) stands for "no touched cell" here and clears the offset, just as a null
  // object does.
  if (!object || (point.x == 0 && point.y == 0)) {
    m_dragOffset = makeGridPoint(0, 0);
    return;
  }
  const GridPoint location = object->getObjectLocation();
  m_dragOffset = makeGridPoint(location.x - point.x, location.y - point.y);
}

// Picks up the selected object, or failing that the touched one, and makes it the moving object.
// The touch handlers below then drag it and confirmMove settles it.
void TKMainController::objectSelectTouchEventAtModelPoint(GridPoint point, const engine::Point& touch) {
  if (TKFarm* farm = currentFarm()) farm->resetGrowingCropsArray();
  // With a move already under way this touch ends it and picks up nothing new. The pointer is
  // cleared afterwards because confirmMove returns early for an object in the held state and
  // leaves it set.
  if (m_movingObject) {
    confirmMove();
    setMovingObject(nullptr);
    return;
  }
  TKUIObject* picked = m_selectedObject.get() ? m_selectedObject.get() : m_touchedObject.get();
  if (!picked) return;
  if (treeStateOf(picked) == TKUITree::kStateRemoving) return;
  if (!picked->getIsMovable()) return;
  // picked is a raw pointer taken from members that are cleared further down, so this reference
  // keeps the object alive until the method ends.
  engine::RefPtr<TKUIObject> held = engine::RefPtr<TKUIObject>::retain(picked);
  removeAttributeWindow(false, false);
  m_movingObject = picked;
  createAttributeWindow(m_scene.get(), touch);
  m_selectedObject = nullptr;
  m_touchedObject = nullptr;
  setTouchDiffFromBaseForDrag(point, picked);
  // adjustFenceForModelPoint reads the current location as the cell the fence is leaving, so it
  // has to start at the pick-up cell.
  picked->setCurrentLocation(picked->getObjectLocation());
  picked->selectForMoving();
  m_moveHold.hold();
}

// Returns true while the touch is on the moving object, which keeps the drag going. A touch
// elsewhere counts as putting the object down: it is settled at the location it has now and the
// answer is false.
bool TKMainController::isObjectDraggingMode(GridPoint point, const engine::Point& touch) {
  if (!m_movingObject) {
    // A move whose object went another way (removed, or gone with its layer) ends here.
    m_moveHold.release();
    return false;
  }
  if (m_movingObject->isMyTouch(touch)) {
    // An overlap must survive this touch, because setDragTouchEndLocationOfObject and confirmMove
    // read that state to decide whether the cells can be taken.
    if (m_movingObject->getObjectTouchState() != kObjectTouchStateOverlap) {
      m_movingObject->setObjectTouchState(kObjectTouchStateDragged);
    }
    setTouchDiffFromBaseForDrag(point, m_movingObject.get());
    m_moveHold.hold();
    return true;
  }
  // A new object keeps its state, so that an overlap is still there for confirmMove to refuse. An
  // object from the farm becomes placed, which also takes it out of the held state that
  // confirmMove would not act on.
  if (!m_movingObject->getIsNewlyBought()) m_movingObject->setObjectTouchState(kObjectTouchStatePlaced);
  if (isAnimalSprite(m_movingObject.get())) {
    confirmAnimalAddition(m_movingObject->getObjectLocation());
  } else {
    confirmMove();
  }
  return false;
}

// One step of a drag: it shows whether the target would do and moves the sprite. The grid is not
// written until the touch ends.
bool TKMainController::applyCurrentActionOnTouchesMovedAtModelPoint(GridPoint point) {
  TKUIObject* object = m_movingObject.get();
  if (!object) return false;
  const GridPoint target = makeGridPoint(point.x + m_dragOffset.x, point.y + m_dragOffset.y);
  const engine::Point pixel = Settings::getPositionAt(m_backgroundLayer.get(), target);
  if (m_extendedGridController && m_extendedGridController->isValidLocationToMove(target, object, m_backgroundLayer.get())) {
    object->resetHighlight();
    // Fences are joined afresh at the new cell as a preview, with record false; the recorded
    // adjustment comes from confirmMove.
    if (target != object->getObjectLocation()) adjustFenceForModelPoint(target, false);
  } else if (!isAnimalSprite(object)) {
    object->highlightObjectOnOverLap();
  } else {
    // For an animal the question is not whether the cells are free but whether a pen of its type
    // with room lies there, so it gets a coloured border instead of the overlap highlight.
    object->updateBorders(penWithRoomAt(object, target) ? kPenBorder : kNoPenBorder);
  }
  // The sprite follows the finger over unsuitable cells too; a refusal waits for the drop.
  object->setLayerPosition(pixel);
  if (m_attributeWindow) m_attributeWindow->adjustPosition(false);
  return true;
}

// Ends a drag. A new object that is not paid for must first pass checkObjectPurchased, then
// setDragTouchEndLocationOfObject tries the cell, and what that leaves open goes to confirmMove.
// False means there was nothing to drop or the purchase check said no.
bool TKMainController::applyCurrentActionOnTouchesEndAfterMoveAtModelPoint(GridPoint point, bool alreadyPaid) {
  if (m_selectedObject) {
    hideSelectionBar();
    m_selectedObject = nullptr;
  }
  m_dragOffset = makeGridPoint(0, 0);
  TKUIObject* object = m_movingObject.get();
  if (!object) return false;
  // The calls below can clear m_movingObject and take the object off its layer, yet its position
  // is still read afterwards.
  engine::RefPtr<TKUIObject> held = engine::RefPtr<TKUIObject>::retain(object);
  if (object->getIsNewlyBought() && !alreadyPaid && !checkObjectPurchased(point)) return false;
  // False has two meanings: the object overlaps, or it is new and has just been proposed at this
  // cell. Both go on to confirmMove, which pays for a new object or refuses it.
  if (setDragTouchEndLocationOfObject(point)) return true;
  // A new object can arrive here without being short of space, and refuseMove shows this message
  // itself, so it is limited to objects already owned.
  if (!object->getIsNewlyBought()) showFloatingMessage("NOT_ENOUGH_SPACE", object->getPosition());
  confirmMove();
  return true;
}

// Discards the moving object: drag state and sprite go, but grid cells are not touched. A caller
// whose object may be in the grid has to clear them first, as refuseMove does.
void TKMainController::dropMovingObject() {
  TKUIObject* object = m_movingObject.get();
  setMovingObject(nullptr);
  m_objectDragging = false;
  if (object) {
    engine::RefPtr<TKUIObject> held = engine::RefPtr<TKUIObject>::retain(object);
    object->removeBorders();
    if (object->getParent()) object->removeFromParentAndCleanup(true);
  }
}

// Decides whether a new object may be dropped at the point. An animal needs a pen with room and
// other objects need free cells; after that either an item in the inventory or the price check
// must allow it. The payment itself is made later by purchaseProposedObject.
bool TKMainController::checkObjectPurchased(GridPoint point) {
  TKUIObject* object = m_movingObject.get();
  if (!object) return false;
  if (isAnimalSprite(object)) {
    if (!penWithRoomAt(object, point)) {
      showAnimalRefusal(object, point);
      setPurchaseObjInfo(nullptr);
      dropMovingObject();
      return false;
    }
  } else if (object->getObjectTouchState() == kObjectTouchStateOverlap) {
    // This has to come before dropMovingObject, since adjustFenceForModelPoint does nothing once
    // m_movingObject is cleared.
    if (object->getObjectType() == kObjectTypeDecoration) adjustFenceForModelPoint(object->getObjectLocation(), false);
    showFloatingMessage("NOT_ENOUGH_SPACE", object->getPosition());
    dropMovingObject();
    // Back to the shop, as for any other refused new object.
    if (m_controlLayer) m_controlLayer->openShop(0, "");
    return false;
  }
  TKObject* model = object->getobjectModel();
  if (!model) return false;
  TKInventoryManager* inventory = TKGameState::sharedGameState()->getInventoryManager();
  // One item in the inventory is enough and needs no price check. No purchase record is made on
  // this path, and confirmMove then takes the item from the inventory.
  if (inventory && inventory->getInventoryCountForItem(model->getStoreKey()) >= 1) return true;
  KWRef<TKShopPurchaseObjectDto> purchase = KWRef<TKShopPurchaseObjectDto>::adopt(new TKShopPurchaseObjectDto(
      model->getVGObject(), static_cast<tk_kObjectType>(object->getObjectType()), point));
  // The record outlives this method: confirmMove reads it as a pending purchase, and
  // purchaseProposedObject pays through it and clears it.
  setPurchaseObjInfo(purchase.get());
  const BuyPrice price = buyPriceOf(model->getVGObject());
  KWRef<TKResourceChecker> checker = KWRef<TKResourceChecker>::adopt(new TKResourceChecker(purchase.get()));
  return checker->canPurchaseItemWithPrice(price.value, price.currency, true, true);
}

// Writes the drop to the grid and proposes the new location. True means the drop is finished, as
// for an animal or an object already on the farm; false sends the caller on to confirmMove.
bool TKMainController::setDragTouchEndLocationOfObject(GridPoint point) {
  TKUIObject* object = m_movingObject.get();
  if (!object) return false;
  if (isAnimalSprite(object)) {
    confirmAnimalAddition(point);
    return true;
  }
  if (object->getObjectTouchState() == kObjectTouchStateOverlap) return false;
  // Read before the object is proposed at the new point, because the grid needs the old cells to
  // move the entry.
  const GridPoint location = object->getObjectLocation();
  if (m_gridController) {
    // An object without cells of its own gets them written fresh. One that is already in the grid
    // is moved, which takes its old location as well as the new point.
    if (offGrid(location) || object->getIsNewlyBought()) {
      m_gridController->updateObjectAreaGrid(object, point, object->getObjectSize(), m_backgroundLayer.get());
    } else {
      m_gridController->moveTKUIObjectInObjectAreaGrid(location, point, m_backgroundLayer.get());
    }
  }
  object->proposeMoveModelAndUIObject(point, Settings::getPositionAt(m_backgroundLayer.get(), point));
  // A new object still has to be paid for or taken from the inventory, so it is reported as
  // unfinished.
  return !object->getIsNewlyBought();
}

void TKMainController::refuseMove(TKUIObject* object, bool bought) {
  const GridPoint location = object->getObjectLocation();
  showFloatingMessage("NOT_ENOUGH_SPACE", object->getPosition());
  adjustFenceForModelPoint(location, true);
  if (bought) setPurchaseObjInfo(nullptr);
  // Cells left pointing at this object are cleared, bought or not: it leaves them now.
  if (m_gridController && !offGrid(location) &&
      (!bought || m_gridController->getUIObjectAtModelPoint(location) == object)) {
    m_gridController->updateObjectAreaGrid(nullptr, location, object->getObjectSize(), m_backgroundLayer.get());
  }
  const bool placedBefore = !object->getIsNewlyBought() && !offGrid(object->getLocationAtSelection());
  if (placedBefore) {
    // A placed object never leaves both grid and scene while its model stays on the farm: it
    // goes back to the cells it was picked up from.
    const GridPoint back = object->getLocationAtSelection();
    object->resetHighlight();
    object->confirmMoveModelAndUIObjectToLoction(back, Settings::getPositionAt(m_backgroundLayer.get(), back), false);
    if (m_gridController) {
      m_gridController->updateObjectAreaGrid(object, back, object->getObjectSize(), m_backgroundLayer.get());
    }
    object->reOrder(m_mainLayer.get(), kFarmDepthPlaced);
    object->removeBorders();
    m_movingObject = nullptr;
    m_objectDragging = false;
  } else {
    dropMovingObject();
  }
}

void TKMainController::confirmMove() {
  TKGameState* state = TKGameState::sharedGameState();
  TKUIObject* object = m_movingObject.get();
  if (!object || object->getObjectTouchState() == kObjectTouchStateHeld) {
    m_moveHold.release();
    return;
  }
  engine::RefPtr<TKUIObject> held = engine::RefPtr<TKUIObject>::retain(object);
  hideSelectionBar();
  state->stopPosting();
  const GridPoint location = object->getObjectLocation();
  const bool overlapping = object->getObjectTouchState() == kObjectTouchStateOverlap;
  const bool bought = m_purchaseObjInfo != nullptr;
  if (offGrid(location) || (bought && (overlapping || object->getObjectType() == kObjectTypeAnimal))) {
    refuseMove(object, bought);
    if (m_controlLayer) m_controlLayer->openShop(0, "");
    state->resumePosting();
    m_moveHold.release();
    return;
  }
  if (bought && !overlapping && m_gridController) {
    m_gridController->updateObjectAreaGrid(object, location, object->getObjectSize(), m_backgroundLayer.get());
  }
  bool fromInventory = false;
  if (object->getIsNewlyBought()) {
    TKObject* model = object->getobjectModel();
    TKInventoryManager* inventory = state->getInventoryManager();
    if (model && inventory && inventory->isItemExistInInventory(model->getStoreKey()) &&
        inventory->consumeItemForKey(model->getStoreKey(), 1)) {
      fromInventory = true;
    } else {
      purchaseProposedObject();
    }
  }
  const GridPoint start = object->getLocationAtSelection();
  object->resetHighlight();
  object->confirmMoveModelAndUIObjectToLoction(location, Settings::getPositionAt(m_backgroundLayer.get(), location), fromInventory);
  const bool moved = location != start;
  if (moved && !offGrid(start)) adjustFenceForModelPoint(start, true);
  adjustFenceForModelPoint(location, moved);
  object->reOrder(m_mainLayer.get(), kFarmDepthPlaced);
  object->removeBorders();
  removeAttributeWindow(true, false);
  setMovingObject(nullptr);
  m_objectDragging = false;
  state->resumePosting();
}

// Charges for the moving object, not for one passed in, so callers must keep m_movingObject set
// until this returns.
void TKMainController::purchaseProposedObject() {
  TKUIObject* object = m_movingObject.get();
  TKObject* model = object ? object->getobjectModel() : nullptr;
  if (!model) return;
  VGObject* item = model->getVGObject();
  const BuyPrice price = buyPriceOf(item);
  // The reason joins the type name, the store key and "BUY" with dashes.
  const std::string reason = TKUtil::getTKUIObjectType(model->getObjectType()) + "-" + model->getStoreKey() + "-BUY";
  if (m_purchaseObjInfo) {
    KWRef<TKResourceChecker> checker = KWRef<TKResourceChecker>::adopt(new TKResourceChecker(m_purchaseObjInfo.get()));
    checker->performPurchaseActionWithPrice(price.value, price.currency, reason, true);
    // Cleared once used, so that a later confirmMove does not see a pending purchase.
    setPurchaseObjInfo(nullptr);
  } else {
    // Without a record the checker is built from the object itself.
    KWRef<TKResourceChecker> checker = KWRef<TKResourceChecker>::adopt(new TKResourceChecker(object));
    checker->performPurchaseActionWithPrice(price.value, price.currency, reason, false);
  }
  auto* product = dynamic_cast<TKVGProduct*>(item);
  if (product && product->getXP() != 0) {
    TKLevelController::sharedTKLevelController()->updateExperienceLevel(product->getXP(), object->getPosition());
  }
}

void TKMainController::createAndProposeUIObject(VGObject* item, tk_kObjectType kind, engine::Touch* touch) {
  // One object moves at a time: an unplaced new one is discarded and one from the farm is settled.
  // This happens before the arguments are checked, so a null item ends the current move too.
  if (m_movingObject) {
    if (m_movingObject->getIsNewlyBought()) {
      dropMovingObject();
    } else {
      // Takes the object out of the held state, in which confirmMove would return without settling
      // it.
      m_movingObject->setObjectTouchState(kObjectTouchStatePlaced);
      confirmMove();
    }
  }
  if (!item || !touch) return;
  const GridPoint point = Settings::getTileModelPointOnTouch(touch, m_backgroundLayer.get());
  const engine::Point pixel = Settings::getPixelPoint(touch, m_backgroundLayer.get());
  TKUIObject* object = TKUIObjectFactory::createObject(item, point, pixel, kind);
  if (!object) return;
  addAndProposeObject(object);
  // Gives up the factory's reference once the object has been handed to the layer and
  // m_movingObject.
  object->release();
}

void TKMainController::addAndProposeObject(TKUIObject* object) {
  if (!object) return;
  object->setIsNewlyBought(true);
  addObjectToLayer(object);
  if ((!m_extendedGridController ||
       !m_extendedGridController->isValidLocationToMove(object->getObjectLocation(), object, m_backgroundLayer.get())) &&
      !isAnimalSprite(object)) {
    object->setObjectTouchState(kObjectTouchStateOverlap);
  }
  // The model is parked off the grid while the sprite keeps its pixel position. Until a drop gives
  // it a real cell, confirmMove refuses it through offGrid.
  object->proposeMoveModelAndUIObject(makeGridPoint(kOffGrid, kOffGrid), object->getPosition());
  m_movingObject = object;
  m_objectDragging = true;
  // Set for animals too, so a new object counts as unplaced from the start.
  object->setObjectTouchState(kObjectTouchStateOverlap);
}

void TKMainController::addObjectToLayer(TKUIObject* object) {
  if (!object || !m_mainLayer) return;
  m_mainLayer->addChild(object);
  // Raised while it is carried; confirmMove later puts it back at kPlacedSpriteOrder.
  if (engine::Node* parent = object->getParent()) parent->reorderChild(object, kZOrderRaised);
}

// Redoes the joints where a fence was and where it is now. Moving from (5, 5) to (6, 5) adjusts
// (5, 5) first and then (6, 5). Other objects are ignored.
void TKMainController::adjustFenceForModelPoint(GridPoint point, bool record) {
  if (!m_movingObject || m_movingObject->getObjectType() != kObjectTypeDecoration) return;
  auto* fence = dynamic_cast<TKUIDecoration*>(m_movingObject.get());
  if (!fence) return;
  const GridPoint previous = fence->getCurrentLocation();
  fence->setCurrentLocation(point);
  // A negative coordinate means the fence had no earlier cell to repair.
  if (previous.x >= 0 && previous.y >= 0) fence->adjustFence(previous, true, true, record);
  fence->adjustFence(point, true, true, record);
}

// ---- animals ----

namespace {
// The pen at the point, or null.
TKUIHabitant* penAt(TKGridController* grid, GridPoint point) {
  return grid ? dynamic_cast<TKUIHabitant*>(grid->getUIObjectAtModelPoint(point)) : nullptr;
}
int animalTypeOf(TKUIObject* animal) {
  auto* model = animal ? dynamic_cast<TKAnimal*>(animal->getobjectModel()) : nullptr;
  // A missing model gives -1 here and -2 in penTypeOf, so two unknown types do not match each
  // other.
  return model ? static_cast<int>(model->getAnimalType()) : -1;
}
int penTypeOf(TKUIHabitant* pen) {
  auto* model = pen ? dynamic_cast<TKHabitant*>(pen->getobjectModel()) : nullptr;
  return model ? model->getHabitatType() : -2;
}
int penCountOf(TKUIHabitant* pen) {
  auto* model = pen ? dynamic_cast<TKHabitant*>(pen->getobjectModel()) : nullptr;
  return model ? model->getAnimalCount() : 0;
}
}  // namespace

bool TKMainController::penWithRoomAt(TKUIObject* animal, GridPoint point) {
  TKUIHabitant* pen = penAt(m_gridController.get(), point);
  // With a limit of 6, a pen holding 5 animals of the type has room and one holding 6 has not.
  return pen && penTypeOf(pen) == animalTypeOf(animal) && penCountOf(pen) < pen->getAnimalLimitCount();
}

void TKMainController::showAnimalRefusal(TKUIObject* animal, GridPoint point) {
  TKUIHabitant* pen = penAt(m_gridController.get(), point);
  if (!pen) {
    showFloatingMessage("PLACE_IN_PENS", Settings::getPositionAt(m_backgroundLayer.get(), point));
    return;
  }
  // Callers come here after penWithRoomAt has failed, so a pen of the right type must be full.
  // What remains below is a pen of another type.
  if (penTypeOf(pen) == animalTypeOf(animal)) {
    showFloatingMessage("ANIMAL_MAX_LIMIT", pen->getPosition());
    return;
  }
  auto* sprite = dynamic_cast<TKUIAnimal*>(animal);
  const std::string typeText = sprite ? sprite->getAnimalTypeString() : "";
  showFloatingText(KWLocaleManager::sharedInstance()->getValueForKey("CAN_NOT_MANAGE") + " " + typeText, pen->getPosition());
}

// The result tells whether the pen has room for one more after this animal, not whether the animal
// was added. With a limit of 6, a pen going from 4 to 5 gives true; going from 5 to 6 gives false
// although the animal went in.
bool TKMainController::addAnimal(TKUIObject* animal, GridPoint point) {
  if (!animal) return false;
  engine::RefPtr<TKUIObject> held = engine::RefPtr<TKUIObject>::retain(animal);
  TKUIHabitant* pen = penAt(m_gridController.get(), point);
  // Runs before the pen is checked, so a refused animal leaves the scene as well. The reference
  // above keeps it alive meanwhile.
  animal->removeFromParentAndCleanup(false);
  bool room = false;
  if (pen && penWithRoomAt(animal, point)) {
    TKGameState* state = TKGameState::sharedGameState();
    // Read before the animal is added, so that count + 1 below is the number including it.
    const int count = penCountOf(pen);
    const int limit = pen->getAnimalLimitCount();
    const TKUser* user = state->getUser();
    // The tutorial counter moves only for animal type 1 while that step is the current one.
    if (user && user->getTutorialStep() == kTutorialStepBuyChickens && animalTypeOf(animal) == 1) {
      if (TKTutorialManager* t = TKTutorialManager::current()) t->updateCounter(kTutorialStepBuyChickens);
    }
    state->stopPosting();
    auto* sprite = dynamic_cast<TKUIAnimal*>(animal);
    if (sprite) {
      // The pen takes over one reference.
      sprite->retain();
      sprite->setIsNewlyBought(false);
      pen->addAnimalToHabitant(sprite);
    }
    // Works on m_movingObject, which is why that is cleared further down and not before.
    purchaseProposedObject();
    state->resumePosting();
    room = count + 1 < limit;
  } else {
    showAnimalRefusal(animal, point);
  }
  animal->removeBorders();
  setPurchaseObjInfo(nullptr);
  if (m_movingObject.get() == animal) setMovingObject(nullptr);
  m_objectDragging = false;
  return room;
}

// Puts the moving animal into the pen at the point and opens the shop again while the pen can take
// another. A refusal, a full pen or a finished chicken step in the guided tutorial leaves the shop
// closed.
void TKMainController::confirmAnimalAddition(GridPoint point) {
  bool room = addAnimal(m_movingObject.get(), point);
  if (TKTutorialManager::guidedTutorialRunning() && TKTutorialManager::stepDone(kTutorialStepBuyChickens)) room = false;
  if (room && m_controlLayer) m_controlLayer->openShop(0, "");
  m_moveHold.release();
}

