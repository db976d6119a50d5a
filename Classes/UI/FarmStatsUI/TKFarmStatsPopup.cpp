// TKFarmStatsPopup: preparing the popup, its three states and its buttons.
#include "TKFarmStatsPopup.h"

#include <initializer_list>
#include <string>

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/Social/TKSocialManagerTwo.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "TKFarmStatsManager.h"
#include "TKFarmStatsModel.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"

namespace {

// Builds the popup from its layout and takes it from the loading text to the figures or the
// no-statistics text. getInstance reads the layout and calls initEnvironment, which hides the
// figures, starts the fetch and fills in the texts that do not depend on it. The manager answers
// through tkStatsHandleRequestSucess, which shows the rows and schedules displayFarmStats to write
// the numbers, or through tkStatsHandleRequestFailure, which shows the message instead. The game
// mode and the farm's user are looked up afresh at each step, not stored.
bool onOwnFarm() { return TKGameState::sharedGameState()->getGameMode() == kGameModeOwnFarm; }

// The farm on screen: the visited neighbour's in game mode 2, else the player's.
TKUser* farmUser() {
  TKGameState* state = TKGameState::sharedGameState();
  return state->getGameMode() == kGameModeVisitingNeighbour ? state->getNeighborUser() : state->getUser();
}

}  // namespace

TKFarmStatsPopup::TKFarmStatsPopup()
    : TKLayoutPopUp(kTouchPriority), m_statsManager(KWMakeRef<TKFarmStatsManager>()) {}

TKFarmStatsPopup::~TKFarmStatsPopup() {
  // The manager drops a fetch still in flight with it, so no reply reaches this popup.
  m_statsManager.reset();
}

TKFarmStatsPopup* TKFarmStatsPopup::create() { return engine::createAutoreleased<TKFarmStatsPopup>(); }

TKFarmStatsPopup* TKFarmStatsPopup::getInstance(bool likeMarkShown) {
  TKFarmStatsPopup* popUp = KWReadLayoutView<TKFarmStatsPopup>(kLayoutFile);
  if (!popUp) return nullptr;
  TKNodeText::setLocalisedText(popUp->newNotificationLabel_.get(), "NEW_TEXT");
  // Opening the popup counts as seeing the like: the flag in the user state is cleared and its
  // time stamp updated, while the popup shows its own mark for this opening.
  if (likeMarkShown) {
    if (TKUserState* stats = TKGameState::sharedGameState()->getUserStats()) {
      stats->setShowLikeSprite(false);
      stats->updateLikeTimeStamp();
    }
    TKNodeText::setShown(popUp->newNotificationSp_.get(), true);
    TKNodeText::setShown(popUp->newNotificationLabel_.get(), true);
  }
  popUp->setTouchEnabled(true);
  if (popUp->backGroundImage_) TKUtil::exactFitResolution(popUp->backGroundImage_.get());
  popUp->initEnvironment();
  return popUp;
}

// Switches the train points and the invite code together without looking at the game mode; the
// callers decide whether the rows belong on this farm.
void TKFarmStatsPopup::showOwnFarmRows(bool show) {
  for (engine::Node* row : std::initializer_list<engine::Node*>{trainPointsLabel_.get(), trainPoints_.get(),
                                                                inviteCodeLabel_.get(), inviteCodeValueLabel_.get()})
    TKNodeText::setShown(row, show);
}

void TKFarmStatsPopup::initEnvironment() {
  // The loading state is set up before the fetch starts, so an answer arriving inside the call
  // would not be overwritten by it.
  setVisibilityState(false);
  TKNodeText::setShown(loadingLabel_.get(), true);
  TKNodeText::setShown(noFarmStatsLabel_.get(), false);
  m_statsManager->fetchFarmStatsFromServer(this);

  TKNodeText::setLocalisedText(truckDeliveriesLabel_.get(), "MOST_TRUCK_DELIVERIES");
  TKNodeText::setLocalisedText(playerVisitsLabel_.get(), "MOST_PLAYER_VISITS");
  TKNodeText::setLocalisedText(rssMaxRevenueLabel_.get(), "MOST_SHOP_REVENUE");
  TKNodeText::setLocalisedText(followCountLabel_.get(), "MAX_FOLLOW_COUNT");
  TKNodeText::setLocalisedText(likeCountLabel_.get(), "MAX_LIKES_COUNT");
  TKNodeText::setLocalisedText(loadingLabel_.get(), "LOADING");
  TKNodeText::setLocalisedText(noFarmStatsLabel_.get(), "NO_FARM_STATS_MESSAGE");
  TKNodeText::setLocalisedText(farmStatusLabel_.get(), "FARM_STATUS_BUTTON_TEXT");
  if (!onOwnFarm())
    showOwnFarmRows(false);
  else
    TKNodeText::setLocalisedText(trainPointsLabel_.get(), "TRAIN_POINTS");

  TKGameState* state = TKGameState::sharedGameState();
  TKUser* user = farmUser();
  // Both conditions are needed: the follow state 2 counts only while a neighbour is being visited.
  const bool botNeighbour = state->getGameMode() == kGameModeVisitingNeighbour && state->getIsFollowing() == 2;
  // Without a user the popup still opens, with its fetch already started and its headings set;
  // only the invite code, farm name and level are left unwritten.
  if (!user) {
    KWLog::log("\n LOG: TKFarmStatsPopup:: no user for the farm shown");
    return;
  }
  // The invite texts are also written for a neighbour who is not a bot, but the rows stay hidden
  // there because showOwnFarmRows(false) ran above.
  if (!botNeighbour) {
    TKNodeText::setText(inviteCodeLabel_.get(), TKUtil::localisedText("INVITE_CODE_TITLE_TEXT") + " :");
    TKNodeText::setText(inviteCodeValueLabel_.get(), user->getUserInviteCode());
  }
  TKNodeText::setText(farmName_.get(), user->getFarmName());
  // Follows setText so that the adjustment, given the limits 10 and 40, works on the name just
  // set.
  if (farmName_) TKUtil::adjustLabelFontSize(farmName_.get(), kFarmNameMinFontSize, kFarmNameMaxFontSize);
  TKNodeText::setText(levelLabel_.get(), std::to_string(user->getLevel()));
}

void TKFarmStatsPopup::setVisibilityState(bool show) {
  for (engine::Node* label : std::initializer_list<engine::Node*>{
           truckDeliveriesLabel_.get(), rssMaxRevenueLabel_.get(), playerVisitsLabel_.get(), followCountLabel_.get(),
           likeCountLabel_.get(), truckDeliveriesCount_.get(), playerVisitsCount_.get(), rssMaxRevenueCount_.get(),
           followCount_.get(), likeCount_.get()})
    TKNodeText::setShown(label, show);
  // Hiding ends here: the own-farm rows go whatever the game mode, and the bot check below matters
  // only when labels are shown.
  if (!show) {
    showOwnFarmRows(false);
    return;
  }
  TKGameState* state = TKGameState::sharedGameState();
  if (state->getGameMode() != kGameModeVisitingNeighbour) showOwnFarmRows(true);
  TKUser* user = farmUser();
  // Has to come after the loop, which has just shown all ten labels: for a bot's farm the follow
  // count and its heading are hidden again.
  if (user && TKUtil::isBotUser(user->getUserId())) {
    TKNodeText::setShown(followCount_.get(), false);
    TKNodeText::setShown(followCountLabel_.get(), false);
  }
}

void TKFarmStatsPopup::sendSelctorCallToUpdate(engine::SEL_SCHEDULE selector, float delay) {
  // The values after the target are interval 0, repeat 0 (no run beyond the first), the delay, and
  // false for not paused. With a delay of 0 the selector runs on a later scheduler update, not
  // inside this call.
  engine::Director::getInstance()->getScheduler()->scheduleSelector(selector, this, 0.0f, 0, delay, false);
}

void TKFarmStatsPopup::tkStatsHandleRequestSucess() {
  TKNodeText::setShown(loadingLabel_.get(), false);
  // The rows become visible here, but their numbers are written by the scheduled displayFarmStats,
  // after the manager's callback has returned.
  setVisibilityState(true);
  sendSelctorCallToUpdate(ENGINE_SCHEDULE_SEL(TKFarmStatsPopup::displayFarmStats), 0);
}

void TKFarmStatsPopup::tkStatsHandleRequestFailure() {
  // Hides the figures first, so the message does not appear beside them whatever state the popup
  // was in.
  setVisibilityState(false);
  TKNodeText::setShown(loadingLabel_.get(), false);
  TKNodeText::setShown(noFarmStatsLabel_.get(), true);
}

void TKFarmStatsPopup::displayFarmStats(float) {
  TKFarmStatsModel* record = m_statsManager->getFarmStatsModel();
  TKSocialManagerTwo* social = TKSocialManagerTwo::getSharedInstance();
  TKNodeText::setText(likeCount_.get(), std::to_string(record->getLikesCount()));
  // The follower number comes from the social manager, not from the fetched record; without that
  // manager it reads 0.
  TKNodeText::setText(followCount_.get(), std::to_string(social ? social->getFollowersCount() : 0));
  TKNodeText::setText(rssMaxRevenueCount_.get(), std::to_string(record->getMaxShopRevenue()));
  TKNodeText::setText(playerVisitsCount_.get(), std::to_string(record->getMostPlayerVisits()));
  TKNodeText::setText(truckDeliveriesCount_.get(), std::to_string(record->getMostTruckDeliveries()));
  // Train points come from the player's own state and not from the reply, so on another farm the
  // method stops before writing them.
  if (!onOwnFarm()) {
    showOwnFarmRows(false);
    return;
  }
  TKUserState* stats = TKGameState::sharedGameState()->getUserStats();
  TKNodeText::setText(trainPoints_.get(), std::to_string(stats ? stats->getTrainPoints() : 0u));
}

void TKFarmStatsPopup::closeButtonPressed(engine::Ref*) {
  // Holds the popup until the handler returns, since removing it may drop the last other reference
  // while this method is still running.
  engine::RefPtr<TKFarmStatsPopup> self = engine::RefPtr<TKFarmStatsPopup>::retain(this);
  SoundManager::sharedSoundManager()->playCancelEffect();
  if (TKPopUpManager* popUps = TKGameState::sharedGameState()->getPopUpManager()) popUps->removeCurrentPopUp();
}

void TKFarmStatsPopup::showFarmStatusPressed(engine::Ref*) {
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  KWLog::log("Show farm Status Pressed");
}

void TKFarmStatsPopup::removePopUp() { removeFromParentAndCleanup(true); }

void TKFarmStatsPopup::registerWithTouchDispatcher() {
  // A lower number is asked first: at -133 the menu gets a touch before the popup, at -132, can
  // claim it. Without this step the buttons could lose their touches to the popup.
  if (farmMenu_) farmMenu_->setHandlerPriority(kMenuTouchPriority);
  TKLayoutPopUp::registerWithTouchDispatcher();
}

engine::SEL_MenuHandler TKFarmStatsPopup::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                         const char* selectorName) {
  // Answers only for selectors aimed at this popup; a further button needs its own row in
  // kSelectors.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKFarmStatsPopup::closeButtonPressed)},
      {"showFarmStatusPressed:", ENGINE_MENU_SEL(TKFarmStatsPopup::showFarmStatusPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
