// TKUIObject: image, drawing order, moves, rotation, borders, hit test and culling.
#include "TKUIObject.h"

#include <algorithm>
#include <vector>

#include "Classes/Common/TKUtil.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/Common/TKItemKeys.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "HelloWorld.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "TKFarmManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/Catalogue/FarmObjects/TKVGDecorationProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGGridProduct.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "platform/engine/ActionManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TMXLayer.h"
#include "platform/engine/Texture2D.h"
#include "virtual_goods/catalogue/VGProduct.h"

namespace {

// Border tints: yellow marks an ordinary move, red an overlap or an animal, and the deeper yellow
// a footprint that has just come free of an overlap.
const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kAfterOverlap(255, 225, 0);

// The picture whose size (and pixels) stand for a kind whose shown image changes with its state.
const char* stateIndependentImage(int type) {
  switch (type) {
    case kObjectTypeMaker:
      return "Makers_Construction State.png";
    case kObjectTypeTree:
      return "TreePlace.png";
    case kObjectTypeCrop:
      return "cropTouchDummy.png";
    default:
      // Null tells the callers to fall back on the size they were given or on the model's own
      // image path.
      return nullptr;
  }
}

// Null while there is no main controller; addBorders then assumes a 64 by 32 tile and
// restoreSelectedLocation keeps the present screen position.
engine::TMXLayer* backgroundLayer() {
  TKMainController* controller = TKMainController::getMainController();
  return controller ? controller->getBackgroundTMXLayer() : nullptr;
}

std::string imagePathOf(TKObject* model, tk_kObjectOrientation orientation) {
  return model ? model->getImagePath(orientation) : std::string();
}

// A side that already exists under the tag is returned as it stands, so repeated calls during a
// move do not stack sprites. The position, image and z given then have no effect. The cast relies
// on the border tags being used for sprites alone.
engine::Sprite* addBorder(engine::Node* owner, int tag, const char* image, const engine::Point& position, int z) {
  auto* sprite = static_cast<engine::Sprite*>(owner->getChildByTag(tag));
  if (sprite) return sprite;
  sprite = engine::Sprite::create(image);
  sprite->setPosition(position);
  owner->addChild(sprite, z, tag);
  return sprite;
}

}  // namespace

// The picture is made before the size is set, because its size is the fallback for kinds without a
// fixed image.
TKUIObject::TKUIObject(TKObject* model, const engine::Point& position, unsigned extraZ)
    : m_model(KWRef<TKObject>::retain(model)) {
  if (m_model) m_currentLocation = m_model->getLocation();
  m_image = engine::RefPtr<engine::Sprite>::retain(
      engine::Sprite::create(imagePathOf(m_model.get(), kObjectOrientation0)));
  setObjContentSize(m_image->getContentSize());
  m_image->setAnchorPoint(engine::Point(0.5f, 0));
  calculateNewZIndex(extraZ);
  setLayerPosition(position);
  addChild(m_image.get());
  m_newlyBought = m_deleted = m_rotated = false;
  // Called from a constructor, this runs the version of this class even when a kind overrides it.
  updateOrientationOnLoad(m_model ? m_model->getOrientation() : kObjectOrientation0);
}

// Nothing in here may call getImage(): the derived part does not exist yet, so the base
// buildVisual would run and clear the pending flag for good.
TKUIObject::TKUIObject(TKObject* model, const engine::Point& position, unsigned extraZ, VisualOnFirstShow)
    : m_model(KWRef<TKObject>::retain(model)), m_visualPending(true) {
  if (m_model) m_currentLocation = m_model->getLocation();
  // A missing picture shows as an empty placeholder: no size, as the picture would have.
  engine::Texture2D* picture = TKUtil::textureFromFile(imagePathOf(m_model.get(), kObjectOrientation0));
  setObjContentSize(picture ? picture->getContentSize() : engine::Size());
  calculateNewZIndex(extraZ);
  setLayerPosition(position);
}

void TKUIObject::buildVisual() {
  engine::Sprite* picture = engine::Sprite::create(imagePathOf(m_model.get(), kObjectOrientation0));
  picture->setAnchorPoint(engine::Point(0.5f, 0));
  replaceImage(picture);
  // The qualified call bypasses a kind's override, so the base build does no more than store the
  // orientation and mirror the picture.
  TKUIObject::updateOrientationOnLoad(m_model ? m_model->getOrientation() : kObjectOrientation0);
}

void TKUIObject::ensureVisual() {
  if (!m_visualPending) return;
  // Cleared first: the build reads the picture through the same calls.
  m_visualPending = false;
  buildVisual();
}

// Asking for the image can build it as a side effect. Reading m_image directly gives null while
// the visual is pending, so methods here call this first.
engine::Sprite* TKUIObject::getImage() {
  ensureVisual();
  return m_image.get();
}

namespace {
// The farm's objects whose actions are awake, shown lately or newly on the stage. The first
// object a frame shows puts those not shown in the frame before to sleep, so a frame costs what
// it shows, not the whole farm.
std::vector<TKUIObject*>& awakeObjects() {
  // The list is never freed, so an object destroyed during program exit can still take itself off
  // it. It holds plain pointers without references.
  static std::vector<TKUIObject*>* objects = new std::vector<TKUIObject*>();
  return *objects;
}
// The last frame that was swept; it limits sleepUnseen to one pass over the list per frame.
unsigned gSweptFrame = 0;
}  // namespace

TKUIObject::~TKUIObject() {
  // The awake list does not own its entries, so the object must leave it before its memory goes.
  if (m_watched) unwatch();
  replaceImage(nullptr);
}

void TKUIObject::replaceImage(engine::Sprite* image) {
  // The old picture is detached while m_image still holds a reference, so it stays valid
  // throughout the removal.
  if (m_image && m_image->getParent() == this) removeChild(m_image.get(), true);
  m_image = engine::RefPtr<engine::Sprite>::retain(image);
  if (!m_image) return;
  // An image that already has a parent stays where it is; m_image then just refers to it.
  if (!m_image->getParent()) addChild(m_image.get());
}

int TKUIObject::getObjectType() { return m_model ? m_model->getObjectType() : kObjectTypeNone; }

void TKUIObject::openAttributeWindowOnTap(const engine::Point& touch) {
  if (TKMainController* controller = TKMainController::getMainController()) controller->selectAndOpenWindow(this, touch);
}

void TKUIObject::resourceNeededCallback(bool, int) { KWLog::log("\n LOG: Resource Needed CallBack"); }

namespace {
// Null without a model or when its catalogue row is of another type; the three permission checks
// below then answer false.
TKVGGridProduct* gridRowOf(TKObject* model) {
  return model ? dynamic_cast<TKVGGridProduct*>(model->getVGObject()) : nullptr;
}
}  // namespace

bool TKUIObject::getIsMovable() {
  TKVGGridProduct* row = gridRowOf(m_model.get());
  return row && row->getIsMovable();
}

bool TKUIObject::getIsDeletable() {
  TKVGGridProduct* row = gridRowOf(m_model.get());
  return row && row->getIsDeletable();
}

bool TKUIObject::getIsRotatable() {
  TKVGGridProduct* row = gridRowOf(m_model.get());
  return row && row->getIsRotatable();
}

bool TKUIObject::getIsInventoryMovable() {
  const int type = getObjectType();
  if (type != kObjectTypeDecoration && type != kObjectTypeSpecialDecoration) return false;
  auto* row = m_model ? dynamic_cast<TKVGDecorationProduct*>(m_model->getVGObject()) : nullptr;
  return row && row->getMovableToInventory();
}

bool TKUIObject::handelClickOnObject() {
  KWLog::log("\n LOG: UIObject HandleClick");
  return false;
}

void TKUIObject::replaceImagewithCCbi(bool) { KWLog::log("\n LOG: UIObject replaceImagewithCCbi"); }

bool TKUIObject::handleCollisionOnObject() {
  KWLog::log("\n LOG: UIObject handelCollision");
  return true;
}

void TKUIObject::speedUpCurrentProcess() {
  KWLog::log("\n LOG: implement speed up according to current state of object in respective class");
}

std::string TKUIObject::populateLogInfoAngReturnBuyingEventKey(KWMap*) { return ""; }

void TKUIObject::addBuyingFields(KWMap* info, VGProduct* product, const char* idKey) const {
  if (!info || !m_model) return;
  const bool gems = TKUtil::getBuyCurrencyType(product) == kGPremiumItemTypeGems;
  info->setKeyValue(gems ? "gems_paid" : "coins_paid", KWMakeRef<KWInt>(TKUtil::getBuyPrice(product)).get());
  info->setKeyValue(idKey, KWMakeRef<KWString>(m_model->getStoreKey()).get());
}

void TKUIObject::removeSelfFromGrid(tk_kRemoveOperationType operation) {
  // Keeps this object alive to the end of the call, even if the removal drops the last other
  // reference.
  engine::RefPtr<TKUIObject> self = engine::RefPtr<TKUIObject>::retain(this);
  TKMainController* controller = TKMainController::getMainController();
  if (!controller) return;
  controller->removeObject(this, operation);
  controller->setSelectedObject(nullptr);
}

// The given size counts only for kinds without a state-independent image, or when that image has
// no texture. A maker thus keeps one culling size through all its construction phases.
void TKUIObject::setObjContentSize(const engine::Size& size) {
  const char* image = stateIndependentImage(m_model ? m_model->getStoredObjectType() : kObjectTypeNone);
  engine::Texture2D* texture = image ? TKUtil::textureFromFile(image) : nullptr;
  m_contentSize = texture ? texture->getContentSize() : size;
  contentSizeChanged();
}

void TKUIObject::contentSizeChanged() {
  // Without a parent, as during construction, or under another kind of node, the cast gives null
  // and nobody is told.
  if (auto* farm = dynamic_cast<PanZoomLayer*>(getParent())) farm->farmObjectResized(this);
}

GridSize TKUIObject::getObjectSize() const { return m_model ? m_model->getSize() : makeGridSize(1, 1); }

GridPoint TKUIObject::getObjectLocation() const { return m_model ? m_model->getLocation() : makeGridPoint(-1, -1); }

void TKUIObject::calculateNewZIndex(unsigned extra) {
  const GridPoint location = getObjectLocation();
  const GridSize size = getObjectSize();
  const int16_t byColumn = static_cast<int16_t>(kFarmDepthPerColumn * location.x);
  const int16_t byRow = static_cast<int16_t>(kFarmDepthPerRow * (location.y - size.height + 1));
  m_zIndex = static_cast<int16_t>(byColumn + byRow + static_cast<int16_t>(extra));
}

void TKUIObject::reOrder(engine::Node* layer, unsigned extra) {
  calculateNewZIndex(extra);
  // The z index is updated in any case, but the layer is asked to reorder only a child of its own.
  if (layer && getParent() == layer) layer->reorderChild(this, m_zIndex);
}

// ---- moving ----

void TKUIObject::selectForMoving() {
  // Must run before the first proposal, since proposals overwrite the model's location. The
  // confirm step compares with this value, and a cancelled move returns to it.
  m_locationAtSelection = getObjectLocation();
  addBorders(kYellow, false);
}

// Moves model and sprite together but leaves the z index, m_currentLocation and the change set
// alone; callers handle those.
void TKUIObject::setObjectAnUIModelLocation(GridPoint location, const engine::Point& position) {
  if (m_model) m_model->setLocation(location);
  setLayerPosition(position);
}

void TKUIObject::proposeMoveModelAndUIObject(GridPoint location, const engine::Point& position) {
  // A proposal already changes the model's location; only the confirm step records it in the
  // change set.
  setObjectAnUIModelLocation(location, position);
  m_currentLocation = location;
  addBorders(getObjectType() == kObjectTypeAnimal ? kRed : kYellow, false);
  m_touchState = kObjectTouchStateIdle;
}

void TKUIObject::confirmMoveModelAndUIObjectToLoction(GridPoint location, const engine::Point& position, bool) {
  // A negative coordinate cancels the move: a new purchase leaves the farm, an object placed
  // earlier goes back.
  if (location.x < 0 || location.y < 0) {
    if (m_newlyBought) {
      // Leaving the parent may release the last reference to this object, so no member is touched
      // between here and the return.
      removeFromParentAndCleanup(true);
    } else {
      restoreSelectedLocation();
    }
    return;
  }
  setObjectAnUIModelLocation(location, position);
  if (getImage()) m_image->setOpacity(255);
  m_touchState = kObjectTouchStatePlaced;
  const auto type = static_cast<tk_kObjectType>(getObjectType());
  if (!m_newlyBought) {
    // Putting an object back on its old cell without having turned it records nothing.
    if (m_rotated || location != m_locationAtSelection) {
      TKDeltaManager::sharedDeltaManager()->addObject(m_model.get(), type);
    }
  } else {
    // Cleared before the placement steps, so a later confirm takes the branch for objects already
    // on the farm.
    m_newlyBought = false;
    SoundManager::sharedSoundManager()->playObjectPlaceEffect();
    replaceImagewithCCbi(true);
    TKDeltaManager::sharedDeltaManager()->addObject(m_model.get(), type);
    if (TKFarmManager* farms = TKGameState::sharedGameState()->getFarmManager()) farms->addObject(m_model.get(), type);
    markFirstMakerPlaced();
    openShopIfRequired();
  }
  adjustPolyShapes();
}

void TKUIObject::restoreSelectedLocation() {
  // An object placed before keeps its cells: it goes back where it was picked up.
  const GridPoint back = m_locationAtSelection;
  // (-1, -1) means no move was ever begun, so there is no place to return to.
  if (back.x < 0 || back.y < 0) return;
  engine::TMXLayer* layer = backgroundLayer();
  const engine::Point position = layer ? Settings::getPositionAt(layer, back) : getPosition();
  setObjectAnUIModelLocation(back, position);
  m_currentLocation = back;
  if (getImage()) m_image->setOpacity(255);
  m_touchState = kObjectTouchStatePlaced;
}

void TKUIObject::markFirstMakerPlaced() {
  TKTutorialManager* tutorial = TKGameState::sharedGameState()->getTutorialManager();
  // Only the bread maker's store key counts, and only a first placement gets here, as the confirm
  // step calls this for new purchases alone.
  if (!tutorial || !m_model || m_model->getStoreKey() != TKItemKey::kBreadMaker) return;
  if (!tutorial->isDone(kTutorialStepBuyBreadMaker)) tutorial->setDone(kTutorialStepBuyBreadMaker);
}

void TKUIObject::openShopIfRequired() {
  // The build shop is not on this farm screen yet; nothing to reopen.
}

void TKUIObject::highlightObjectOnOverLap() {
  // The state check makes repeated calls during one overlap do nothing.
  if (m_touchState == kObjectTouchStateOverlap || !getImage()) return;
  // Only the order within the parent is raised; m_zIndex keeps its grid value, and reOrder brings
  // the object back to grid order.
  if (engine::Node* parent = getParent()) parent->reorderChild(this, kZOrderRaised);
  m_touchState = kObjectTouchStateOverlap;
  updateBorders(kRed);
}

void TKUIObject::resetHighlight() {
  // An animal gets its red borders even when no overlap was showing, so this comes before the
  // state check.
  if (getObjectType() == kObjectTypeAnimal) addBorders(kRed, false);
  if (m_touchState != kObjectTouchStateOverlap || !getImage()) return;
  m_touchState = kObjectTouchStateIdle;
  // Leaving an overlap only tints the sides again; their sprites stay until removeBorders.
  updateBorders(kAfterOverlap);
}

// ---- borders ----

void TKUIObject::addBorders(const engine::Color3B& colour, bool) {
  m_bordersShown = true;
  engine::TMXLayer* layer = backgroundLayer();
  const engine::Size tile = layer ? layer->getMapTileSize() : engine::Size(64, 32);
  const double tw = tile.width;
  const double th = tile.height;
  const GridSize size = getObjectSize();
  const int w = size.width;
  const int h = size.height;
  const int w8 = 8 * w;
  const int h8 = 8 * h;
  auto at = [](double x, double y) { return engine::Point(static_cast<float>(x), static_cast<float>(y)); };
  // Square footprint of 2 by 2 on 64 by 32 tiles: w8 and h8 are 16, so the bottom goes to about
  // (-6.2, 22.9), the top to (-6.2, 52.6), and left and right to (-22.4, 37.3) and (22.4, 37.3).
  // The bottom at z 3000 is drawn over the object's picture, the others at -1 behind it.
  if (w == h) {
    engine::Sprite* sides[] = {
        addBorder(this, kBorderBottomTag, "h-bottom.png", at(-w8 / 2.6, h8 / 0.7), 3000),
        addBorder(this, kBorderTopTag, "h-top.png", at(-w8 / 2.6, h * th - h8 / 1.4), -1),
        addBorder(this, kBorderLeftTag, "h-left.png", at(-w * tw / 2 + w8 * 2.6, h * th / 2 + h8 / 3), -1),
        addBorder(this, kBorderRightTag, "h-right.png", at(w * tw / 2 - w8 * 2.6, h * th / 2 + h8 / 3), -1),
    };
    // The images are stretched by the footprint in cells, which also covers sides that existed
    // before.
    for (engine::Sprite* side : sides) {
      side->setScaleX(static_cast<float>(w));
      side->setScaleY(static_cast<float>(h));
    }
  } else {
    // The line images are drawn as if the footprint were two cells high.
    addBorder(this, kBorderBottomTag, "horizontal_line.png", at(0, 17), 3000);
    // For width 2 and height 1 on 64 by 32 tiles the top goes to (-64, 56), the left to (9.6,
    // 66.7) and the right to (16, 20). These line images are not scaled.
    addBorder(this, kBorderTopTag, "horizontal_line.png", at(-2 * th, w * tw / 2 - h8), -1);
    addBorder(this, kBorderLeftTag, "vertical_line.png", at(-th + w8 * 2.6, w * tw / 2 + h8 / 3), -1);
    addBorder(this, kBorderRightTag, "vertical_line.png", at(th / 2, th / 2 + 4), -1);
  }
  // Tinting comes last so that reused sides take the new colour as well.
  updateBorders(colour);
}

void TKUIObject::updateBorders(const engine::Color3B& colour) {
  if (!getImage()) return;
  for (int tag : {kBorderLeftTag, kBorderRightTag, kBorderTopTag, kBorderBottomTag}) {
    // Sides that were never added are skipped, so this may be called without borders.
    if (engine::Node* side = getChildByTag(tag)) side->setColor(colour);
  }
}

void TKUIObject::removeBorders() {
  if (!m_bordersShown) return;
  m_bordersShown = false;
  for (int tag : {kBorderLeftTag, kBorderRightTag, kBorderTopTag, kBorderBottomTag}) {
    if (getChildByTag(tag)) removeChildByTag(tag, true);
  }
}

// ---- rotation ----

tk_kObjectOrientation TKUIObject::getNextOrientationForRotation() {
  switch (m_model ? m_model->getOrientation() : kObjectOrientation0) {
    case kObjectOrientation0:
      return kObjectOrientation2;
    case kObjectOrientation1:
      return kObjectOrientation0;
    case kObjectOrientation2:
      return kObjectOrientation3;
    case kObjectOrientation3:
      return kObjectOrientation1;
  }
  // A stored value outside the four orientations turns as if it were orientation 0.
  return kObjectOrientation2;
}

void TKUIObject::rotateClockWise() {
  updateOrientationOnLoad(getNextOrientationForRotation());
  // Makes the next confirm record the object even if it stays on its cell.
  m_rotated = true;
}

void TKUIObject::updateOrientationOnLoad(tk_kObjectOrientation orientation) {
  if (!getImage()) return;
  // The orientation is stored in the model too, so this serves loading and turning alike. Without
  // a picture the model is left unchanged.
  if (m_model) m_model->setOrientation(orientation);
  // Along the turning order 0, 2, 3, 1 the picture is plain, mirrored, plain, mirrored, so each
  // turn changes what is seen.
  rotateObject(orientation == kObjectOrientation1 || orientation == kObjectOrientation2);
}

void TKUIObject::rotateObject(bool flip) {
  if (!getImage()) return;
  if (m_imageIsAnimationNode) {
    // A negative scale mirrors the node together with its children. It sets the horizontal scale
    // to exactly 1 or -1, replacing any other value.
    m_image->setScaleX(flip ? -1.0f : 1.0f);
  } else {
    m_image->setFlipX(flip);
  }
}

// ---- hit test and culling ----

std::string TKUIObject::getStaticImageForTouch() {
  if (const char* image = stateIndependentImage(getObjectType())) return image;
  return imagePathOf(m_model.get(), kObjectOrientation0);
}

bool TKUIObject::isMyTouch(const engine::Point& touchPoint) {
  if (!getImage()) return false;
  TKMainController* controller = TKMainController::getMainController();
  // Detection type 1 tests the picture shown now; otherwise the pixels come from the static image,
  // which does not change with the object's state.
  if (controller && controller->getTouchDetectionType() == 1) return !Settings::isTransparentWithSprite(m_image.get(), touchPoint);
  const std::string name = getStaticImageForTouch();
  if (!m_imageIsAnimationNode) return !Settings::isTransparentWithSprite(m_image.get(), touchPoint, name.c_str());
  // An animation node is tested through a temporary sprite of the static image. As a child with
  // the same bottom-centre anchor it follows the object's position and scale, it is hidden so it
  // cannot be drawn, and it is removed before the result is returned.
  engine::Sprite* probe = engine::Sprite::create(name);
  probe->setAnchorPoint(engine::Point(0.5f, 0));
  probe->setVisible(false);
  addChild(probe);
  const bool hit = !Settings::isTransparentWithSprite(probe, touchPoint, name.c_str());
  removeChild(probe, true);
  return hit;
}

bool TKUIObject::isOutOfView() {
  // Animals are not culled on their own; visit lets them follow the visibility of their parent.
  if (getObjectType() == kObjectTypeAnimal) return false;
  TKMainController* controller = TKMainController::getMainController();
  engine::Node* farm = controller ? controller->getMainLayer() : getParent();
  const float sx = farm ? farm->getScaleX() : 1.0f;
  const float sy = farm ? farm->getScaleY() : 1.0f;
  const engine::Size content = getObjContentSize();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const engine::Point world = farm ? farm->convertToWorldSpace(getPosition()) : getPosition();
  const float cw = content.width;
  const float ch = content.height;
  // The position is the bottom centre, so half the width counts sideways and the full height
  // upwards. With a window 1000 wide, content 100 wide and scale 1, an object is out when x is
  // below -50 or above 1200; at scale 2 the limits are -100 and 1250.
  return world.x + (cw * 0.5f) * sx < 0 || world.x > window.width * 1.2f + cw * 0.5f * (sx - 1) ||
         world.y + ch * sy < 0 || world.y > window.height;
}

void TKUIObject::watch(unsigned frame) {
  m_shownFrame = frame;
  // Runs even for an object already listed, so showing it always wakes its actions; the check
  // below keeps it in the list once.
  getActionManager()->setTreeDormant(this, false);
  if (m_watched) return;
  m_watched = true;
  awakeObjects().push_back(this);
}

void TKUIObject::unwatch() {
  std::vector<TKUIObject*>& objects = awakeObjects();
  objects.erase(std::remove(objects.begin(), objects.end(), this), objects.end());
  m_watched = false;
}

void TKUIObject::sleepUnseen(unsigned frame) {
  // The first object to be drawn in a frame does the sweep for the whole farm; later ones return
  // here.
  if (gSweptFrame == frame) return;
  gSweptFrame = frame;
  TKMainController* controller = TKMainController::getMainController();
  engine::Node* farm = controller ? controller->getMainLayer() : nullptr;
  std::vector<TKUIObject*>& objects = awakeObjects();
  for (size_t i = 0; i < objects.size();) {
    TKUIObject* object = objects[i];
    // In frame 10, objects last shown in 9 or 10 stay awake and one last shown in 8 goes to sleep.
    // Objects outside the farm layer stay awake, since this culling does not decide whether they
    // are drawn.
    if (object->m_shownFrame + 1 >= frame || !farm || object->getParent() != farm) {
      ++i;
      continue;
    }
    // Cleared along with the removal from the list, so the next watch adds the object again.
    object->m_watched = false;
    object->getActionManager()->setTreeDormant(object, true);
    // The last entry fills the gap, and i stays put so that the moved entry is checked too. The
    // order of the list does not matter.
    objects[i] = objects.back();
    objects.pop_back();
  }
}

void TKUIObject::onEnter() {
  TKLayer::onEnter();
  // Entering counts as being shown, which gives a new object until the next frame to be drawn.
  // Animals stay off the list because their visit never renews the shown frame.
  if (getObjectType() != kObjectTypeAnimal) watch(engine::Director::getInstance()->getTotalFrames());
}

void TKUIObject::onExit() {
  // Off the stage its actions wait as paused ones, and wake with it.
  getActionManager()->setTreeDormant(this, false);
  // Off the list, the object can no longer be put to sleep by a sweep while it is away from the
  // stage.
  if (m_watched) unwatch();
  TKLayer::onExit();
}

void TKUIObject::visit() {
  if (getObjectType() == kObjectTypeAnimal) {
    engine::Node* parent = getParent();
    // An animal is shown exactly when its parent is visible, and hidden when it has none.
    setVisible(parent && parent->isVisible());
    // Its pen is in view: the animal's picture is made the first time.
    ensureVisual();
    TKLayer::visit();
    return;
  }
  // Skipped rather than hidden: a frame never visits a hidden node, so a hidden object would not
  // come back when the farm scrolls it into view.
  if (isOutOfView()) return;
  const unsigned frame = engine::Director::getInstance()->getTotalFrames();
  // The sweep may put this very object to sleep if it was unseen in the last frame; watch, right
  // after it, wakes it and lists it again.
  sleepUnseen(frame);
  watch(frame);
  // Reached only after the culling test, so an object that never scrolls into view does not have
  // its picture built by drawing.
  ensureVisual();
  TKLayer::visit();
}
