// TKStorageFullPopUpLayer: texts, the next level's picture, and the way to the upgrade.
#include "TKStorageFullPopUpLayer.h"

#include <string>

#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Sound/SoundManager.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Backend/Models/TKObject.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/Storage/TKStorageController.h"
#include "TKStoragePopUpInfo.h"
#include "TKStorageUpgradePopUp.h"
#include "Classes/Farm/TKUIObject.h"
#include "Classes/Farm/TKUIObjectFactory.h"
#include "Classes/Common/TKUtil.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TouchDispatcher.h"

namespace {

// Tells the player that a building is full and leads on to its upgrade. getInstance reads the
// layout, has initViewFor store the type and fill in texts and picture, then plays the sound; the
// stored type later decides what tickButtonPressed does. Both initViewFor and the tick handler get
// the building from getStorageObjectR and own the reference it returns. The tick handler closes
// this notice before it opens the upgrade popup or the storage panel.
constexpr const char* kLayoutFile = "TKStorageFullPopUpLayer.ccbi";

}  // namespace

TKStorageFullPopUpLayer* TKStorageFullPopUpLayer::getInstance(int type) {
  TKStorageFullPopUpLayer* popUp = readModal(kLayoutFile, &TKStorageFullPopUpLayer::crossMenu_,
                                             &TKStorageFullPopUpLayer::backgroundSprite_);
  if (!popUp) return nullptr;
  popUp->initViewFor(type);
  SoundManager::sharedSoundManager()->playOrderItemsMissingEffect();
  return popUp;
}

TKUIObject* TKStorageFullPopUpLayer::getStorageObjectR(int type) {
  TKGameState* state = TKGameState::sharedGameState();
  if (state->getGameMode() != kGameModeVisitingNeighbour) {
    TKUIObject* placed = TKStorageController::sharedTKStorageController()->getStorageUIObject(type);
    // The controller only lends the placed sprite, while the factory path below returns a new
    // reference. Retaining here lets callers adopt the result the same way in both cases.
    if (placed) placed->retain();
    return placed;
  }
  TKFarmManager* own = state->getOwnFarmManager();
  TKFarm* farm = own ? own->getCurrentFarm() : nullptr;
  KWArray* records = farm ? (type == kGStorageTypeBarn ? farm->getBarns() : farm->getSilos()) : nullptr;
  // A missing manager, farm or list, an empty list, or a first entry that is not a TKObject all
  // end as a null record, so the caller gets none.
  auto* record = records && records->count() > 0 ? dynamic_cast<TKObject*>(records->getValueAtIndex(0)) : nullptr;
  if (!record) return nullptr;
  TKMainController* controller = TKMainController::getMainController();
  return TKUIObjectFactory::createUIObjectFromModelR(record, controller ? controller->getBackgroundTMXLayer() : nullptr);
}

void TKStorageFullPopUpLayer::initViewFor(int type) {
  nameStorage(type, storageTitleLbl_.get(), "BARN_FULL_LABEL", "SILO_FULL_LABEL", "BARN_FULL_DESC", "SILO_FULL_DESC");
  // adopt takes over the reference from getStorageObjectR without adding one, so a sprite made
  // just for this lookup is released when the method ends.
  engine::RefPtr<TKUIObject> object = engine::RefPtr<TKUIObject>::adopt(getStorageObjectR(type));
  if (!object || !upgradeImgBackground) return;
  const std::string image = TKStorageController::sharedTKStorageController()->getNextUpgradeStorageImage(object.get());
  TKUtil::setSpriteTexture(upgradeImgBackground.get(), image);
}

void TKStorageFullPopUpLayer::tickButtonPressed(engine::Ref*) {
  // Removing the popup from the manager may drop its last reference, yet getStorageType is still
  // read after that. This reference keeps the object alive until the handler returns.
  engine::RefPtr<TKStorageFullPopUpLayer> self = engine::RefPtr<TKStorageFullPopUpLayer>::retain(this);
  engine::RefPtr<TKUIObject> object = engine::RefPtr<TKUIObject>::adopt(getStorageObjectR(getStorageType()));
  // Without a building the notice stays open and nothing is logged.
  if (!object) return;
  KWRef<TKStoragePopUpInfo> info = KWMakeRef<TKStoragePopUpInfo>();
  TKStorageController::sharedTKStorageController()->populateStorageInfo(info.get(), object.get(), false);
  TKAnalyticsManager* analytics = TKAnalyticsManager::sharedTKAnalyticsManager();
  if (getStorageType() == kGStorageTypeBarn) analytics->logStorageUpgrade("BARNFULLUPGRADE");
  if (getStorageType() == kGStorageTypeSilo) analytics->logStorageUpgrade("SILOFULLUPGRADE");
  TKPopUpManager* manager = popUpManager();
  // The notice goes first and its successor is added afterwards; removeCurrentPopUp takes no popup
  // as argument, so the order matters.
  if (manager) manager->removeCurrentPopUp();
  if (info->isNextLevelExist()) {
    if (TKStorageUpgradePopUp* upgrade = TKStorageUpgradePopUp::getInstance()) {
      upgrade->setTag(kPopUpTagStorageUpgrade);
      // The upgrade popup retains both the object and the map, so the local references may end
      // with this method.
      upgrade->updateUiForStorageType(object.get(), info->getUpgradeItemsMap());
      if (manager) manager->addAndShowPopUp(upgrade);
    }
  } else if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) {
    hud->openStoragePanel(getStorageType(), true);
  }
}

void TKStorageFullPopUpLayer::crossButtonPressed(engine::Ref*) {
  engine::RefPtr<TKStorageFullPopUpLayer> self = engine::RefPtr<TKStorageFullPopUpLayer>::retain(this);
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  if (TKPopUpManager* manager = popUpManager()) manager->removeCurrentPopUp();
}

engine::SEL_MenuHandler TKStorageFullPopUpLayer::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                const char* selectorName) {
  // Selectors are resolved for this popup alone; for another target the null result says that it
  // has no handler here.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"tickButtonPressed:", ENGINE_MENU_SEL(TKStorageFullPopUpLayer::tickButtonPressed)},
      {"crossButtonPressed:", ENGINE_MENU_SEL(TKStorageFullPopUpLayer::crossButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
