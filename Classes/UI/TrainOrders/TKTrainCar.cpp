// TKTrainCar: reading the layout, the pictures by type and colour and the off-screen test.
#include "TKTrainCar.h"

#include <string>

#include "Classes/Common/TKUtil.h"
#include "Classes/Main/TKMainController.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "platform/engine/Director.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Texture2D.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"

namespace {

// Left margins of the off-screen test, in picture widths.
constexpr float kCarLeftMargin = 1.47f;
constexpr float kLastCarLeftMargin = 2.25f;

// A bare ".png" is what an empty stem plus the extension gives, so it counts as no name too.
bool isEmptyName(const std::string& name) { return name.empty() || name == ".png"; }

// Looks the name up in the shared frame cache, so the frame must have been loaded there
// beforehand. A name that is not found is logged and the sprite keeps its old picture.
void showFrame(engine::Sprite* sprite, const std::string& name) {
  if (!sprite || isEmptyName(name)) return;
  engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(name);
  if (!frame) {
    KWLog::log("\n LOG: no sprite frame %s", name.c_str());
    return;
  }
  // A frame is an area of a larger texture, so the texture alone would show the wrong part. The
  // rectangle, the rotation and the original size have to follow it.
  sprite->setTexture(frame->getTexture());
  sprite->setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void showImage(engine::Sprite* sprite, const std::string& name) {
  if (!sprite || isEmptyName(name)) return;
  if (!TKUtil::setSpriteTexture(sprite, name)) KWLog::log("\n LOG: no car picture %s", name.c_str());
}

// Gives 1 by 1 while there is no controller or main layer, so the off-screen test can always
// multiply by it.
engine::Point mainLayerScale() {
  TKMainController* controller = TKMainController::getMainController();
  engine::Node* layer = controller ? reinterpret_cast<engine::Node*>(controller->getMainLayer()) : nullptr;
  return layer ? engine::Point(layer->getScaleX(), layer->getScaleY()) : engine::Point(1, 1);
}

}  // namespace

TKTrainCar* TKTrainCar::create() { return engine::createAutoreleased<TKTrainCar>(); }

TKTrainCar* TKTrainCar::getInstance() {
  // A layout without one of the pictures is only logged and the node is still returned, which is
  // why users of m_carSp check it for null.
  TKTrainCar* node = KWReadLayoutView<TKTrainCar>(kLayoutFile);
  if (node && (!node->m_carSp || !node->m_carShadowSp))
    KWLog::log("\n LOG: layout %s names no carSp_ or carShadowSp_", kLayoutFile);
  return node;
}

// Joins a stem for the type and a suffix for the colour: maker B in the second colour gives
// "maker_carB_02.png". A colour other than the second or third adds no suffix.
std::string TKTrainCar::carImageName(int type, int colour) {
  const char* stem = "";
  switch (type) {
    case kTrainCarsTypeMakerA: stem = "maker_carA"; break;
    case kTrainCarsTypeMakerB: stem = "maker_carB"; break;
    case kTrainCarsTypeCropsAndFruit: stem = "crops_fruit_car"; break;
    case kTrainCarsTypeAnimal: stem = "animal_car"; break;
    case kTrainCarsTypeLast: stem = "back_car"; break;
    default: return "";
  }
  const char* suffix = colour == kTrainCarsColorThird ? "_03" : colour == kTrainCarsColorSecond ? "_02" : "";
  return std::string(stem) + suffix + ".png";
}

std::string TKTrainCar::shadowImageName(int type) {
  switch (type) {
    case kTrainCarsTypeMakerA:
    case kTrainCarsTypeMakerB:
    case kTrainCarsTypeCropsAndFruit: return "shadow_02.png";
    case kTrainCarsTypeAnimal: return "shadow.png";
    case kTrainCarsTypeLast: return "shadow_03.png";
    default: return "";
  }
}

// Type and colour are kept even when no picture is found. The last car's picture comes from the
// frame cache and the other cars' pictures go through TKUtil; the shadow is a cached frame for
// both. The stored type also picks the left margin in updateVisibilityOnScreen.
void TKTrainCar::updateCarImage(int type, int colour) {
  m_carType = type;
  m_carColor = colour;
  const std::string car = carImageName(type, colour);
  if (type == kTrainCarsTypeLast) {
    showFrame(m_carSp.get(), car);
  } else {
    showImage(m_carSp.get(), car);
  }
  showFrame(m_carShadowSp.get(), shadowImageName(type));
}

void TKTrainCar::visit() {
  if (updateVisibilityOnScreen()) engine::Node::visit();
}

// Without a picture or a parent there is nothing to measure, so the car counts as shown.
bool TKTrainCar::updateVisibilityOnScreen() {
  bool shown = true;
  if (m_carSp && getParent()) {
    const engine::Point p = getParent()->convertToWorldSpace(getPosition());
    const engine::Size box = m_carSp->boundingBox().size;
    const engine::Point scale = mainLayerScale();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float left = m_carType == kTrainCarsTypeLast ? kLastCarLeftMargin : kCarLeftMargin;
    // With a picture 100 wide, scale 1 and a window 1000 wide, an ordinary car is drawn from x =
    // -147 to 875. At scale 2 the limits become -294 and 845.
    shown = p.x + left * box.width * scale.x >= 0 && p.x <= 0.875f * window.width - 0.3f * box.width * (scale.x - 1) &&
            p.y + box.height * scale.y >= 0 && p.y <= window.height;
  }
  setVisible(shown);
  return shown;
}
