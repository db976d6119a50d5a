// TKNpcVisitorUI: the visitor's arrival and placement.
#include "TKNpcVisitorUI.h"

#include "Classes/Common/Settings/Settings.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/Main/TKMainController.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "virtual_goods/loader/VGGameLoader.h"

TKNpcVisitorUI::TKNpcVisitorUI(TKNpcVisitorModel* model) : TKWalkCharacterUI(model) {}

TKNpcVisitorUI::~TKNpcVisitorUI() { unScheduleNPCArrival(); }

TKNpcVisitorModel* TKNpcVisitorUI::getVisitorModel() const {
  return static_cast<TKNpcVisitorModel*>(const_cast<TKNpcVisitorUI*>(this)->getobjectModel());
}

void TKNpcVisitorUI::scheduleNPCArrival() {
  TKNpcVisitorModel* model = getVisitorModel();
  if (!model) return;
  const int64_t remaining = static_cast<int64_t>(model->getArrivalTime()) - VGGameLoader::sharedInstance()->getServerTime();
  if (remaining < 0) {
    m_arrivalPosition = kNPCVisitorPositionArrived;
    displayNPCVisitor();
    return;
  }
  m_arrivalPosition = kNPCVisitorPositionWalkIn;
  engine::Director::getInstance()->getScheduler()->scheduleSelector(
      static_cast<engine::SEL_SCHEDULE>(&TKNpcVisitorUI::arrive), this, 0, 0, static_cast<float>(remaining), false);
}

void TKNpcVisitorUI::unScheduleNPCArrival() {
  engine::Director::getInstance()->getScheduler()->unscheduleSelector(
      static_cast<engine::SEL_SCHEDULE>(&TKNpcVisitorUI::arrive), this);
}

void TKNpcVisitorUI::arrive(float) { displayNPCVisitor(); }

void TKNpcVisitorUI::displayNPCVisitor() {
  TKMainController* controller = TKMainController::getMainController();
  TKNpcVisitorModel* model = getVisitorModel();
  if (!controller || !controller->getMainLayer() || !model || getParent()) return;
  const GridPoint spot = model->getLocation();
  if (controller->getBackgroundTMXLayer()) {
    setPosition(Settings::getPositionAt(controller->getBackgroundTMXLayer(), spot));
  }
  controller->getMainLayer()->addChild(this, depthAt(spot));
}
