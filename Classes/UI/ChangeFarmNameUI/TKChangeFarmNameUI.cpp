// TKChangeFarmNameUI: the popup's document, its name box and the tick button's rename.
#include "TKChangeFarmNameUI.h"

#include "Classes/Common/TKAssetNames.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/Common/TKLabelStyle.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "platform/engine/EditBox.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Sprite.h"
#include "virtual_goods/config/VGGameConfig.h"

namespace {

constexpr const char* kLayoutFile = "ChangeFormNamePopUp.ccbi";
constexpr const char* kBoxPicture = "guestEmail.png";
constexpr float kFontSize = 30;
const engine::Size kBoxSize(600, 65);
const engine::Point kBoxPosition(120, 165);
const engine::Color3B kTextColour(80, 43, 0);
const engine::Color3B kPlaceholderColour(166, 166, 166);

TKPopUpManager* popUpManager() { return TKGameState::sharedGameState()->getPopUpManager(); }

// Empty when there is no user yet, so the box then opens blank and without a placeholder text.
std::string currentFarmName() {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  return user ? user->getFarmName() : std::string();
}

}  // namespace

TKChangeFarmNameUI* TKChangeFarmNameUI::create() { return engine::createAutoreleased<TKChangeFarmNameUI>(); }

TKChangeFarmNameUI::TKChangeFarmNameUI() : TKLayoutPopUp(kTouchPriority) {}

bool TKChangeFarmNameUI::init() { return TKBasePopUp::init(); }

TKChangeFarmNameUI::~TKChangeFarmNameUI() {
  // The box can outlive the popup if something else still holds it, and must not call back into a
  // destroyed delegate. A delegate set by someone else is left in place.
  if (nameBox && nameBox->getDelegate() == this) nameBox->setDelegate(nullptr);
}

TKChangeFarmNameUI* TKChangeFarmNameUI::getInstance() {
  TKChangeFarmNameUI* popUp = KWReadLayoutView<TKChangeFarmNameUI>(kLayoutFile);
  if (!popUp) return nullptr;
  if (popUp->bgSprite_) TKUtil::exactFitResolution(popUp->bgSprite_.get());
  // The box has to exist before setLabelFonts, which writes the current farm name into it.
  popUp->createTextField();
  popUp->setLabelFonts();
  popUp->setTouchEnabled(true);
  // The buttons get the popup's own touch priority, because the popup claims every touch and
  // buttons with a later turn would receive none.
  if (popUp->controlsMenu) popUp->controlsMenu->setHandlerPriority(kTouchPriority);
  return popUp;
}

void TKChangeFarmNameUI::createTextField() {
  if (nameBox) return;
  nameBox = engine::RefPtr<engine::EditBox>::retain(engine::EditBox::create(kBoxSize, engine::Scale9Sprite::create(kBoxPicture)));
  nameBox->setPosition(kBoxPosition);
  nameBox->setAnchorPoint(engine::Point(0, 0.5f));
  nameBox->setFont(TKAsset::kGameFont, kFontSize);
  nameBox->setFontColor(kTextColour);
  nameBox->setPlaceHolder(currentFarmName().c_str());
  nameBox->setPlaceholderFontSize(kFontSize);
  nameBox->setPlaceholderFontColor(kPlaceholderColour);
  nameBox->setMaxLength(kNameMaxLength);
  nameBox->setReturnType(VGGameConfig::sharedInstance()->isAmazonBuild() ? engine::KeyboardReturnType::kGo
                                                                         : engine::KeyboardReturnType::kDone);
  nameBox->setInputFlag(engine::EditBoxInputFlag::kSensitive);
  nameBox->setTouchEnabled(true);
  nameBox->setTouchPriority(kTouchPriority);
  nameBox->setDelegate(this);
  if (bgSprite_) bgSprite_->addChild(nameBox.get());
}

void TKChangeFarmNameUI::setLabelFonts() {
  if (titleLabel) titleLabel->setText(TKUtil::localisedText("WHAT_YOUR_FARM_NAME").c_str());
  if (!nameBox) return;
  nameBox->setFontName(TKAsset::kGameFont);
  nameBox->setText(currentFarmName().c_str());
}

void TKChangeFarmNameUI::closeButtonClicked(engine::Ref*) {
  popUpManager()->removeCurrentPopUp();
  SoundManager::sharedSoundManager()->playCancelEffect();
}

void TKChangeFarmNameUI::changeButtonClicked(engine::Ref*) {
  // Copied before the popup is removed, as the removal may free the popup and its box. For the
  // same reason nothing after the removal uses a member.
  const std::string name = nameBox ? nameBox->getText() : std::string();
  // An empty name changes nothing and leaves the popup open; only the tap sound plays. Without a
  // user record the popup closes and no name is stored.
  if (!name.empty()) {
    if (TKUser* user = TKGameState::sharedGameState()->getUser()) user->setFarmName(name);
    popUpManager()->removeCurrentPopUp();
  }
  SoundManager::sharedSoundManager()->playButtonTapMusic();
}

void TKChangeFarmNameUI::removePopUp() { removeFromParentAndCleanup(true); }

void TKChangeFarmNameUI::editBoxEditingDidBegin(engine::EditBox*) {
  // Keeps a half-typed name from being submitted; editBoxReturn switches the button on again.
  if (tickButton_) tickButton_->setEnabled(false);
}

void TKChangeFarmNameUI::editBoxReturn(engine::EditBox*) {
  if (tickButton_) tickButton_->setEnabled(true);
}

engine::SEL_MenuHandler TKChangeFarmNameUI::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                           const char* selectorName) {
  if (target != this) return nullptr;
  // A new button in the layout needs a row here, with the trailing colon as part of its name.
  static const KWMenuSelector kSelectors[] = {
      {"closeButtonClicked:", ENGINE_MENU_SEL(TKChangeFarmNameUI::closeButtonClicked)},
      {"changeButtonClicked:", ENGINE_MENU_SEL(TKChangeFarmNameUI::changeButtonClicked)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
