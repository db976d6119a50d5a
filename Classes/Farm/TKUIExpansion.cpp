// TKUIExpansion: tap rules and unlocking of locked land.
#include "TKUIExpansion.h"

#include <string>

#include "Classes/UI/Quests/TKQuestManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "Classes/Sound/SoundManager.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/Backend/Models/TKExpansion.h"
#include "TKExpansionBorderManager.h"
#include "TKExtendedGridController.h"
#include "Classes/GameState/TKFarm.h"
#include "TKFarmManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/StoragePopUp/TKStorageUpgradePopUp.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Catalogue/FarmObjects/TKVGExpansionItem.h"
#include "Classes/Backend/Models/TKVGOperationInformation.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"

namespace {
// An unlock level of -1 has to be tested before the level comparison, because any player level
// from 0 up would pass as high enough.
constexpr int kNotYetAvailable = -1;

// Without a user the level counts as 0, so land with an unlock level of 1 or more stays locked.
int playerLevel() {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  return user ? user->getLevel() : 0;
}
}  // namespace

// The extra drawing order goes straight to the base class. The catalogue row supplies the anchor,
// and without a row or an image the base class's anchor stays.
TKUIExpansion::TKUIExpansion(TKObject* model, const engine::Point& position, unsigned extraZ)
    : TKUIObject(model, position, extraZ) {
  TKVGExpansionItem* item = getItem();
  if (item && m_image) m_image->setAnchorPoint(engine::Point(item->getAnchorX(), item->getAnchorY()));
  // The ring goes on the farm layer: none without a farm scene.
  if (TKMainController::getMainController()) {
    TKExpansionBorderManager::sharedExpansionBorderManager()->drawBorderAroundObject(this);
    // Remembers that this sprite has a ring, so that removeStoneBorder calls the border manager
    // only for a ring that was really drawn.
    m_ringDrawn = true;
  }
}

// The ring is not touched here: a sprite is destroyed once off its parent, often while the farm
// layer is being torn down, and taking the stones off that layer then would free nodes it is
// still walking. The ring goes with the unlock, or with the border manager's reset.
TKUIExpansion::~TKUIExpansion() = default;

// Null when the model is missing or of another type; getItem passes that null on, and its callers
// test for it.
TKExpansion* TKUIExpansion::getExpansion() const { return dynamic_cast<TKExpansion*>(m_model.get()); }

TKVGExpansionItem* TKUIExpansion::getItem() const {
  TKExpansion* expansion = getExpansion();
  return expansion ? expansion->getMetaModel() : nullptr;
}

// Both arguments are ignored: the call is only logged, and no land is unlocked from here.
void TKUIExpansion::resourceNeededCallback(bool, int) {
  engine::log("%s", "\n LOG: Resource Needed CallBack TKUIExpansion");
}

// Land without a catalogue row, or with the level -1, can't be unlocked at any player level.
// removeExpansion asks this again, so the rule also holds when the popup is confirmed.
bool TKUIExpansion::getIsDeletable() {
  TKVGExpansionItem* item = getItem();
  if (!item) return false;
  const int unlockLevel = item->getUnlockLevel();
  return unlockLevel != kNotYetAvailable && playerLevel() >= unlockLevel;
}

// Without a controller or a grid the land counts as not connected, so a tap then ends in the "not
// connected" message.
bool TKUIExpansion::isConnectedWithFarm() {
  TKMainController* controller = TKMainController::getMainController();
  TKExtendedGridController* grid = controller ? controller->getExtendedGridController() : nullptr;
  return grid && grid->isConnectedWithUnlockLand(this);
}

// The white text appears at the sprite's own position. The tap sound plays even when there is no
// controller to show the text.
void TKUIExpansion::showMessage(const std::string& text) {
  if (TKMainController* controller = TKMainController::getMainController()) {
    controller->addBubbleLabel(text, getPosition(), 0, 350, false, engine::Color3B(255, 255, 255), false);
  }
  SoundManager::sharedSoundManager()->playButtonTapMusic();
}

// The refusals run in a fixed order: not yet available, level too low, not connected. Only a tap
// that passes all three fills m_requirements, which removeExpansion needs before it will unlock
// anything.
bool TKUIExpansion::handelClickOnObject() {
  TKVGExpansionItem* item = getItem();
  if (!item) return true;
  KWLocaleManager* locale = KWLocaleManager::sharedInstance();
  const int unlockLevel = item->getUnlockLevel();
  if (unlockLevel == kNotYetAvailable) {
    showMessage(locale->getValueForKey("MESSAGE_EXPANSION_COMING_SOON"));
    return true;
  }
  if (playerLevel() < unlockLevel) {
    // A level 5 player tapping land that unlocks at 7 gets the land's name, the localized "unlock
    // at level" text and "7!".
    showMessage(KWLocaleManager::formatText(
        "%s %s %d!", {item->getName(), locale->getValueForKey("UNLOCK_AT_LEVEL"), std::to_string(unlockLevel)}));
    return true;
  }
  if (!isConnectedWithFarm()) {
    showMessage(locale->getValueForKey("EXPANSION_NOT_CONNECTED"));
    return true;
  }
  // A new map is built on each accepted tap, so counts from an earlier tap can't linger.
  m_requirements = KWRef<KWMap>::adopt(new KWMap());
  if (KWArray* needs = item->getUnlockInformation()) {
    for (int i = 0; i < needs->count(); ++i) {
      auto* need = dynamic_cast<TKVGOperationInformation*>(needs->getValueAtIndex(i));
      if (!need) continue;
      KWInt* quantity = new KWInt(need->getQuantity());
      m_requirements->setKeyValue(need->getKey(), quantity);
      // The map holds its own reference to the count, so the one from new is given up here; the
      // same goes for the key string below.
      quantity->release();
    }
  }
  KWString* key = new KWString(item->getKey());
  m_requirements->setKeyValue(kExpansionKey, key);
  key->release();
  TKPopUpManager* popUps = TKGameState::sharedGameState()->getPopUpManager();
  // When no popup can be added, the tap still leaves the requirement map filled and still logs the
  // open event.
  if (popUps && popUps->canAdd()) {
    if (TKStorageUpgradePopUp* popUp = TKStorageUpgradePopUp::getInstance()) {
      popUp->updateUiForStorageType(this, m_requirements.get());
      popUp->setTag(kPopUpTagStorageUpgrade);
      popUps->addAndShowPopUp(popUp);
    }
  }
  TKAnalyticsManager::sharedTKAnalyticsManager()->logExpansionStatus("EXPANSIONUIOPEN", item->getName());
  return true;
}

// Checks everything first and changes things only afterwards. With needs of 3 and 2 and stocks of
// 3 and 1, the second item fails the check and the 3 of the first stay in storage.
bool TKUIExpansion::removeExpansion() {
  if (!getIsDeletable() || !m_requirements) return false;
  TKCentralStorageWrapper* storage = TKCentralStorageWrapper::sharedStorageWrapper();
  // All of the goods or none: a short item leaves storage untouched.
  for (const auto& entry : *m_requirements) {
    if (entry.first.empty() || entry.first == kExpansionKey) continue;
    auto* quantity = dynamic_cast<KWInt*>(entry.second);
    if (quantity && storage->getCountForKey(entry.first.str()) < quantity->getValue()) return false;
  }
  // Kept alive until the removal below has run.
  engine::RefPtr<TKUIExpansion> self = engine::RefPtr<TKUIExpansion>::retain(this);
  // The delta manager and the farm both get the model after parts of the land are already gone, so
  // a reference is held here for the whole removal.
  KWRef<TKObject> model = KWRef<TKObject>::retain(m_model.get());
  // Read before the removal, because the analytics call at the end still needs it.
  const std::string name = getItem() ? getItem()->getName() : std::string();
  TKGameState* state = TKGameState::sharedGameState();
  // Pairs with resumePosting below. Nothing returns between the two, and an early return added
  // here would leave posting stopped.
  state->stopPosting();
  for (const auto& entry : *m_requirements) {
    if (entry.first.empty() || entry.first == kExpansionKey) continue;
    if (auto* quantity = dynamic_cast<KWInt*>(entry.second)) {
      storage->consumeItemForKey(entry.first.str(), quantity->getValue(), engine::Point(0, 0));
    }
  }
  // The ring goes while this sprite is still on the farm, since the border manager is given the
  // sprite to find its stones.
  removeStoneBorder();
  TKDeltaManager::sharedDeltaManager()->removeObject(model.get(), kObjectTypeExpansion);
  TKFarmManager* farms = state->getOwnFarmManager();
  if (farms && farms->getCurrentFarm()) farms->getCurrentFarm()->removeExpansionObject(model.get());
  if (TKMainController* controller = TKMainController::getMainController()) {
    controller->removeExpandadObject(this);
    // Clears the controller's moving object, so that it doesn't go on pointing at the land just
    // removed.
    controller->setMovingObject(nullptr);
  }
  if (TKQuestManager* quests = state->getQuestManager()) {
    quests->performQuestAction(kQuestActionOpenExpansion, TKQuestManager::kNoItemKey, 1);
  }
  state->resumePosting();
  TKAnalyticsManager::sharedTKAnalyticsManager()->logExpansionStatus("EXPANSIONDONE", name);
  return true;
}

void TKUIExpansion::removeStoneBorder() {
  if (!m_ringDrawn) return;
  // Cleared before the call, so a second removal does nothing.
  m_ringDrawn = false;
  TKExpansionBorderManager::sharedExpansionBorderManager()->removeBordeFromObject(this);
}
