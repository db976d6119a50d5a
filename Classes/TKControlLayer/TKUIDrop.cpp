// TKUIDrop: the fall.
#include "TKUIDrop.h"

#include "Classes/Common/TKAssetNames.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "TKBezierEffectControlLayer.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/Farm/HelloWorld.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Texture2D.h"

// Makes an icon with a negative amount beside it, drops it onto the farm and removes it when the
// fall ends. The maker holds the first reference, and the farm layer takes another when the fall
// starts, so the maker can then release its own.
TKUIDrop::TKUIDrop(const std::string&) {}

TKUIDrop::~TKUIDrop() { KWLog::log("\n LOG: ~TKUIDrop Destructor"); }

TKUIDrop* TKUIDrop::createN(const std::string& imagePath) {
  auto* drop = new TKUIDrop(imagePath);
  // A failed image load falls back to a plain sprite, so null comes back only when both fail.
  if (!drop->initWithFile(imagePath) && !drop->init()) {
    delete drop;
    return nullptr;
  }
  return drop;
}

void TKUIDrop::consumedItemsAnimation(int count, const engine::Point& point) {
  engine::Point raised(point.x, point.y + 150);
  engine::Size picture = getTexture() ? getTexture()->getContentSize() : engine::Size(0, 0);
  if (engine::LabelTTF* label = engine::LabelTTF::create(std::to_string(-count), TKAsset::kGameFont,
                                                         TKBezierEffectControlLayer::kCountFontSize)) {
    label->setPosition(static_cast<int>(picture.width / 1.2f), static_cast<int>(picture.height / 2));
    addChild(label);
  }
  setPosition(raised);
  setOpacity(200);
  setScale(0.7f);
  TKMainController* controller = TKMainController::getMainController();
  engine::Node* farm = controller ? controller->getMainLayer() : nullptr;
  if (farm) farm->addChild(this, kZOrderRaised);
  runAction(engine::Sequence::create(
      engine::MoveTo::create(0.5f, engine::Point(point.x, raised.y - 75)),
      engine::CallFunc::create(this, ENGINE_CALLFUNC_SEL(TKUIDrop::consumedAnimationCallback)), nullptr));
}

void TKUIDrop::consumedAnimationCallback() { removeFromParentAndCleanup(true); }
