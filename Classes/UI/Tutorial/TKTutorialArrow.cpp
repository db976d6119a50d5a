// TKTutorialArrow: creation, placement and the timeline requests.
#include "TKTutorialArrow.h"

#include "Classes/Common/Settings/Settings.h"
#include "Classes/Main/TKMainController.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"

TKTutorialArrow* TKTutorialArrow::create() { return engine::createAutoreleased<TKTutorialArrow>(); }

TKTutorialArrow* TKTutorialArrow::getInstance() { return create(); }

bool TKTutorialArrow::init() { return engine::Node::init(); }

void TKTutorialArrow::completedAnimationSequenceNamed(const char*) {}

void TKTutorialArrow::playAnimation(int animation) {
  const char* name = animation == kArrowAnimationTypePointing   ? "pointing"
                     : animation == kArrowAnimationTypeHoldDown ? "holdDown"
                                                            : "";
  playAnimation(name, 0.0f);
}

void TKTutorialArrow::playAnimation(const std::string& name, float) { m_playedAnimation = name; }

void TKTutorialArrow::setPositionByGridPoint(GridPoint cell) {
  TKMainController* controller = TKMainController::getMainController();
  engine::TMXLayer* tiles = controller ? controller->getBackgroundTMXLayer() : nullptr;
  if (!tiles) {
    KWLog::log("\n LOG: TKTutorialArrow:: no tile layer to point on");
    return;
  }
  setPosition(Settings::getPositionAt(tiles, cell));
}
