// TKTutorialArrow: reading the arrow, its timelines, its scale and its place on the farm.
#include "TKTutorialArrow.h"

#include "Classes/Common/Settings/Settings.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Main/TKMainController.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/Sprite.h"

// Builds the tutorial arrow, runs its timelines and places it on the farm. The layout loader calls
// create() for a bare node, while getInstance() reads the whole layout file. Timelines, sprite and
// tile layer are each looked up when needed, and a missing one makes the call do nothing to the
// arrow.
TKTutorialArrow* TKTutorialArrow::create() { return engine::createAutoreleased<TKTutorialArrow>(); }

TKTutorialArrow* TKTutorialArrow::getInstance() { return KWReadLayoutView<TKTutorialArrow>(kLayoutFile); }

// Any other value still reaches the manager, as an empty timeline name.
void TKTutorialArrow::playAnimation(int animation) {
  const char* name = animation == kArrowAnimationTypePointing   ? "pointing"
                     : animation == kArrowAnimationTypeHoldDown ? "holdDown"
                                                                : "";
  playAnimation(name, 0.0f);
}

void TKTutorialArrow::playAnimation(const std::string& name, float tween) {
  // The animation manager is held as the node's user object, so replacing that object would stop
  // the timelines.
  auto* manager = dynamic_cast<engine::LayoutAnimationManager*>(getUserObject());
  if (!manager) return;
  manager->runAnimationsForSequenceNamedTweenDuration(name.c_str(), tween);
}

void TKTutorialArrow::applyResolutionScale() {
  if (arrowSprite) TKUtil::exactFitResolution(arrowSprite.get());
}

void TKTutorialArrow::clearResolutionScale() {
  if (arrowSprite) arrowSprite->setScale(1.0f);
}

void TKTutorialArrow::setPositionByGridPoint(GridPoint cell) {
  TKMainController* controller = TKMainController::getMainController();
  // A missing controller and a missing layer end the same way: the arrow keeps its previous
  // position.
  engine::TMXLayer* tiles = controller ? controller->getBackgroundTMXLayer() : nullptr;
  if (!tiles) {
    KWLog::log("\n LOG: TKTutorialArrow:: no tile layer to point on");
    return;
  }
  setPosition(Settings::getPositionAt(tiles, cell));
}
