// TKMoleMinePopUp: choosing the dynamite count and starting the run.
#include "TKMoleMinePopUp.h"

#include <algorithm>
#include <string>

#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "TKMoleMineManager.h"
#include "Classes/UI/AttributeWindow/TKMoleMineRunDuration.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"

namespace {

// Lets the player choose how many sticks of dynamite to spend and starts a mine run with them.
// getInstance reads the layout and has initView set the opening count; from then on each plus or
// minus tap goes through updatePopUpValues, which redraws the labels and buttons. The popup keeps
// just the count and its maximum, while wait time and stock are fetched again at each refresh.
// Confirming hands the count to the manager, which owns the run from there.
constexpr const char* kLayoutFile = "TKMoleMinePopUp.ccbi";

// The manager is looked up through the game state on each call and not kept, so callers must cope
// with null while there is no game state.
TKMoleMineManager* mineManager() {
  TKGameState* state = TKGameState::existingGameState();
  return state ? state->getMoleMineManager() : nullptr;
}

std::string dynamiteKey() { return TKGameConstants::sharedGameConstants()->getTGDynamiteKey(); }

}  // namespace

TKMoleMinePopUp* TKMoleMinePopUp::create() { return engine::createAutoreleased<TKMoleMinePopUp>(); }

TKMoleMinePopUp::TKMoleMinePopUp() : TKLayoutLayer<TKLayer>(kTouchPriority) {}

TKMoleMinePopUp* TKMoleMinePopUp::getInstance() {
  TKMoleMineManager* manager = mineManager();
  // A missing constant reads as -1, so these tests also keep the popup shut until the mine's
  // constants have arrived.
  if (!manager || manager->getMaxDynamiteUseLimit() < 1 || manager->getWaitTime() < 1) {
    KWLog::log("\n LOG: TKMoleMinePopUp:: the mine has no dynamite limits or wait time");
    return nullptr;
  }
  TKMoleMinePopUp* popUp = KWReadLayoutView<TKMoleMinePopUp>(kLayoutFile);
  if (!popUp) return nullptr;
  if (popUp->backgroundSp_) TKUtil::exactFitResolution(popUp->backgroundSp_.get());
  popUp->setTouchEnabled(true);
  if (popUp->buttonsMenu_) popUp->buttonsMenu_->setHandlerPriority(kTouchPriority);
  popUp->initView();
  popUp->updateTextLabels();
  return popUp;
}

void TKMoleMinePopUp::initView() {
  const std::string key = dynamiteKey();
  const std::string path = key.empty() ? std::string() : TKUtil::getThumnailImagePath(key);
  if (itemIcon_ && !path.empty()) {
    TKUtil::setSpriteTexture(itemIcon_.get(), path);
  }
  TKMoleMineManager* manager = mineManager();
  m_maxCount = manager ? std::max(manager->getMaxDynamiteUseLimit(), 1) : 1;
  // With limits 2 and 10 the popup opens at 2; a missing minimum (-1) is raised to 1, and a
  // minimum above the maximum is lowered to it. Clamping needs a maximum of at least 1, which the
  // line above ensures.
  m_count = std::clamp(manager ? manager->getMinDynamiteUseLimit() : 1, 1, m_maxCount);
  updatePopUpValues();
}

void TKMoleMinePopUp::updatePopUpValues() {
  TKMoleMineManager* manager = mineManager();
  m_maxCount = manager ? std::max(manager->getMaxDynamiteUseLimit(), 1) : 1;
  m_count = std::clamp(m_count, 1, m_maxCount);
  // The division drops part minutes: a duration of 150 seconds shows as 2.
  const int minutes = TKMoleMineRunDuration(m_count, manager ? manager->getWaitTime() : -1) / 60;
  if (timeLabel_) timeLabel_->setString(std::to_string(minutes) + " Minutes");
  const int32_t held = TKCentralStorageWrapper::sharedStorageWrapper()->getCountForKey(dynamiteKey());
  if (itemCount_) {
    itemCount_->setString("x" + std::to_string(m_count));
    // Red is just a hint: the count may be raised past the stock, and the shortage is dealt with
    // on confirming.
    itemCount_->setColor(m_count > held ? engine::Color3B(255, 0, 0) : engine::Color3B(102, 53, 0));
  }
  if (minusButton_) minusButton_->setEnabled(m_count > 1);
  if (plusButton_) plusButton_->setEnabled(m_count < m_maxCount);
}

void TKMoleMinePopUp::updateTextLabels() {
  TKNodeText::setLocalisedText(descLabel_.get(), "MINE_POPUP_DESC");
  TKNodeText::setLocalisedText(titleLable_.get(), "MINE_POPUP_TITLE");
  TKNodeText::setLocalisedText(confirmButtonLabel_.get(), "MINE_POPUP_CONFIRM_LABEL");
}

void TKMoleMinePopUp::plusButtonPressed(engine::Ref*) {
  // The limit is tested here as well as in the button's enabled state, so the count stays in range
  // however the handler is called.
  if (m_count < m_maxCount) ++m_count;
  updatePopUpValues();
}

void TKMoleMinePopUp::minusButtonPressed(engine::Ref*) {
  if (m_count > 1) --m_count;
  updatePopUpValues();
}

void TKMoleMinePopUp::closeButtonPressed(engine::Ref*) {
  // Leaving the parent can drop the last reference to the popup, so this one keeps it alive until
  // the handler returns.
  engine::RefPtr<TKMoleMinePopUp> self = engine::RefPtr<TKMoleMinePopUp>::retain(this);
  SoundManager::sharedSoundManager()->playCancelEffect();
  removeFromParentAndCleanup(true);
}

void TKMoleMinePopUp::confirmButtonPressed(engine::Ref*) {
  engine::RefPtr<TKMoleMinePopUp> self = engine::RefPtr<TKMoleMinePopUp>::retain(this);
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  const std::string key = dynamiteKey();
  // Switched on ahead of the check, because it is during the check that the shortage popup is
  // offered.
  if (TKMainController* controller = TKMainController::getMainController()) controller->setShowShortagePopUp(true);
  auto* checker = new TKResourceChecker(this);
  const bool held = checker->checkResourcesAvailablity(key, m_count, TKUtil::localisedText("MESSAGE_NOT_ENOUGH_TOOL_DYNAMITE"));
  checker->release();
  if (held) {
    // The manager may still start nothing, when it draws no reward; the popup closes all the same.
    if (TKMoleMineManager* manager = mineManager()) manager->startProcessing(key, m_count);
  }
  removeFromParentAndCleanup(true);
}

void TKMoleMinePopUp::removePopUp() { removeFromParentAndCleanup(true); }

engine::SEL_MenuHandler TKMoleMinePopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                        const char* selectorName) {
  if (target != this) return nullptr;
  // The names must match those in the layout document, including the trailing colon, or the button
  // finds no handler.
  static const KWMenuSelector kSelectors[] = {
      {"plusButtonPressed:", ENGINE_MENU_SEL(TKMoleMinePopUp::plusButtonPressed)},
      {"minusButtonPressed:", ENGINE_MENU_SEL(TKMoleMinePopUp::minusButtonPressed)},
      {"confirmButtonPressed:", ENGINE_MENU_SEL(TKMoleMinePopUp::confirmButtonPressed)},
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKMoleMinePopUp::closeButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
