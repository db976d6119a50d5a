// TKSettingLayer: building the popup, its switches, texts and buttons, and the Facebook connect.
#include "TKSettingLayer.h"

#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/email/KWEmailWrapper.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/AboutUsUI/TKAboutusLayer.h"
#include "Classes/UI/ChangeFarmNameUI/TKChangeFarmNameUI.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/Social/TKFacebookManager.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/GuestLoginUI/TKGuestLoginUI.h"
#include "Classes/UI/HelpUI/TKHelpLayer.h"
#include "Classes/UI/Common/TKLabelStyle.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "TKSelectLanguagePopUp.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Common/TKUtil.h"
#include "services/tessera/TesseraX.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture2D.h"

namespace {

constexpr const char* kLayoutFile = "TKSettingLayer.ccbi";

// A switch shows its normal image when on and its selected image when off.
void showSwitch(engine::MenuItem* item, bool on) {
  // The layout may lack the switch, so callers pass the member without testing it.
  if (!item) return;
  if (on) {
    item->unselected();
  } else {
    item->selected();
  }
}

// Shifts relative to the present position, so repeated calls add up.
void moveBy(engine::Node* node, float dy) {
  if (node) node->setPositionY(node->getPositionY() + dy);
}

// Covers iPhone and iPad targets; every other platform takes the other branch in the callers.
bool isAppleTarget() {
  engine::TargetPlatform platform = engine::Director::getInstance()->getTargetPlatform();
  return platform == engine::TargetPlatform::kIphone || platform == engine::TargetPlatform::kIpad;
}

TKPopUpManager* popUpManager() { return TKGameState::sharedGameState()->getPopUpManager(); }

// Accepts null, so a popup whose layout could not be read is simply not shown. The tag is set
// before the popup is added, so it can be found by tag from the moment it is on screen.
void showTagged(TKBasePopUp* popUp, int tag) {
  if (!popUp) return;
  popUp->setTag(tag);
  popUpManager()->addAndShowPopUp(popUp);
}

}  // namespace

TKSettingLayer* TKSettingLayer::create() { return engine::createAutoreleased<TKSettingLayer>(); }

TKSettingLayer::TKSettingLayer() : TKLayoutPopUp(kTouchPriority) {}

TKSettingLayer::~TKSettingLayer() = default;

TKSettingLayer* TKSettingLayer::getInstance() {
  TKSettingLayer* layer = KWReadLayoutView<TKSettingLayer>(kLayoutFile);
  if (!layer) return nullptr;
  layer->setTouchEnabled(true);
  layer->setStatesForButtons();
  if (layer->buttonsMenu) layer->buttonsMenu->setHandlerPriority(kTouchPriority);
  if (layer->infoButtonMenu) {
    layer->infoButtonMenu->setHandlerPriority(kTouchPriority);
    // Makes this layer receive menuTouchBegan and menuTouchEnded, which show the registration hint
    // while the info button is held.
    layer->infoButtonMenu->setTouchDelegate(layer);
    layer->infoButtonMenu->setShouldAnimate(false);
    layer->infoButtonMenu->setVisible(true);
  }
  // Must run once per layer, since it moves buttons by an offset from where the layout put them.
  layer->hidCreateAccountButton();

  TKUser* user = TKGameState::sharedGameState()->getUser();
  TKTutorialManager* tutorial = TKGameState::sharedGameState()->getTutorialManager();
  const bool guest = TKUtil::isGuestLogin();
  // Both registration tutorials are meant for guests. The intro has precedence, and the reminder
  // waits until the intro is done and the player has reached level 10. At most one is started per
  // opening.
  if (tutorial && guest) {
    if (!tutorial->isDone(kTutorialStepRegistrationIntro)) {
      tutorial->playTutorial(kTutorialStepRegistrationIntro);
    } else if (user && user->getLevel() > 9 && !tutorial->isDone(kTutorialStepRegistrationReminder)) {
      tutorial->playTutorial(kTutorialStepRegistrationReminder);
    }
  }

  if (VGGameConfig::sharedInstance()->isMultiLingualBuild()) {
    // This call also fills the texts through setStatesForLables, which the other branch has to
    // call itself.
    layer->updateLanguageFlag(TKUtil::getLanguageFlagPath());
  } else {
    layer->setStatesForLables();
    if (layer->aboutUsButton) {
      layer->aboutUsButton->setScale(1.0f);
      // Without a language choice the about button takes the place of the language button, which
      // is then hidden.
      if (layer->languageSelectButton) layer->aboutUsButton->setPosition(layer->languageSelectButton->getPosition());
    }
    if (layer->languageSelectButton) layer->languageSelectButton->setVisible(false);
  }
  if (layer->backgroundSp_) TKUtil::exactFitResolution(layer->backgroundSp_.get());
  return layer;
}

void TKSettingLayer::setStatesForButtons() {
  SoundManager* sound = SoundManager::sharedSoundManager();
  showSwitch(musicToggleButton.get(), sound->isBackgroundMusicOn());
  showSwitch(soundEffectsToggleButton.get(), sound->getEffectsVolume() != 0.0f);
  if (facebookNotificationButton)
    showSwitch(facebookNotificationButton.get(),
               KWUserDefaults::sharedInstance()->getIntForKey(kFacebookShareKey, 0) == 0);
}

// Looks up every text again on each call, so it can be repeated after a language switch to redraw
// the popup in the new language.
void TKSettingLayer::setStatesForLables() {
  if (titleTextLabel) titleTextLabel->setText(TKUtil::localisedText("SETTINGS_TITLE").c_str());
  TKNodeText::setLocalisedText(changeFarmNameButtonLabel.get(), "SETTING_CHANGE_FARM_NAME");
  // The button is named after what a tap will do: log out when connected, connect when not.
  const bool connected = TKFacebookManager::getSharedInstance()->getIsFacebookConnected();
  TKNodeText::setText(facebookButtonLabel.get(),
                      TKUtil::localisedText(connected ? "FACEBOOK_LOGOUT" : "FACEBOOK_CONNECT"));
  TKNodeText::setLocalisedText(helpButtonLabel.get(), "SETTING_HELP_LABEL");
  TKNodeText::setLocalisedText(facebookShareLabel.get(), "SETTING_SHARE_LABEL");
  TKNodeText::setLocalisedText(registerNowLabel.get(), "REGISTER_BUTTON_LABEL");
  TKNodeText::setLocalisedText(feedBackButtonLabel.get(), "SETTING_FEEDBACK_LABEL");
  TKNodeText::setText(buildNumberLabel_.get(),
                      TKUtil::localisedText("SETTING_BUILD_NUMBER") + KWUtil::getBuildNumber());
  TKNodeText::setText(versionNumberLabel_.get(),
                      TKUtil::localisedText("SETTING_VERSION_NUMBER") + KWUtil::getAppVersionName());
}

void TKSettingLayer::updateLanguageFlag(const std::string& path) {
  // The texts come before the early returns, so they follow a language switch even when no flag
  // can be drawn.
  setStatesForLables();
  if (!languageSelectButton || path.empty()) return;
  engine::Texture2D* texture = TKUtil::textureFromFile(path);
  if (!texture) return;
  const engine::Size size = texture->getContentSize();
  // The frame spans the whole texture, so flags of different sizes are shown uncropped.
  const engine::Rect whole(0, 0, size.width, size.height);
  languageSelectButton->setNormalSpriteFrame(engine::SpriteFrame::createWithTexture(texture, whole));
  // The pressed and disabled states get the flag as well; otherwise the button would show its
  // former picture in those states.
  languageSelectButton->setSelectedSpriteFrame(engine::SpriteFrame::createWithTexture(texture, whole));
  languageSelectButton->setDisabledSpriteFrame(engine::SpriteFrame::createWithTexture(texture, whole));
}

void TKSettingLayer::hidCreateAccountButton() {
  // Guests keep the sign-up controls and the layout's own positions.
  if (TKUtil::isGuestLogin()) return;
  for (engine::Node* node :
       std::initializer_list<engine::Node*>{infoButtonMenu.get(), registerNowLabel.get(), registerNowButton.get()}) {
    if (node) node->setVisible(false);
  }
  // With the sign-up controls gone, the Facebook button moves down and the farm name button up,
  // each label by the same distance as its button.
  moveBy(facebookButton.get(), -kRegisteredFacebookDrop);
  moveBy(facebookButtonLabel.get(), -kRegisteredFacebookDrop);
  moveBy(changeFormButton.get(), kRegisteredFarmNameRise);
  moveBy(changeFarmNameButtonLabel.get(), kRegisteredFarmNameRise);
}

// Returns true to the caller that takes the lock and false while it is held. A caller that gets
// true must see to the release, which the handlers do by scheduling enableButtons.
bool TKSettingLayer::lockButtons() {
  if (buttonsLocked) return false;
  buttonsLocked = true;
  return true;
}

void TKSettingLayer::enableButtons(float) {
  buttonsLocked = false;
  // The Facebook button stays off until its own connect reports.
  if (buttonsMenu && !facebookConnectPending) buttonsMenu->setEnabled(true);
}

void TKSettingLayer::proceedToUpdateUI(float) {
  // The state is read again because this runs some time after the connect succeeded; if the
  // connection is gone by then, the label stays as it is.
  if (TKFacebookManager::getSharedInstance()->getIsFacebookConnected())
    TKNodeText::setLocalisedText(facebookButtonLabel.get(), "FACEBOOK_LOGOUT");
}

void TKSettingLayer::socialProcessStarted() {
  // The player leaves the game for a composer or a login screen, and returning must not restart
  // it.
  TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume();
  if (isAppleTarget()) VGGameLoader::sharedInstance()->socialProcessStarted();
}

void TKSettingLayer::removePopUp() { removeFromParentAndCleanup(true); }

void TKSettingLayer::closePopUpClicked(engine::Ref*) {
  // Closing may release the layer while this handler is still running, so it holds a reference of
  // its own.
  engine::RefPtr<TKSettingLayer> self = engine::RefPtr<TKSettingLayer>::retain(this);
  // The hint box belongs to the HUD, so it would stay on screen if the popup closed while it was
  // shown.
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->hideInformationBox(true);
  SoundManager::sharedSoundManager()->playCancelEffect();
  popUpManager()->removeCurrentPopUp();
}

void TKSettingLayer::bgMusicBtnPressed(engine::Ref*) {
  SoundManager* sound = SoundManager::sharedSoundManager();
  sound->toggleBackGroundMusic();
  // Reads the state back after the toggle, so the picture follows the sound manager.
  showSwitch(musicToggleButton.get(), sound->isBackgroundMusicOn());
}

void TKSettingLayer::gameSoundsBtnPressed(engine::Ref*) {
  SoundManager* sound = SoundManager::sharedSoundManager();
  // Played before the volume changes, so the tap that turns effects off is still heard, while the
  // one that turns them on plays at zero volume.
  sound->playButtonTapMusic();
  // Volume 0 becomes 1 and any other becomes 0; a partial volume such as 0.5 is not restored
  // later.
  const bool on = sound->getEffectsVolume() == 0.0f;
  sound->setEffectsVolume(on ? 1.0f : 0.0f);
  sound->persist();
  showSwitch(soundEffectsToggleButton.get(), on);
}

void TKSettingLayer::facebookNotificationButtonPressed(engine::Ref*) {
  KWUserDefaults* defaults = KWUserDefaults::sharedInstance();
  const bool sharing = defaults->getIntForKey(kFacebookShareKey, 0) != 0;
  defaults->setKeyValue(kFacebookShareKey, sharing ? 0 : 1);
  defaults->persist();
  showSwitch(facebookNotificationButton.get(), sharing);
}

void TKSettingLayer::helpBtnPressed(engine::Ref*) {
  if (!lockButtons()) return;
  // Without a help layer there is neither sound nor popup, but the lock is still released below.
  if (TKHelpLayer* help = TKHelpLayer::getInstance()) {
    SoundManager::sharedSoundManager()->playButtonTapMusic();
    showTagged(help, kPopUpTagHelp);
  }
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKSettingLayer::enableButtons), kButtonsLockSeconds);
}

void TKSettingLayer::infoButtonPressed(engine::Ref*) {
  if (!lockButtons()) return;
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  showTagged(TKAboutusLayer::getInstance(), kPopUpTagAbout);
  // Scheduled even when no popup could be made, since otherwise the lock would stay on.
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKSettingLayer::enableButtons), kButtonsLockSeconds);
}

void TKSettingLayer::languageButtonPressed(engine::Ref*) {
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  TKSelectLanguagePopUp* popUp = TKSelectLanguagePopUp::getInstance();
  if (!popUp) return;
  // getInstance leaves the language list empty, so it has to be filled before the popup is shown.
  popUp->creatView();
  showTagged(popUp, kPopUpTagLanguage);
}

void TKSettingLayer::changeFarmNameClicked(engine::Ref*) {
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  showTagged(TKChangeFarmNameUI::getInstance(), kPopUpTagFarmName);
}

void TKSettingLayer::registerNowClicked(engine::Ref*) {
  if (TKGuestLoginUI* signUp = TKGuestLoginUI::getInstance()) popUpManager()->addAndShowPopUp(signUp);
  SoundManager::sharedSoundManager()->playButtonTapMusic();
}

void TKSettingLayer::feedbackBtnPressed(engine::Ref*) {
  if (!lockButtons()) return;
  // Off Apple devices the popup is removed at the end of this method, so the reference keeps the
  // layer valid until then.
  engine::RefPtr<TKSettingLayer> self = engine::RefPtr<TKSettingLayer>::retain(this);
  TKUser* user = TKGameState::sharedGameState()->getUser();
  // Level 12, name X and id 77 give "12,X,77"; without a user the two commas remain, so there are
  // still three fields.
  const std::string details =
      user ? std::to_string(user->getLevel()) + "," + user->getUserName() + "," + user->getUserId() : ",,";
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  // One trip to the mail composer or the partner screen: the restart counter goes down once.
  socialProcessStarted();
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKSettingLayer::enableButtons), kButtonsLockSeconds);
  VGGameConfig* config = VGGameConfig::sharedInstance();
  if (config->isTesseraIntegrated()) {
    // The delegate is set before the event is logged, so it is in place for whatever the event
    // triggers. onExit withdraws it again.
    TesseraX::sharedInstance()->setDelegate(this);
    TesseraX::sharedInstance()->logEvent("customersupport");
    return;
  }
  std::string address = "Feedback-" + config->getGameName();
  if (config->isAmazonBuild()) address += " Amazon";
  // The text before the semicolon names the game and the part after it is the configured address;
  // the composer call receives both in one string.
  address += ";" + TKGameConstants::sharedGameConstants()->getFeedBackEmailAddress();
  KWEmailWrapper::openEmailDialog(address, "", details);
  if (!isAppleTarget()) popUpManager()->removeCurrentPopUp();
}

void TKSettingLayer::facebookButtonPressed(engine::Ref*) {
  if (!lockButtons()) return;
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  TKFacebookManager* facebook = TKFacebookManager::getSharedInstance();
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKSettingLayer::enableButtons), kButtonsLockSeconds);
  if (!facebook->getIsFacebookConnected()) {
    setIsRemovable(false);
    facebookConnectPending = true;
    if (buttonsMenu) buttonsMenu->setEnabled(false);
    socialProcessStarted();
    facebook->facebookConnectWithDelegate(this);
    return;
  }
  if (VGGameConfig::sharedInstance()->isTesseraIntegrated()) {
    TesseraX::sharedInstance()->logoutFromFacebook();
  } else {
    facebook->logoutFacebook();
  }
  // Whichever way the player logged out, the stored flag says so.
  KWUserDefaults* defaults = KWUserDefaults::sharedInstance();
  defaults->setKeyValue(TKFacebookManager::kConnectedDefault, 0);
  defaults->persist();
  facebook->setIsFacebookConnected(false);
  TKNodeText::setLocalisedText(facebookButtonLabel.get(), "SETTING_FACEBOOK_CONNECT");
}

// Shared ending for success and failure, undoing what facebookButtonPressed set up: the lock, the
// pending flag, the bar on removal and the disabled menu. On Apple devices it also closes the
// process that socialProcessStarted opened with the game loader. The delegate is dropped last.
void TKSettingLayer::facebookConnectEnded() {
  buttonsLocked = false;
  facebookConnectPending = false;
  setIsRemovable(true);
  if (buttonsMenu) buttonsMenu->setEnabled(true);
  if (isAppleTarget()) VGGameLoader::sharedInstance()->socialProcessEnded();
  TKFacebookManager::forgetDelegate(this);
}

void TKSettingLayer::onFacebookConnectSuccess() {
  facebookConnectEnded();
  // The label changes after a delay, and proceedToUpdateUI checks the connection again at that
  // time.
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKSettingLayer::proceedToUpdateUI), kButtonsLockSeconds);
}

void TKSettingLayer::onFacebookConnectFailed() { facebookConnectEnded(); }

void TKSettingLayer::menuTouchBegan(engine::Touch*, engine::Event*, engine::MenuItem*) {
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer())
    hud->showInformationBox(TKUtil::localisedText("REGISTRATION_INFO_MSG"), kInformationViewMessage);
}

// Lifting the finger takes the hint away, so it shows for as long as the button is held.
void TKSettingLayer::menuTouchEnded(engine::Touch*, engine::Event*, engine::MenuItem*) {
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->hideInformationBox(true);
}

void TKSettingLayer::onExit() {
  // Done on leaving the scene because the destructor does no clean-up; a late callback would
  // otherwise reach a layer that may be gone.
  TKFacebookManager::forgetDelegate(this);
  TesseraX::delegateDestroyed(this);
  TKBasePopUp::onExit();
}

engine::SEL_MenuHandler TKSettingLayer::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  // The null test protects the string built on the next line, which cannot be made from a null
  // pointer.
  if (target != this || selectorName == nullptr) return nullptr;
  // Handled apart from the table because its handler depends on the build, whereas the table's
  // entries are fixed.
  if (std::string(selectorName) == "facebookNotificationButtonPressed:") {
    // Outside publisher builds the share switch is shown but does nothing.
    if (!VGGameConfig::sharedInstance()->isPublisherBuild()) return ENGINE_MENU_SEL(TKSettingLayer::shareSwitchIgnored);
    return ENGINE_MENU_SEL(TKSettingLayer::facebookNotificationButtonPressed);
  }
  static const KWMenuSelector kSelectors[] = {
      {"helpBtnPressed:", ENGINE_MENU_SEL(TKSettingLayer::helpBtnPressed)},
      {"closePopUpClicked:", ENGINE_MENU_SEL(TKSettingLayer::closePopUpClicked)},
      {"bgMusicBtnPressed:", ENGINE_MENU_SEL(TKSettingLayer::bgMusicBtnPressed)},
      {"infoButtonPressed:", ENGINE_MENU_SEL(TKSettingLayer::infoButtonPressed)},
      {"feedbackBtnPressed:", ENGINE_MENU_SEL(TKSettingLayer::feedbackBtnPressed)},
      {"registerNowClicked:", ENGINE_MENU_SEL(TKSettingLayer::registerNowClicked)},
      {"gameSoundsBtnPressed:", ENGINE_MENU_SEL(TKSettingLayer::gameSoundsBtnPressed)},
      {"changeFarmNameClicked:", ENGINE_MENU_SEL(TKSettingLayer::changeFarmNameClicked)},
      {"facebookButtonPressed:", ENGINE_MENU_SEL(TKSettingLayer::facebookButtonPressed)},
      {"languageButtonPressed:", ENGINE_MENU_SEL(TKSettingLayer::languageButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
