// TKUIVideoAdsTicket: placement, the tap, the offer's answers and the video's outcomes.
#include "TKUIVideoAdsTicket.h"

#include "Classes/Common/Settings/Settings.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/Farm/TKGridController.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/Common/TKFreeGemsPopUp.h"
#include "Classes/UI/Common/TKGemsAwardedPopup.h"
#include "Classes/UI/Common/TKVideoNotAvailablePopUp.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "TKVideoAdsTicketManager.h"
#include "TKVideoAdsTicketModel.h"
#include "platform/engine/Ref.h"
#include "services/analytics/TKAnalyticsManager.h"

namespace {

// Runs a farm ticket from placement to payout. A tap opens an offer popup with the ticket as its
// delegate, and the popup answers through remove or showVideoAds. showVideoAds takes the ticket
// off the farm, hands it to the ticket manager and starts the video, whose outcome comes back
// through onComplete, onFailedToShow or onIncomplete. The farm layer and grid hold the node at
// first and the manager holds it during the video, so methods that give up a holder keep a local
// reference until they return.
TKVideoAdsTicketManager* ticketManager() {
  TKGameState* state = TKGameState::existingGameState();
  return state ? state->getVideoAdsTicketManager() : nullptr;
}

void logEvent(const char* id) { TKAnalyticsManager::sharedTKAnalyticsManager()->logVideoAdsEvent(id); }

// Does nothing for a null popup or when no game state exists, so callers pass on what getInstance
// returned without a check.
void show(TKBasePopUp* popUp) {
  TKGameState* state = TKGameState::existingGameState();
  TKPopUpManager* popUps = state ? state->getPopUpManager() : nullptr;
  if (popUp && popUps) popUps->addAndShowPopUp(popUp);
}

}  // namespace

TKUIVideoAdsTicket::TKUIVideoAdsTicket(TKVideoAdsTicketModel* model, const engine::Point& position)
    : TKUIObject(model, position, kFarmDepthPlaced) {}

TKVideoAdsTicketModel* TKUIVideoAdsTicket::getTicketModel() const {
  return dynamic_cast<TKVideoAdsTicketModel*>(m_model.get());
}

TKUIVideoAdsTicket* TKUIVideoAdsTicket::addTicketToGrid(TKVideoAdsTicketModel* model) {
  TKMainController* controller = TKMainController::getMainController();
  HelloWorld* farm = controller ? controller->getMainLayer() : nullptr;
  if (!model || !farm) return nullptr;
  engine::TMXLayer* layer = controller->getBackgroundTMXLayer();
  const engine::Point position = Settings::getPositionAt(layer, model->getLocation());
  auto ticket = engine::RefPtr<TKUIVideoAdsTicket>::adopt(new TKUIVideoAdsTicket(model, position));
  farm->addChild(ticket.get());
  farm->reorderChild(ticket.get(), kZOrderFarmPlacing);
  ticket->reOrder(farm, kFarmDepthPlaced);
  controller->getGridController()->updateObjectAreaGrid(ticket.get(), model->getLocation(), model->getSize(), layer);
  return ticket.get();
}

int TKUIVideoAdsTicket::getTicketType() {
  TKVideoAdsTicketModel* model = getTicketModel();
  return model ? model->getTicketType() : kVideoAdsTicketTypeYellow;
}

void TKUIVideoAdsTicket::handleTouch() {
  TKVideoAdsTicketModel* model = getTicketModel();
  if (m_removed || !m_touchEnabled || !model) return;
  logEvent("VIDEOADSTICKETTAPPED");
  SoundManager* sound = SoundManager::sharedSoundManager();
  sound->playButtonTapMusic();
  TKFreeGemsPopUp* offer =
      TKFreeGemsPopUp::getInstance(this, kItemTypeGems, model->getRewardGims(),
                                   TKUtil::localisedText("FREE_GEMS_TITLE"), TKUtil::localisedText("FREE_GEMS_TEXT"));
  sound->playButtonTapMusic();
  show(offer);
}

void TKUIVideoAdsTicket::remove() {
  TKVideoAdsTicketModel* model = getTicketModel();
  if (m_removed || !model) return;
  engine::RefPtr<TKUIVideoAdsTicket> self = engine::RefPtr<TKUIVideoAdsTicket>::retain(this);
  m_removed = true;
  const int32_t now = TKUtil::serverTime32();
  TKMainController* controller = TKMainController::getMainController();
  TKGridController* grid = controller ? controller->getGridController() : nullptr;
  const GridPoint cell = model->getLocation();
  if (grid && grid->getUIObjectAtModelPoint(cell) == this) {
    grid->updateObjectAreaGrid(nullptr, cell, model->getSize(), controller->getBackgroundTMXLayer());
  }
  if (controller && controller->getTouchedObject() == this) controller->setTouchedObject(nullptr);
  model->updateValues(model->getTicketType(), kVideoAdsTicketStatusOff, now);
  removeFromParentAndCleanup(true);
  if (TKVideoAdsTicketManager* manager = ticketManager()) manager->updateVideoAdsTicketModelObj(now, kVideoAdsTicketStatusOff);
}

void TKUIVideoAdsTicket::showVideoAds() {
  // remove drops the farm's hold before the manager takes its own, and this reference bridges the
  // gap.
  engine::RefPtr<TKUIVideoAdsTicket> self = engine::RefPtr<TKUIVideoAdsTicket>::retain(this);
  remove();
  // Without a model remove has returned early and there is no reward to play for, so this ends as
  // a failed video.
  if (!getTicketModel()) {
    onFailedToShow();
    return;
  }
  // The order matters: the manager must hold the ticket before a report can arrive, and the ticket
  // must be registered before the display, which copies the receiver at that moment.
  if (TKVideoAdsTicketManager* manager = ticketManager()) manager->holdTicketInPlay(this);
  setJNIDeleget(this);
  displayInterstitialAds();
}

// Unlike the other two outcomes this does not release the ticket, since the reward step still
// reads the amount from its model.
void TKUIVideoAdsTicket::onComplete() {
  TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume();
  logEvent("VIDEOADSTICKETVIDEOCOMPLETED");
  if (TKVideoAdsTicketManager* manager = ticketManager()) manager->scheduleTicketReward(this);
}

// The amount is read once, so the popup and the payment agree: a model worth 5 shows 5 and pays 5,
// and no model gives 0. The payment does not depend on the popup having been shown.
void TKUIVideoAdsTicket::awardGemsPopup(float) {
  TKVideoAdsTicketModel* model = getTicketModel();
  const int32_t gems = model ? model->getRewardGims() : 0;
  TKGemsAwardedPopup* reward = TKGemsAwardedPopup::getInstance(gems, kItemTypeGems);
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  show(reward);
  if (TKVideoAdsTicketManager* manager = ticketManager()) manager->awardGemsToUser(gems);
}

// Nothing is paid. The local reference matters because the manager may be the last holder, and
// releasing the ticket there could otherwise free it while this method is running.
void TKUIVideoAdsTicket::onFailedToShow() {
  engine::RefPtr<TKUIVideoAdsTicket> self = engine::RefPtr<TKUIVideoAdsTicket>::retain(this);
  logEvent("VIDEOADSNOTAVAILABLE");
  show(TKVideoNotAvailablePopUp::getInstance());
  if (TKVideoAdsTicketManager* manager = ticketManager()) manager->releaseTicketInPlay(this);
}

// Ends the hold as onFailedToShow does, but without a popup or an event, as the player closed the
// video.
void TKUIVideoAdsTicket::onIncomplete() {
  engine::RefPtr<TKUIVideoAdsTicket> self = engine::RefPtr<TKUIVideoAdsTicket>::retain(this);
  if (TKVideoAdsTicketManager* manager = ticketManager()) manager->releaseTicketInPlay(this);
}
