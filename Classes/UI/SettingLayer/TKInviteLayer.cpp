// TKInviteLayer: the layer's two menus, its channel sub-panel and the composers it opens.
#include "TKInviteLayer.h"

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/Common/TKLabelStyle.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/email/KWEmailWrapper.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "services/social/SLCSocialWrapper.h"

namespace {

// Runs a full-screen invite panel with two menus: the main one, and a sub-panel that offers the
// invitation channels. getInstance reads the layer from its layout and prepares it with the
// sub-panel hidden. After that, showControlLayer switches between the two, disabling the main menu
// while the sub-panel is up. The mail and SMS handlers pass one shared body text to a composer.
// The Facebook handler registers the layer as the social wrapper's delegate, so closing or
// destroying the layer has to undo that registration.
constexpr const char* kLayoutFile = "TKInviteLayer.ccbi";

SoundManager* sound() { return SoundManager::sharedSoundManager(); }

}  // namespace

TKInviteLayer* TKInviteLayer::create() { return engine::createAutoreleased<TKInviteLayer>(); }

TKInviteLayer::TKInviteLayer() : TKLayoutLayer<engine::Layer>(kTouchPriority) {}

// The wrapper may hold this layer as its delegate after inviteViaFb, so the pointer is withdrawn
// before the object is gone.
TKInviteLayer::~TKInviteLayer() { SLCSocialWrapper::delegateDestroyed(this); }

TKInviteLayer* TKInviteLayer::getInstance() {
  TKInviteLayer* layer = KWReadLayoutView<TKInviteLayer>(kLayoutFile);
  if (!layer) return nullptr;
  // Laid-out members can be null when the document lacks them, hence the test before each use.
  if (layer->backgroundSp_) TKUtil::exactFitResolution(layer->backgroundSp_.get());
  layer->setStatesForLables();
  layer->setStatesForButtons();
  layer->setTouchEnabled(true);
  // Both menus get the layer's own touch priority, replacing whatever the layout reader gave them.
  if (layer->buttonsMenu) layer->buttonsMenu->setHandlerPriority(kTouchPriority);
  if (layer->controlMenu_) layer->controlMenu_->setHandlerPriority(kTouchPriority);
  return layer;
}

void TKInviteLayer::setStatesForLables() {
  if (titleTextLabel) titleTextLabel->setText(TKUtil::localisedText("INVITE_TITLE").c_str());
  // The sub-panel starts hidden, while the main menu keeps its enabled state.
  if (controlLayer_) controlLayer_->setVisible(false);
}

void TKInviteLayer::showControlLayer(bool shown) {
  if (controlLayer_) controlLayer_->setVisible(shown);
  if (buttonsMenu) buttonsMenu->setEnabled(!shown);
}

// The body is built from the two fields: the link to download from, then the code to enter.
std::string TKInviteLayer::inviteUserInfo() {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  // A link L and a code AB12 give "L,AB12"; without a user the comma stays and the body is "L,".
  return KWUtil::getAppStoreLink() + "," + (user ? user->getUserInviteCode() : std::string());
}

void TKInviteLayer::inviteNewClicked(engine::Ref*) { showControlLayer(true); }

void TKInviteLayer::closeControlLayerClicked(engine::Ref*) {
  sound()->playCancelEffect();
  showControlLayer(false);
}

void TKInviteLayer::sendViaEmail(engine::Ref*) {
  KWEmailWrapper::openInviteEmailDialog(kInviteSubject, "", inviteUserInfo());
  sound()->playButtonTapMusic();
  // Closing the sub-panel also enables the main menu again, so the player returns to a working
  // screen after the composer.
  showControlLayer(false);
}

void TKInviteLayer::sendViaSms(engine::Ref*) {
  KWEmailWrapper::openInviteSmsDialog(kInviteSubject, "", inviteUserInfo());
  sound()->playButtonTapMusic();
  showControlLayer(false);
}

void TKInviteLayer::inviteViaFb(engine::Ref*) {
  KWLog::log("\n LOG: inviteVia fb clicked");
  sound()->playButtonTapMusic();
  // Passing this as delegate is what leads to socialProcessStarted and socialProcessEnded being
  // called here.
  SLCSocialWrapper::sharedInstance()->inviteViaFBWithDelegate(this);
  showControlLayer(false);
}

void TKInviteLayer::acceptClicked(engine::Ref*) {}

void TKInviteLayer::closePopUpClicked(engine::Ref*) {
  sound()->playCancelEffect();
  // Removal from the parent may drop the last reference, so a local one keeps the layer alive
  // until the handler returns.
  engine::RefPtr<TKInviteLayer> self = engine::RefPtr<TKInviteLayer>::retain(this);
  // Unregisters at once instead of waiting for the destructor, since other references could keep
  // the removed layer alive.
  SLCSocialWrapper::delegateDestroyed(this);
  removeFromParentAndCleanup(true);
}

// Answers from the login type alone and changes no button.
bool TKInviteLayer::hiddCreateAccountButton() const { return TKUtil::isGuestLogin(); }

// ---- the social wrapper ----

void TKInviteLayer::socialProcessStarted() {
  KWLog::log("\n LOG: TKSocialScene::socialProcessStarted() called");
  // A social process can send the player out of the game, and coming back from it must not restart
  // the game.
  TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume();
}

void TKInviteLayer::socialProcessEnded() {
  KWLog::log("\n LOG: TKSocialScene::socialProcessEnded() called");
  // A zero delay hands the follow-up to the scheduler, so it runs outside the wrapper's callback.
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKInviteLayer::onSocialProcessEnded), 0);
}

void TKInviteLayer::onSocialProcessEnded(float) { KWLog::log("\n LOG: TKSocialScene::onSocialProcessEnded() called"); }

// ---- touches and the layout ----

engine::SEL_MenuHandler TKInviteLayer::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  // Selectors are resolved for this layer alone; a null result tells the reader that it has no
  // handler here.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"inviteNewClicked:", ENGINE_MENU_SEL(TKInviteLayer::inviteNewClicked)},
      {"sendViaEmail:", ENGINE_MENU_SEL(TKInviteLayer::sendViaEmail)},
      {"sendViaSms:", ENGINE_MENU_SEL(TKInviteLayer::sendViaSms)},
      {"inviteViaFb:", ENGINE_MENU_SEL(TKInviteLayer::inviteViaFb)},
      {"closeControlLayerClicked:", ENGINE_MENU_SEL(TKInviteLayer::closeControlLayerClicked)},
      {"acceptClicked:", ENGINE_MENU_SEL(TKInviteLayer::acceptClicked)},
      {"closePopUpClicked:", ENGINE_MENU_SEL(TKInviteLayer::closePopUpClicked)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
