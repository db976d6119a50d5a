// TKTutorialRacoon: creation and placement.
#include "TKTutorialRacoon.h"

#include "Classes/Common/Settings/Settings.h"
#include "Classes/Main/TKMainController.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"

TKTutorialRacoon* TKTutorialRacoon::create() { return engine::createAutoreleased<TKTutorialRacoon>(); }

TKTutorialRacoon* TKTutorialRacoon::getInstance(const std::string& message) {
  TKTutorialRacoon* racoon = create();
  if (racoon) racoon->m_message = message;
  return racoon;
}

bool TKTutorialRacoon::init() { return engine::Layer::init(); }

void TKTutorialRacoon::setPositionByGridPoint(GridPoint cell) {
  TKMainController* controller = TKMainController::getMainController();
  engine::TMXLayer* tiles = controller ? controller->getBackgroundTMXLayer() : nullptr;
  if (!tiles) {
    KWLog::log("\n LOG: TKTutorialRacoon:: no tile layer to stand on");
    return;
  }
  setPosition(Settings::getPositionAt(tiles, cell));
}
