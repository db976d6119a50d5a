// TKOperation: the stock badge, the touch claim shared by every icon, the hit test that feeds the
// kinds' hooks, and the return home when the finger lifts.
#include "TKOperation.h"

#include "Classes/Common/TKAssetNames.h"
#include "Classes/Common/TKItemKeys.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/Farm/HelloWorld.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/UI/AttributeWindow/TKAttributeWindow.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Farm/TKGridController.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Common/Settings/TKPolygon.h"
#include "Classes/Farm/TKUIObject.h"
#include "Classes/Common/TKUtil.h"
#include "platform/engine/Array.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TouchDispatcher.h"

namespace {

// Runs a drag from claim to return. claimTouch makes the icon the main controller's current
// operation, which locks out other icons. Moves then look up the farm object under the finger and
// pass it to reportCollision, which remembers it and picks the hook. finishTouch frees the lock,
// runs the end hook and sends the icon home. m_touchReady guards the start, while m_holdingTouch
// and m_registered keep the dispatcher registration alive when a hook moves the icon to another
// parent in mid-drag.
TKMainController* controller() { return TKMainController::getMainController(); }

}  // namespace

TKOperation::TKOperation() { setScale(kRestScale); }

TKOperation::~TKOperation() {
  if (m_countLabel) m_countLabel->removeFromParentAndCleanup(true);
  if (m_countSprite) m_countSprite->removeFromParentAndCleanup(true);
}

bool TKOperation::initWithImage(const std::string& path) {
  if (initWithFile(path)) {
    m_touchReady = 1;
  } else {
    usePlaceholder(path);
  }
  // Has to follow the picture, because the badge is placed by the icon's content size. It also
  // calls the virtual shouldShowCount, which reaches a kind's override since construction is over.
  addCountSprite();
  setZOrder(0);
  return true;
}

bool TKOperation::initWithTexture(engine::Texture2D* texture) {
  if (engine::Sprite::initWithTexture(texture)) {
    m_touchReady = 1;
  } else {
    usePlaceholder("");
  }
  addCountSprite();
  setZOrder(0);
  return true;
}

engine::Sprite* TKOperation::copyWithZone() {
  retain();
  return this;
}

void TKOperation::addCountSprite() {
  if (m_countSprite) return;
  engine::Sprite* badge = new engine::Sprite();
  if (!badge->initWithFile(kCountBadgeImage)) {
    badge->release();
    return;
  }
  m_countSprite = engine::RefPtr<engine::Sprite>::adopt(badge);
  engine::LabelTTF* label = engine::LabelTTF::create("0", TKAsset::kGameFont, 16);
  if (label) {
    m_countLabel = engine::RefPtr<engine::LabelTTF>::retain(label);
    const engine::Size badgeSize = badge->getContentSize();
    label->setPosition(engine::Point(badgeSize.width / 2, badgeSize.height / 2));
    badge->addChild(label);
  }
  badge->setScale(2.2f);
  const engine::Size iconSize = getContentSize();
  badge->setPosition(engine::Point(0.15f * iconSize.width, iconSize.height));
  badge->setVisible(shouldShowCount());
  addChild(badge, -10);
}

void TKOperation::setKey(const std::string& key) {
  m_key = key;
  updateItemCount();
}

int TKOperation::getAvailableCount() const {
  if (m_key.empty()) return kNoRowCount;
  const int stock = TKCentralStorageWrapper::sharedStorageWrapper()->getCountForKey(m_key);
  // The marker must be caught before the subtractions: with 2 axes consumed, -99 would become -101
  // and no longer compare equal to kNoRowCount. With a real stock of 5 the result is 3.
  if (stock == kNoRowCount) return kNoRowCount;
  TKGameState* game = TKGameState::sharedGameState();
  if (m_key == TKItemKey::kAxe) return stock - game->getConsumedAxeCount();
  if (m_key == TKItemKey::kDynamite) return stock - game->getConsumedDynamiteCount();
  return stock;
}

void TKOperation::updateItemCount() {
  const int count = getAvailableCount();
  if (count == kNoRowCount) {
    if (m_countSprite) m_countSprite->setVisible(false);
    return;
  }
  if (m_countLabel) m_countLabel->setString(std::to_string(count));
}

// A disabled icon can still claim a touch and show its information box, but it is not enlarged,
// and both move handlers return early, so it neither follows the finger nor reports objects.
void TKOperation::setEnabled(bool enabled) {
  setOpacity(enabled ? kEnabledOpacity : kDisabledOpacity);
  m_disabled = !enabled;
  if (!enabled && m_countSprite) m_countSprite->setVisible(false);
}

void TKOperation::initialPosition(const engine::Point& point) {
  m_initialPosition = point;
  setPosition(point);
}

void TKOperation::hideOperationSprite() {
  TKMainController* main = controller();
  // The flag is cleared by ccTouchBegan when the count is above 0 and set again by finishTouch, so
  // it tells here whether the current drag began with stock.
  if (!main || !main->getShowShortagePopUp()) return;
  setVisible(false);
  m_disabled = true;
  main->hideAttributeWindow();
}

// With a base of 120 the area is 168 wide and high, running from about -85.7 to 82.3 across and
// from -75 to 93 upwards, before the icon's scale.
engine::Rect TKOperation::rect() const {
  return engine::Rect(-kTouchBaseSize / 1.4f, -kTouchBaseSize / 1.6f, kTouchBaseSize * 1.4f, kTouchBaseSize * 1.4f);
}

bool TKOperation::containsTouchLocation(engine::Touch* touch) const {
  return touch && rect().containsPoint(convertTouchToNodeSpaceAR(touch));
}

void TKOperation::handleCollision(engine::Touch*) {}
void TKOperation::handleMultiCollision(engine::Touch*) {}
void TKOperation::handleTouchEnd(engine::Touch*) {}
void TKOperation::handleTouchMovedOutsideCollision(engine::Touch*) {}

bool TKOperation::claimTouch(engine::Touch* touch) {
  TKMainController* main = controller();
  if (m_touchReady != 1 || !main || main->getCurrentOperation() || !containsTouchLocation(touch)) return false;
  main->setCurrentOperation(this);
  m_touchReady = 0;
  m_holdingTouch = true;
  if (!m_disabled) setScale(kHeldScale);
  return true;
}

bool TKOperation::ccTouchBegan(engine::Touch* touch, engine::Event*) {
  if (!claimTouch(touch)) return false;
  TKMainController* main = controller();
  // main is not null once claimTouch has succeeded. An empty key counts as -99 and so leaves the
  // flag alone, just as a stock of 0 does.
  if (getAvailableCount() > 0) main->setShowShortagePopUp(false);
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) {
    KWLocaleManager* locale = KWLocaleManager::sharedInstance();
    if (m_key == kRevivalRequestKey) {
      hud->showInformationBox(locale->getValueForKey("MAKE_REVIVAL_REQUEST"), kInformationViewMessage);
    } else if (m_key == kRevivalAnnouncementKey) {
      hud->showInformationBox(locale->getValueForKey("MAKE_REVIVAL_ANNOUNCEMENT"), kInformationViewMessage);
    } else {
      hud->showInformationBox(m_key, kInformationViewDescription);
    }
  }
  if (engine::Node* parent = getParent()) parent->reorderChild(this, kZOrderRaised);
  // Paired with removeSwallowedTouch in finishTouch; a path that skips one of them would leave the
  // window's count wrong.
  if (TKAttributeWindow* window = main->getAttributeWindow()) window->addSwallowedTouch();
  return true;
}

// The object is stored before handleCollision so that the hook can read it through
// getLastCollidedObject. Empty ground does not clear it: A, nothing, A gives handleCollision, the
// outside hook, then handleMultiCollision, whereas A, B, A gives handleCollision three times.
void TKOperation::reportCollision(TKUIObject* object, engine::Touch* touch) {
  if (!object) {
    handleTouchMovedOutsideCollision(touch);
  } else if (object == m_lastCollidedObject.get()) {
    handleMultiCollision(touch);
  } else {
    m_lastCollidedObject = object;
    handleCollision(touch);
  }
}

// Moves the current operation and not necessarily this icon, so nothing moves if a hook has ended
// the claim. The parent is read afresh because a hook may have put the icon into the farm scene.
void TKOperation::followTouch(engine::Touch* touch) {
  TKMainController* main = controller();
  TKOperation* held = main ? main->getCurrentOperation() : nullptr;
  if (!held || !touch) return;
  engine::Node* parent = held->getParent();
  held->setPosition(parent ? parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation());
}

void TKOperation::ccTouchMoved(engine::Touch* touch, engine::Event*) {
  if (m_disabled) return;
  TKMainController* main = controller();
  if (!main) return;
  // Hooks may detach the icon; it stays alive until this step is done.
  auto keep = engine::RefPtr<TKOperation>::retain(this);
  TKGridController* grid = main->getGridController();
  const GridPoint cell = Settings::getTileModelPointOnTouch(touch, main->getBackgroundTMXLayer());
  reportCollision(grid ? grid->getUIObjectAtModelPoint(cell) : nullptr, touch);
  followTouch(touch);
}

// Several shapes can be hit in one move. If A and B both meet the box, each differs from the one
// reported before it, so both get handleCollision again on the next move. A move that hits no
// shape calls no hook.
void TKOperation::moveOverShapes(engine::Touch* touch, int objectType, TKPolygon* (*shapeOf)(TKUIObject*)) {
  if (m_disabled || !touch) return;
  TKMainController* main = controller();
  if (!main) return;
  auto keep = engine::RefPtr<TKOperation>::retain(this);
  TKGridController* grid = main->getGridController();
  const GridPoint cell = Settings::getTileModelPointOnTouch(touch, main->getBackgroundTMXLayer());
  auto nearby = engine::RefPtr<engine::Array>::adopt(grid ? grid->getSortedUIObjectsInGridTouchWindowNearModelPointR(cell)
                                                          : nullptr);
  if (nearby) {
    // Hit shapes are laid out from the objects' farm-layer positions through the scene offset;
    // the finger goes the same way.
    engine::Node* layer = main->getMainLayer();
    const engine::Point finger =
        Settings::convertToMainScene(layer ? layer->convertToNodeSpace(touch->getLocation()) : touch->getLocation());
    // A square of 168 centred on the finger, reaching 84 to each side.
    const engine::Rect box(finger.x - kFingerBoxSize / 2, finger.y - kFingerBoxSize / 2, kFingerBoxSize,
                           kFingerBoxSize);
    // The hooks may change the grid; walk a snapshot.
    for (const auto& entry : engine::retainAll<engine::Ref>(*nearby)) {
      auto* object = dynamic_cast<TKUIObject*>(entry.get());
      if (!object || object->getObjectType() != objectType) continue;
      TKPolygon* shape = shapeOf(object);
      if (shape && shape->intersectsRectWithPoly(box)) reportCollision(object, touch);
    }
  }
  followTouch(touch);
}

void TKOperation::finishTouch(engine::Touch* touch) {
  // A kind may take the icon off its parent in handleTouchEnd; it lives until the steps below
  // are done.
  auto keep = engine::RefPtr<TKOperation>::retain(this);
  TKMainController* main = controller();
  if (main) {
    if (TKAttributeWindow* window = main->getAttributeWindow()) window->removeSwallowedTouch();
    main->setShowShortagePopUp(true);
    // The lock and the last object are cleared before handleTouchEnd, so that hook can no longer
    // read what was hit, and the next drag starts with handleCollision even on the same object.
    if (main->getCurrentOperation() == this) main->setCurrentOperation(nullptr);
  }
  m_lastCollidedObject = nullptr;
  m_holdingTouch = false;
  handleTouchEnd(touch);
  m_touchReady = 1;
  setPosition(m_initialPosition);
  setScale(kRestScale);
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->hideInformationBox(false);
  // Left while the touch was held and not put back anywhere: stop listening.
  if (!isRunning() && m_registered) {
    engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    m_registered = false;
  }
}

void TKOperation::ccTouchEnded(engine::Touch* touch, engine::Event*) { finishTouch(touch); }

void TKOperation::ccTouchCancelled(engine::Touch* touch, engine::Event*) { finishTouch(touch); }

void TKOperation::moveToMainScene(int zOrder) {
  TKMainController* main = controller();
  engine::Scene* scene = main ? main->getMainScene() : nullptr;
  // Leaving the parent drops its reference, which could be the last one. During a drag onExit
  // keeps the registration, and onEnter in the scene then finds it in place. The window is hidden
  // last, when the icon is no longer its child.
  auto keep = engine::RefPtr<TKOperation>::retain(this);
  removeFromParentAndCleanup(true);
  if (scene) scene->addChild(this, zOrder, kMainSceneTag);
  setScale(TKUtil::getScaleFactor());
  setTag(kMainSceneTag);
  if (main) main->hideAttributeWindow();
}

void TKOperation::registerTouches() {
  // onEnter runs each time the icon joins a running parent, so without this check a kept
  // registration would be added twice.
  if (m_registered) return;
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
  m_registered = true;
}

void TKOperation::onEnter() {
  engine::Sprite::onEnter();
  registerTouches();
}

void TKOperation::onExit() {
  // While a claimed touch runs the icon keeps its registration, so that moving it into the farm
  // scene does not cut the drag; the end of the touch unregisters an icon left off the stage.
  if (!m_holdingTouch && m_registered) {
    engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    m_registered = false;
  }
  engine::Sprite::onExit();
}
