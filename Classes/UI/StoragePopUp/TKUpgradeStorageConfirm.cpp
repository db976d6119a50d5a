// TKUpgradeStorageConfirm: texts, the new capacity, the confetti bursts and OK.
#include "TKUpgradeStorageConfirm.h"

#include <string>

#include "Classes/Common/TKAssetNames.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/Storage/TKStorageController.h"
#include "TKStorageFullPopUpLayer.h"
#include "TKStoragePopUpInfo.h"
#include "Classes/Farm/TKUIObject.h"
#include "Classes/Common/TKUtil.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"
#include "platform/os/os.h"

namespace {

// Announces a finished barn or silo upgrade and leads back to the storage panel. getInstance reads
// the layout, has initViewFor fill the texts and capacity and start the confetti timer, then plays
// the sound. The timer adds each burst as a child of the popup. OK asks the popup manager to
// remove the popup before it opens the panel.
constexpr const char* kLayoutFile = "TKUpgradeStorageConfirm.ccbi";

}  // namespace

TKUpgradeStorageConfirm* TKUpgradeStorageConfirm::getInstance(int type) {
  TKUpgradeStorageConfirm* popUp =
      readModal(kLayoutFile, &TKUpgradeStorageConfirm::buttonsMenu, &TKUpgradeStorageConfirm::backgroundSprite_);
  if (!popUp) return nullptr;
  popUp->initViewFor(type);
  SoundManager::sharedSoundManager()->playStorageUpgradeEffect();
  return popUp;
}

TKUpgradeStorageConfirm::~TKUpgradeStorageConfirm() {
  // The scheduler may already be gone at teardown, hence the null check.
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance()) {
    scheduler->unscheduleSelector(ENGINE_SCHEDULE_SEL(TKUpgradeStorageConfirm::playConfettiEffect), this);
  }
}

void TKUpgradeStorageConfirm::initViewFor(int type) {
  TKNodeText::setLocalisedText(okButtonLabel.get(), "NETWORK_ACTION_OK");
  TKNodeText::setLocalisedText(storageLabel.get(), "NEW_STORAGE_LABEL");
  nameStorage(type, titleLabel.get(), "BARN_UPGRADE_UI_TITLE", "SILO_UPGRADE_UI_TITLE", "BARN_UPGRADE_DONE_LABEL",
              "SILO_UPGRADE_DONE_LABEL");
  // The returned reference is adopted, not retained again, so it is released when this method
  // ends. Without a building the popup keeps its texts but gets neither a capacity nor confetti.
  engine::RefPtr<TKUIObject> object = engine::RefPtr<TKUIObject>::adopt(TKStorageFullPopUpLayer::getStorageObjectR(type));
  if (!object) return;
  KWRef<TKStoragePopUpInfo> record = KWMakeRef<TKStoragePopUpInfo>();
  TKStorageController::sharedTKStorageController()->populateStorageInfo(record.get(), object.get(), false);
  TKNodeText::setText(upgradeVal.get(), KWUtil::intToString(record->getStorageCap()));
  engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
  // The first burst comes after 0.15 seconds and 12 repeats follow at 0.35, so the last falls at
  // about 0.15 + 12 × 0.35 = 4.35 seconds.
  scheduler->scheduleSelector(ENGINE_SCHEDULE_SEL(TKUpgradeStorageConfirm::playConfettiEffect), this, kConfettiInterval,
                              kConfettiRepeats, kConfettiDelay, false);
}

void TKUpgradeStorageConfirm::playConfettiEffect(float) {
  engine::ParticleSystem* burst = engine::ParticleSystem::create(TKAsset::kConfetti);
  if (!burst) return;
  const int r = os::rand() % 300;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  burst->setPosition(engine::Point(window.width / 2 - 200 + static_cast<float>(r),
                                   window.height / 2 + static_cast<float>(r / 2)));
  addChild(burst);
}

void TKUpgradeStorageConfirm::okButtonPressed(engine::Ref*) {
  // Removal can drop the popup's last reference; this one keeps it alive for the getStorageType
  // call below.
  engine::RefPtr<TKUpgradeStorageConfirm> self = engine::RefPtr<TKUpgradeStorageConfirm>::retain(this);
  TKGameState* state = TKGameState::sharedGameState();
  TKPopUpManager* manager = popUpManager();
  if (manager && manager->canRemoveCurrentPopUp()) manager->removeCurrentPopUp();
  // When visiting a neighbour, OK ends here and no storage panel opens.
  if (state->getGameMode() == kGameModeVisitingNeighbour) return;
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->openStoragePanel(getStorageType(), true);
}

engine::SEL_MenuHandler TKUpgradeStorageConfirm::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                const char* selectorName) {
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"okButtonPressed:", ENGINE_MENU_SEL(TKUpgradeStorageConfirm::okButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
