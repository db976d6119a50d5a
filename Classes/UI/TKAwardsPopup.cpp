// TKAwardsPopup: the totals, the grant and the modal touch handling.
#include "TKAwardsPopup.h"

#include <string>

#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Awards/TKAwardManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TouchDispatcher.h"

namespace {

// Shows the gems and coins the award manager has on offer and credits them when OK is pressed.
// showDueAwards builds the popup through getInstance, which fills it from the manager, and hangs
// it on the control layer. okButtonPressed reads the amounts from the manager again, not from the
// labels, and refreshes the HUD before removing the popup. Closing removes it without crediting
// anything.
constexpr const char* kLayoutFile = "TKAwardsPopup.ccbi";

// Shows the total in the label, or hides it and its caption when there is nothing to give.
void showTotal(int32_t total, engine::LabelTTF* count, engine::LabelTTF* caption) {
  // Negative totals are hidden like zero. For 1 or more only the number is written, and the
  // caption keeps its laid-out text.
  if (total >= 1) {
    if (count) count->setString(std::to_string(total));
    return;
  }
  if (count) count->setVisible(false);
  if (caption) caption->setVisible(false);
}

}  // namespace

TKAwardsPopup* TKAwardsPopup::create() { return engine::createAutoreleased<TKAwardsPopup>(); }

TKAwardsPopup::~TKAwardsPopup() {
}

TKAwardsPopup* TKAwardsPopup::getInstance() {
  TKAwardsPopup* popUp = KWReadLayoutView<TKAwardsPopup>(kLayoutFile);
  if (!popUp) return nullptr;
  // Enabling touch is what leads the layer to registerWithTouchDispatcher, where the menu priority
  // is set too.
  popUp->setTouchEnabled(true);
  if (popUp->backGroundImage) TKUtil::exactFitResolution(popUp->backGroundImage.get());
  popUp->loadAwards();
  return popUp;
}

void TKAwardsPopup::showDueAwards() {
  TKGameState* state = TKGameState::sharedGameState();
  TKAwardManager* awards = state->getAwardManager();
  // takePopUpDue comes last in the condition, so it is not called in another game mode or without
  // a manager.
  if (state->getGameMode() != kGameModeOwnFarm || !awards || !awards->takePopUpDue()) return;
  TKControlLayer* hud = TKControlLayer::existingControlLayer();
  TKAwardsPopup* popUp = hud ? getInstance() : nullptr;
  if (popUp) hud->addChild(popUp, kZOrderAwards);
}

void TKAwardsPopup::loadAwards() {
  TKAwardManager* awards = TKGameState::sharedGameState()->getAwardManager();
  if (!awards) return;
  showTotal(awards->getOfferBucks(), bucksCount.get(), offerBuckLabel.get());
  showTotal(awards->getOfferCoins(), coinsCount.get(), offerCoinsLabel.get());
  if (message) message->setString(awards->getOfferMessage());
}

void TKAwardsPopup::okButtonPressed(engine::Ref*) {
  // Keeps the popup alive until the handler returns, since the removal at the end can drop the
  // last reference.
  engine::RefPtr<TKAwardsPopup> self = engine::RefPtr<TKAwardsPopup>::retain(this);
  TKGameState* state = TKGameState::sharedGameState();
  TKAwardManager* awards = state->getAwardManager();
  // Posting stays stopped until the credits and the user's time are all set. A return added before
  // resumePosting would leave it stopped.
  state->stopPosting();
  if (awards) {
    // The same bound as in showTotal, so an amount that was hidden is not credited.
    if (awards->getOfferBucks() > 0)
      TKMainController::updateAndLogCurrency(awards->getOfferBucks(), kGArithmaticOperationTypeAdd,
                                             kGPremiumItemTypeGems, "OFFERBUCKS");
    if (awards->getOfferCoins() > 0)
      TKMainController::updateAndLogCurrency(awards->getOfferCoins(), kGArithmaticOperationTypeAdd,
                                             kGPremiumItemTypeCoins, "OFFERCOINS");
  }
  // Set even when both totals are zero; the manager's time is narrowed to 32 bits here.
  if (awards && state->getUser()) state->getUser()->setLastUpdatedTime(static_cast<int32_t>(awards->getLastUpdatedTime()));
  state->resumePosting();
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->updatePlayerHud();
  removeFromParentAndCleanup(true);
}

void TKAwardsPopup::closeButtonPressed(engine::Ref*) {
  engine::RefPtr<TKAwardsPopup> self = engine::RefPtr<TKAwardsPopup>::retain(this);
  removeFromParentAndCleanup(true);
}

void TKAwardsPopup::registerWithTouchDispatcher() {
  // The layer claims and swallows touches, so the menu needs a priority number below
  // kTouchPriority for its buttons to be asked first.
  if (awardsMenu) awardsMenu->setHandlerPriority(kMenuTouchPriority);
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

// Claiming each touch, with swallowing switched on at registration, keeps it from targets that
// come later in priority.
bool TKAwardsPopup::ccTouchBegan(engine::Touch*, engine::Event*) { return true; }

engine::SEL_MenuHandler TKAwardsPopup::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKAwardsPopup::closeButtonPressed)},
      {"okButtonPressed:", ENGINE_MENU_SEL(TKAwardsPopup::okButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}

// Null for any control, as the popup's buttons are bound through the menu selectors above.
engine::SEL_CCControlHandler TKAwardsPopup::onResolveCCBCCControlSelector(engine::Ref*, const char*) { return nullptr; }
