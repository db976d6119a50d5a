// TKAttributeWindow: creating and opening the window, its content from the kind controllers,
// placement beside the object, the window's touches, delete and tutorial positions, and the
// layout binding. Rendering the operations, the output panel and the timer are in the
// TKAttributeWindow*.cpp files named after them.
#include "Classes/UI/AttributeWindow/TKAttributeWindow.h"

#include <algorithm>
#include <cmath>

#include "Classes/UI/AttributeWindow/TKAttributeWindowHelpers.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/Farm/HelloWorld.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/UI/Operations/TKAnimalOperationController.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Operations/TKCropOperationController.h"
#include "Classes/UI/Operations/TKDecorationOperationController.h"
#include "Classes/UI/DeleteConfirm/TKDeleteObjectConfirm.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/Operations/TKMakerOperationController.h"
#include "Classes/UI/Operations/TKMoleMineOperationController.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/UI/Operations/TKObstacleOperationController.h"
#include "Classes/UI/Operations/TKOperation.h"
#include "Classes/UI/AttributeWindow/TKOutputSprite.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/Operations/TKTreeOperationController.h"
#include "Classes/Farm/TKUIMaker.h"
#include "Classes/Farm/TKUIObject.h"
#include "Classes/Common/TKUtil.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/catalogue/VGProduct.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Array.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TouchDispatcher.h"

using TKNodeText::setShown;
using TKAttributeWindowHelpers::setText;
using TKAttributeWindowHelpers::mainController;

namespace {

// Fills the attribute window for one farm object and keeps the two in view together. getInstance
// picks the object and the mode, then populateUI drops old content, fetches new items from a
// controller chosen by object type, renders them and places the window. Placement reads the sorted
// keys and the timer map, so content has to be generated first. Touches on the panels are claimed
// and counted until they end, touches on buttons are passed on, and one that hits nothing closes
// the window.
constexpr const char* kLayoutFile = "TKAttributeWindow.ccbi";

// A member that the layout did not supply counts as hidden.
bool shown(const engine::Node* node) { return node && node->isVisible(); }

}  // namespace

TKAttributeWindow* TKAttributeWindow::create() { return engine::createAutoreleased<TKAttributeWindow>(); }

TKAttributeWindow::~TKAttributeWindow() { releaseMemory(); }

bool TKAttributeWindow::init() {
  if (!engine::Layer::init()) return false;
  // The three arrays are held from the start, so they outlive the autorelease pool and can be
  // filled and emptied across rebuilds.
  for (engine::RefPtr<engine::Array>* nodes : {&m_outputSprites, &m_dragArrows, &m_operationSprites}) {
    *nodes = engine::RefPtr<engine::Array>::retain(engine::Array::create());
  }
  return true;
}

float TKAttributeWindow::getWindowScale() {
  // With a uniform factor of 2 this gives 1.4 on a tablet and 1.7 elsewhere.
  return (TKUtil::isTablet() ? 0.7f : 0.85f) * TKUtil::getScaleFactor();
}

int32_t TKAttributeWindow::getProratedPrice(int32_t cost, int32_t total, int32_t remaining) {
  // A process without length would divide by zero; it counts as one second long.
  const float length = static_cast<float>(std::max(total, 1));
  // The division is done in floating point, since whole numbers would cut a cost below the total
  // to 0. Cost 10, total 100 and 25 remaining give 2.5, rounded up to 3; nothing remaining gives
  // 0.
  return static_cast<int32_t>(std::ceil(static_cast<float>(cost) / length * static_cast<float>(remaining)));
}

// ---- opening and content ----

TKAttributeWindow* TKAttributeWindow::getInstance(const engine::Point& point) {
  TKAttributeWindow* window = KWReadLayoutView<TKAttributeWindow>(kLayoutFile);
  if (!window) return nullptr;
  TKMainController* controller = mainController();
  TKUIObject* moving = controller ? controller->getMovingObject() : nullptr;
  // A moving object takes precedence over the selected one. Without a controller the object stays
  // null and the window comes up in operations mode with no items.
  window->m_object = moving ? moving : (controller ? controller->getSelectedObject() : nullptr);
  window->m_mode = moving ? kModeManipulation : kModeOperations;
  window->setTag(kTag);
  window->setZOrder(moving ? kMovingZOrder : kObjectZOrder);
  window->setTouchEnabled(true);
  // Returned as read from the layout: no label styling, content, position or scale is applied.
  if (moving && window->getManipulationOperationsCount() == 0) return window;
  if (window->makerNameLabel) window->makerNameLabel->enableStroke(engine::Color3B(0, 0, 0), 1.2f);
  const std::string waiting = KWLocaleManager::sharedInstance()->getValueForKey("WAITING");
  for (engine::LabelTTF* label :
       {window->outputWaitingLabel1.get(), window->outputWaitingLabel2.get(), window->outputWaitingLabel3.get()}) {
    if (!label) continue;
    label->enableStroke(engine::Color3B(0, 0, 0), 0.5f);
    label->setString(waiting);
  }
  // Runs before the scale is set on the node; that is harmless to placement because adjustPosition
  // asks getWindowScale itself.
  window->populateUI(point, false);
  const float scale = getWindowScale();
  window->setScaleX(scale);
  window->setScaleY(scale);
  return window;
}

void TKAttributeWindow::populateUI(const engine::Point& point, bool keepPage) {
  m_keepPage = keepPage;
  // Only operations mode has maps to rebuild; the manipulation buttons depend on the moving
  // object, not on a kind controller.
  if (m_mode == kModeOperations) {
    // Clears the earlier keys, timer and sprites first, so an object with fewer items does not
    // inherit them.
    releaseMemory();
    generateOperationsArray(point);
  }
  renderAttributeWindow();
  adjustPosition(true);
}

namespace {
// The new controller, adopted into the holder, handed back to ask it for its items.
template <class Controller>
Controller* adoptedInto(KWRef<TKOperationController>* holder, Controller* made) {
  *holder = KWRef<TKOperationController>::adopt(made);
  // The concrete pointer is returned because the holder knows only the base class, while the
  // maker's getOperationItems takes an argument that the others do not.
  return made;
}

// The operation controller of the kind (held by controller) and its items; null for a kind
// without operations.
KWMap* operationItemsOf(int type, const engine::Point& point, bool keepPage, KWRef<TKOperationController>* controller) {
  // The point matters only to habitats and keepPage only to makers. The controller stays in the
  // caller's holder, so it is still alive while its items are being read.
  switch (type) {
    case kObjectTypeCrop:
      return adoptedInto(controller, new TKCropOperationController())->getOperationItems();
    case kObjectTypeMaker:
      return adoptedInto(controller, new TKMakerOperationController())->getOperationItems(keepPage);
    case kObjectTypeDecoration:
    case kObjectTypeSpecialDecoration:
      return adoptedInto(controller, new TKDecorationOperationController())->getOperationItems();
    case kObjectTypeHabitat:
      return adoptedInto(controller, new TKAnimalOperationController(point))->getOperationItems();
    case kObjectTypeTree:
      return adoptedInto(controller, new TKTreeOperationController())->getOperationItems();
    case kObjectTypeObstacle:
      return adoptedInto(controller, new TKObstacleOperationController())->getOperationItems();
    case kObjectTypeMoleMine:
      return adoptedInto(controller, new TKMoleMineOperationController())->getOperationItems();
    default:
      return nullptr;
  }
}
}  // namespace

void TKAttributeWindow::generateOperationsArray(const engine::Point& point) {
  if (!m_object) return;
  // This local holder lets go of the controller when the method returns, which is why the maps
  // taken from it are retained in members.
  KWRef<TKOperationController> controller;
  KWMap* items = operationItemsOf(m_object->getObjectType(), point, m_keepPage, &controller);
  if (!items) return;
  m_itemsMap = KWRef<KWMap>::retain(items);
  auto* maker = dynamic_cast<TKUIMaker*>(m_object.get());
  // A maker still under construction shows neither its name nor output slots, but its timer and
  // inputs are still read below.
  if (maker && maker->isConstructionComplete()) {
    setShown(makerNameLabel.get(), true);
    VGObject* row = VGObject::getObjectForKey(m_object->getobjectModel()->getStoreKey());
    setText(makerNameLabel.get(), row ? row->getName() : "");
    // Must be set before the output panel is rendered. The reference is weak, so the queue remains
    // the maker's own.
    m_makerOutputs = maker->getMakerOperations();
    renderOutputPanel(maker->getAvailableSlots(), maker->canAddSlot());
  }
  m_timerMap = KWRef<KWMap>::retain(asKWMap(items->getValueForKey(TKOperationController::kTimerKey)));
  m_inputsMap = KWRef<KWMap>::retain(asKWMap(items->getValueForKey(TKOperationController::kInputsKey)));
  // With no inputs m_sortedKeys stays null from releaseMemory, and adjustPosition counts that as
  // zero icons.
  if (m_inputsMap && m_inputsMap->count() > 0) sortInputItems();
}

void TKAttributeWindow::sortInputItems() {
  m_sortedKeys = KWRef<KWArray>::adopt(m_inputsMap->getAllKeysN());
  // Two parallel lists, a key and its level at the same index. The keys are retained here because
  // the array they came from is replaced at the end.
  std::vector<KWRef<KWObject>> keys;
  std::vector<int32_t> levels;
  for (KWObject* key : *m_sortedKeys) {
    keys.push_back(KWRef<KWObject>::retain(key));
    auto* text = dynamic_cast<KWString*>(key);
    auto* row = text ? dynamic_cast<VGProduct*>(VGObject::getObjectForKey(text->getValue())) : nullptr;
    // A key that is not text or does not name a product gets level 0, and so sorts ahead of
    // products with a positive level.
    levels.push_back(row ? row->getVisibleFromLevel() : 0);
  }
  // Bubble sort: items of equal level keep the map's key order.
  for (size_t end = keys.size(); end > 1; --end) {
    bool swapped = false;
    // Each pass carries the highest level to the end of the range, so the next one can stop a
    // place earlier. Levels 5, 2, 2 become 2, 2, 5 in the first pass; the second swaps nothing and
    // ends the sort.
    for (size_t i = 0; i + 1 < end; ++i) {
      if (levels[i + 1] < levels[i]) {
        std::swap(levels[i], levels[i + 1]);
        std::swap(keys[i], keys[i + 1]);
        swapped = true;
      }
    }
    if (!swapped) break;
  }
  m_sortedKeys = KWMakeRef<KWArray>();
  for (const KWRef<KWObject>& key : keys) m_sortedKeys->addValue(key.get());
}

// Also runs on each rebuild in operations mode, so it has to leave the window ready to be filled
// again. The sprite arrays themselves are kept.
void TKAttributeWindow::releaseMemory() {
  m_timerMap.reset();
  m_itemsMap.reset();
  m_inputsMap.reset();
  m_sortedKeys.reset();
  m_makerOutputs.reset();
  removeOutputPanelSprites();
  removePreviousOperationSprites();
}

// ---- placement ----

void TKAttributeWindow::adjustPosition(bool moveLayer) {
  if (!isVisible() || !m_object) return;
  TKMainController* controller = mainController();
  HelloWorld* farmLayer = controller ? controller->getMainLayer() : nullptr;
  if (!farmLayer) return;
  const float s = getWindowScale();
  const engine::Point layerPosition = farmLayer->getPosition();
  const float sx = farmLayer->getScaleX();
  const float sy = farmLayer->getScaleY();
  const GridSize size = m_object->getobjectModel()->getSize();
  const engine::Point objectPosition = m_object->getPosition();
  const engine::Point objectWorld = farmLayer->convertToWorldSpace(objectPosition);
  const bool maker = m_object->getObjectType() == kObjectTypeMaker;
  // Distance from the window's origin to the object, before scaling. At scale 0.85 a one-wide
  // object at world (600, 400) puts the window at (260, 230); wider objects use 500 and 100, but
  // makers keep 200 vertically.
  float ox = 400;
  float oy = 200;
  if (size.width > 1) {
    ox = 500;
    oy = 100;
  }
  if (maker) oy = 200;
  engine::Point position(objectWorld.x - ox * s, objectWorld.y - oy * s);
  setPosition(position);
  // Without moveLayer the window just follows its object, even past the screen's edge.
  if (!moveLayer) return;

  const int count = m_mode == kModeOperations ? (m_sortedKeys ? m_sortedKeys->count() : 0)
                                              : getManipulationOperationsCount();
  const engine::Size screen = engine::Director::getInstance()->getWinSize();
  const bool timer = m_timerMap != nullptr;
  // The casts drop the fraction, so limits are whole numbers. At scale 0.85 the left limit is
  // -195, or -70 with more than three icons.
  const float xFrom = static_cast<int>(count > 3 ? -83 * s : -230 * s);
  float xTo = static_cast<int>(screen.width - 450 * s);
  if (size.width > 1) xTo = static_cast<int>(maker ? screen.width - 850 * s : screen.width - 730 * s);
  // The screen width cancels out here, leaving about 230 * s. For a width of 1024 at scale 0.85,
  // 641 becomes 195.
  if (timer && size.width < 2) xTo = static_cast<int>(xTo - (screen.width - 680 * s));
  // The later conditions override the earlier ones, so a timer decides the lower limit whatever
  // the object's kind or height.
  float yFrom = static_cast<int>(-100 * s);
  if (maker) yFrom = static_cast<int>(-200 * s);
  if (size.height < 3) yFrom = static_cast<int>(-200 * s);
  if (timer) yFrom = static_cast<int>(-20 * s);
  // Up to three icons raise the height reserved: one takes 447 units and three or more take 601.
  // On a screen 768 high at scale 0.85, three icons give a limit of 257.
  const float yTo = static_cast<int>(screen.height - ((std::min(count, 3) - 1) * 77 + 447) * s);
  if (position.x < xFrom) {
    position.x = xFrom;
  } else if (position.x > xTo) {
    position.x = xTo;
  }
  if (position.y < yFrom) {
    position.y = yFrom;
  } else if (position.y > yTo) {
    position.y = yTo;
  }
  setPosition(position);

  // Finds where the object would have to be for the clamped window to sit beside it as usual. The
  // difference is in farm units, so it is multiplied by the layer's scale to become a layer
  // movement: a window pushed 50 to the right moves the farm 50 to the right, and an unclamped one
  // gives no shift.
  const engine::Point wanted = farmLayer->convertToNodeSpace(engine::Point(position.x + ox * s, position.y + oy * s));
  const engine::Point shift((wanted.x - objectPosition.x) * sx, (wanted.y - objectPosition.y) * sy);
  const engine::Point target = Settings::getMainLayerMovablePos(layerPosition + shift);
  // The window is already at its final place; the farm glides in under it.
  farmLayer->runAction(engine::MoveTo::create(kLayerMoveDuration, target));
}

// ---- touches ----

void TKAttributeWindow::registerWithTouchDispatcher() {
  // A moving object's buttons take their own touches.
  if (m_mode == kModeManipulation) return;
  // The last argument makes a claimed touch stop here instead of reaching delegates further down.
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool TKAttributeWindow::moreButtonTouched(const engine::Point& point) const {
  if (!moreButton || !bigInputWindowBg || !shown(inputButtonsMenu.get())) return false;
  // Only the size comes from the button; the rectangle is centred on the big panel's position. A
  // 60 by 40 button with the panel at (200, 150) covers x 170 to 230 and y 130 to 170.
  const engine::Size size = moreButton->boundingBox().size;
  const engine::Point centre = bigInputWindowBg->getPosition();
  return engine::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height)
      .containsPoint(point);
}

bool TKAttributeWindow::outputSlotTouched(TKOutputSprite* slot, const engine::Point& point) const {
  // A slot without an item picture cannot be touched, and the picture's size, not the slot's, sets
  // the area around the slot's position.
  if (!slot->outputSprite) return false;
  const engine::Size size = slot->outputSprite->boundingBox().size;
  const engine::Point at = slot->getPosition();
  return engine::Rect(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height).containsPoint(point);
}

bool TKAttributeWindow::ccTouchBegan(engine::Touch* touch, engine::Event*) {
  TKMainController* controller = mainController();
  // While an icon is dragged, no other touch reaches the farm.
  if (controller && controller->getCurrentOperation()) return true;
  const engine::Point point = convertTouchToNodeSpace(touch);
  // Counts the touch as it claims it; ccTouchEnded relies on that count to know that there is
  // something to finish.
  auto claim = [this]() {
    ++m_swallowedTouches;
    return true;
  };
  if (shown(bigInputWindowBg.get()) && bigInputWindowBg->boundingBox().containsPoint(point)) {
    // Returning false on the button leaves the touch for the menu, which would otherwise never see
    // the press.
    return moreButtonTouched(point) ? false : claim();
  }
  if (shown(smallInputWindowBg.get()) && smallInputWindowBg->boundingBox().containsPoint(point)) return claim();
  if (shown(speedUpTimerBg.get()) && speedUpTimerBg->boundingBox().containsPoint(point)) {
    // The transparent background is measured in the timer group's space, so the point goes from
    // window to world and from there into the group.
    const bool onButton = speedUpTimerTransparentBg &&
                          speedUpTimerTransparentBg->boundingBox().containsPoint(speedUpTimerBg->convertToNodeSpace(
                              convertToWorldSpace(point)));
    return onButton ? false : claim();
  }
  if (shown(outputSlotBuySprite.get()) && outputSlotBuySprite->boundingBox().containsPoint(point)) return false;
  // Still needed after the panel test above, because the button can be showing while the big panel
  // is hidden or does not cover the point.
  if (moreButtonTouched(point)) return false;
  for (unsigned i = 0; m_outputSprites && i < m_outputSprites->count(); ++i) {
    auto* slot = static_cast<TKOutputSprite*>(m_outputSprites->objectAtIndex(i));
    if (!outputSlotTouched(slot, point)) continue;
    // The information stays up while the finger is down; ending the touch hides the box.
    slot->showOutputSlotItemInfo();
    return claim();
  }
  // Closing can release the window's last reference, and this method is still running on it.
  engine::RefPtr<TKAttributeWindow> self = engine::RefPtr<TKAttributeWindow>::retain(this);
  closeWindow();
  // The touch that closes the window is not claimed, so it goes on to whatever lies beneath.
  return false;
}

void TKAttributeWindow::ccTouchEnded(engine::Touch*, engine::Event*) {
  // Touches that were never counted end here, which also keeps the count from going below zero.
  if (m_swallowedTouches <= 0) return;
  --m_swallowedTouches;
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->hideInformationBox(false);
}

void TKAttributeWindow::ccTouchCancelled(engine::Touch* touch, engine::Event* event) { ccTouchEnded(touch, event); }

// ---- delete, tutorial ----

void TKAttributeWindow::openDeleteObjectPopup() {
  // The window is removed further down, so it holds on to itself until the method is done.
  engine::RefPtr<TKAttributeWindow> self = engine::RefPtr<TKAttributeWindow>::retain(this);
  TKMainController* controller = mainController();
  TKUIObject* moving = controller ? controller->getMovingObject() : nullptr;
  if (!moving) return;
  // Held across the removal of the window because the object is handed back to the controller
  // afterwards.
  engine::RefPtr<TKUIObject> object = engine::RefPtr<TKUIObject>::retain(moving);
  const std::string path = TKUtil::getThumnailImagePath(object->getobjectModel()->getStoreKey());
  engine::Texture2D* texture = TKUtil::textureFromFile(path);
  object->removeBorders();
  if (TKDeleteObjectConfirm* confirm = TKDeleteObjectConfirm::getInstance(texture)) {
    confirm->setTag(kPopUpTagDeleteConfirm);
    TKGameState::sharedGameState()->getPopUpManager()->addAndShowPopUp(confirm);
  }
  controller->removeAttributeWindow(true, false);
  // Set again after the window has been removed, so the object is still the controller's moving
  // one while the confirmation is open.
  controller->setMovingObject(object.get());
}

bool TKAttributeWindow::isSpeedUpOptionAvailable() const {
  return shown(speedUpTimerBg.get()) && shown(speedUpMenu.get());
}

engine::Point TKAttributeWindow::getPositionForComponent(int component) const {
  if (component == kAttributeWindowComponentSpeedUpButton) {
    if (!speedUpTimerBg || !speedUpMenu || !speedUpButton) return engine::Point(0, 0);
    // The button sits inside a menu inside the timer group, so their positions are added up to
    // reach the window's space, plus half the button's height. Positions (100, 50), (20, 10) and
    // (5, 5) with a height of 40 give (125, 85).
    return speedUpTimerBg->getPosition() + speedUpMenu->getPosition() + speedUpButton->getPosition() +
           engine::Point(0, speedUpButton->getContentSize().height / 2);
  }
  if (component == kAttributeWindowComponentInputPanel) {
    if (!smallInputWindowBg) return engine::Point(0, 0);
    const engine::Size size = smallInputWindowBg->getContentSize();
    // Halfway across the panel and two fifths of the way up: a 200 by 100 panel at (10, 20) gives
    // (110, 60).
    return smallInputWindowBg->getPosition() + engine::Point(size.width / 2, size.height * 0.4f);
  }
  // An unknown component gives the same (0, 0) as a missing layout member, so the caller cannot
  // tell the two apart.
  return engine::Point(0, 0);
}

// ---- layout binding ----

engine::SEL_MenuHandler TKAttributeWindow::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                          const char* selectorName) {
  // Only callbacks aimed at the window itself are bound from this table.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"moreButtonPressed:", ENGINE_MENU_SEL(TKAttributeWindow::moreButtonPressed)},
      {"speedUpButtonPressed:", ENGINE_MENU_SEL(TKAttributeWindow::speedUpButtonPressed)},
      {"outputSlotBuyPressed:", ENGINE_MENU_SEL(TKAttributeWindow::outputSlotBuyPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}

engine::SEL_CCControlHandler TKAttributeWindow::onResolveCCBCCControlSelector(engine::Ref*, const char*) {
  // The window binds no control events, only the menu callbacks above.
  return nullptr;
}
