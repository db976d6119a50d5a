// TKFarmManager: the section table of the farm load and the farm queries.
#include "TKFarmManager.h"

#include <vector>

#include "Classes/Common/TKItemKeys.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Backend/Models/TKDecoration.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/Backend/Models/TKExpansion.h"
#include "TKExtendedGridController.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/Backend/Models/TKFeaturedItem.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Social/TKNeighborVisitManager.h"
#include "TKGridController.h"
#include "Classes/Backend/Models/TKHabitant.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Backend/Models/TKMaker.h"
#include "Classes/Backend/Models/TKObstacle.h"
#include "Classes/Backend/Models/TKPllowPatch.h"
#include "Classes/Backend/Models/TKRoadsideShop.h"
#include "Classes/Backend/Models/TKStorage.h"
#include "Classes/Backend/Models/TKTrees.h"
#include "TKUIObject.h"
#include "Classes/Catalogue/FarmObjects/TKVGHabitantProduct.h"
#include "HelloWorld.h"
#include "platform/engine/Array.h"

namespace {
// Turns the server's sections into a farm of models and answers questions about that farm with
// sprites. A load reads the sections in table order into a farm of its own, and makes it current
// after the last one has read. The queries walk the current farm's model lists, pick by model data
// and ask the occupancy grid for the sprite at the model's cell. They therefore depend on sprites
// having been put into the grid, which the load does not do.
constexpr int kCropNotificationPatches = 10;

// A plain function per model class, so that the section table can hold its address. The new
// reference belongs to the caller; readEntry adopts it.
template <class Model>
TKObject* newModel() {
  return new Model();
}

struct GridSection {
  const char* key;
  TKObject* (*make)();
  tk_kObjectType type;  // set before the entry is read
  tk_kObjectType kind;  // the farm's container
  bool single;          // one map rather than an array of maps
};

// In the order they are read.
const GridSection kSections[] = {
    {"trees", newModel<TKTrees>, kObjectTypeTree, kObjectTypeTree, false},
    {"expansions", newModel<TKExpansion>, kObjectTypeExpansion, kObjectTypeExpansion, false},
    {"decorations", newModel<TKDecoration>, kObjectTypeDecoration, kObjectTypeDecoration, false},
    {"featured_items", newModel<TKFeaturedItem>, kObjectTypeFeaturedItem, kObjectTypeFeaturedItem, false},
    {"shop", newModel<TKRoadsideShop>, kObjectTypeRoadsideShop, kObjectTypeRoadsideShop, true},
    {"habitats", newModel<TKHabitant>, kObjectTypeHabitat, kObjectTypeHabitat, false},
    {"makers", newModel<TKMaker>, kObjectTypeMaker, kObjectTypeMaker, false},
    {"patches", newModel<TKPllowPatch>, kObjectTypeCrop, kObjectTypeCrop, false},
    {"barn", newModel<TKStorage>, kObjectTypeBarn, kObjectTypeBarn, true},
    {"silo", newModel<TKStorage>, kObjectTypeSilo, kObjectTypeSilo, true},
    {"obstacles", newModel<TKObstacle>, kObjectTypeObstacle, kObjectTypeObstacle, false},
};

// What one load has built: the farm and the changes to record once it is taken.
struct Load {
  KWRef<TKFarm> farm;
  // Models made here rather than read from the server. They wait until the new farm is in place,
  // so a load that fails records no change.
  std::vector<KWRef<TKObject>> toRecord;
  bool sawGiftShop = false;
  bool sawNoticeBoard = false;
};

// Reads one map into a new model and files it in the load's farm. A null value or one that is no
// map is logged and fails like a map that the model rejects, and the false travels up through
// readSection to end the whole load.
bool readEntry(Load& load, const GridSection& section, KWObject* value) {
  auto* entry = dynamic_cast<KWMap*>(value);
  // The shop and the board are noted by their "meta_id" while the entries pass, for
  // addFixedFeaturedItems to consult afterwards.
  if (section.kind == kObjectTypeFeaturedItem && entry) {
    const std::string key = entry->getStringValueForKey("meta_id", "");
    load.sawGiftShop = load.sawGiftShop || key == TKItemKey::kGiftShop;
    load.sawNoticeBoard = load.sawNoticeBoard || key == TKItemKey::kNoticeBoard;
  }
  KWRef<TKObject> model = KWRef<TKObject>::adopt(section.make());
  model->setObjectType(section.type);
  if (!entry || !model->populate(entry)) {
    KWLog::log("\n LOG: TKFarmManager:: entry %s of \"%s\" does not read",
               entry ? entry->getStringValueForKey("cid", "").c_str() : "that is no map", section.key);
    return false;
  }
  load.farm->addObject(model.get(), section.kind);
  return true;
}

bool readSection(Load& load, const GridSection& section, KWObject* value) {
  if (section.single) return readEntry(load, section, value);
  auto* entries = value && value->getCID() == kKWClassIdArray ? static_cast<KWArray*>(value) : nullptr;
  // A value that is no array goes to readEntry as null, which logs the section's key and returns
  // false. An empty array, by contrast, reads as a section without entries and succeeds.
  if (!entries) return readEntry(load, section, nullptr);
  for (int i = 0; i < entries->count(); ++i) {
    if (!readEntry(load, section, entries->getValueAtIndex(i))) return false;
  }
  return true;
}

// The gift shop and notice board that every farm has, when the server's list lacks them.
void addFixedFeaturedItems(Load& load) {
  if (!load.sawGiftShop) {
    KWRef<TKObject> shop = KWRef<TKObject>::adopt(
        new TKFeaturedItem("4", makeGridPoint(32, 22), TKItemKey::kGiftShop, kObjectTypeGiftShop));
    load.farm->addObject(shop.get(), kObjectTypeFeaturedItem);
    load.toRecord.push_back(shop);
  }
  if (load.sawNoticeBoard) return;
  KWMap* config = TKGameConstants::sharedGameConstants()->getnoticeBoardConfig();
  // Without a configuration, or without the enabling flag in it, the farm gets no added board.
  if (!config || !config->getBoolValueForKey("notice_board_isEnabled", false)) return;
  // The cell (33, 9) fills in for a coordinate that the configuration does not give; each
  // coordinate falls back by itself.
  const GridPoint at = makeGridPoint(config->getIntValueForKey("notice_board_posX", 33),
                                     config->getIntValueForKey("notice_board_posY", 9));
  KWRef<TKObject> board =
      KWRef<TKObject>::adopt(new TKFeaturedItem("5", at, TKItemKey::kNoticeBoard, kObjectTypeVideoAdsNewspaper));
  load.farm->addObject(board.get(), kObjectTypeFeaturedItem);
}

TKGridController* gridController() {
  TKMainController* controller = TKMainController::getMainController();
  return controller ? controller->getGridController() : nullptr;
}

TKUIObject* spriteAt(TKObject* model) {
  TKGridController* grid = gridController();
  // The grid is asked by cell, not by model, so the answer is whatever sprite it reports at the
  // model's location.
  return grid && model ? grid->getUIObjectAtModelPoint(model->getLocation()) : nullptr;
}

// The first model of the list that matches, as its sprite.
template <class Match>
TKUIObject* firstSpriteOf(KWArray* models, Match match) {
  if (!models) return nullptr;
  for (int i = 0; i < models->count(); ++i) {
    auto* model = dynamic_cast<TKObject*>(models->getValueAtIndex(i));
    // The search ends at the first match even if the grid has no sprite for it; the result is then
    // null, and later matches are not tried.
    if (model && match(model)) return spriteAt(model);
  }
  return nullptr;
}

}  // namespace

TKFarmManager::TKFarmManager() : m_farms(KWRef<KWMap>::adopt(new KWMap())) {
  KWLog::log("\n LOG: TKFarmManager constructor");
}

TKFarmManager::~TKFarmManager() {
  KWLog::log("\n LOG: TKFarmManager destructor");
}

void TKFarmManager::setCurrentFarm() {
  const std::string id = std::to_string(m_farmId);
  auto* farm = dynamic_cast<TKFarm*>(m_farms->getValueForKey(id));
  if (!farm) {
    KWRef<TKFarm> fresh = KWRef<TKFarm>::adopt(new TKFarm());
    // The map's reference keeps the new farm alive once "fresh" ends with this block;
    // m_currentFarm is a bare pointer.
    m_farms->setKeyValue(id, fresh.get());
    farm = fresh.get();
  }
  m_currentFarm = farm;
}

bool TKFarmManager::loadGridObjectsFromServer(KWMap* gridObjects) {
  if (!gridObjects) return false;
  Load load;
  load.farm = KWRef<TKFarm>::adopt(new TKFarm());
  for (const GridSection& section : kSections) {
    KWObject* value = gridObjects->getValueForKey(section.key);
    // A section the server leaves out is no error; the farm has no models from it.
    if (!value) continue;
    if (!readSection(load, section, value)) return false;
    // The two flags are final only when the whole section has been read, so the check for a
    // missing shop or board comes after it.
    if (section.kind == kObjectTypeFeaturedItem) addFixedFeaturedItems(load);
  }
  // This replaces the farm stored under the same id and may end its life, so m_currentFarm has to
  // be set to the new farm right afterwards, before anything uses it.
  m_farms->setKeyValue(std::to_string(m_farmId), load.farm.get());
  m_currentFarm = load.farm.get();
  for (const KWRef<TKObject>& model : load.toRecord) {
    TKDeltaManager::sharedDeltaManager()->addObject(model.get(), kObjectTypeFeaturedItem);
  }
  return true;
}

void TKFarmManager::addObject(TKObject* model, tk_kObjectType type) {
  if (!model) return;
  // Adding works before any load, as an empty farm is made on demand; removing without a current
  // farm does nothing.
  if (!m_currentFarm) setCurrentFarm();
  m_currentFarm->addObject(model, type);
}

void TKFarmManager::removeObject(TKObject* model, tk_kObjectType type) {
  if (model && m_currentFarm) m_currentFarm->removeObject(model, type);
}

void TKFarmManager::removeAllFarmObjects() {
  TKMainController* controller = TKMainController::getMainController();
  if (controller) {
    if (HelloWorld* farm = controller->getMainLayer()) {
      constexpr int truck = TKMainController::kTruckNodeTag;
      if (farm->getChildByTag(truck)) farm->removeChildByTag(truck, true);
    }
    // Both grids are cleared before the farm's lists may be reset below, so the sprites go before
    // their models do.
    if (TKGridController* grid = controller->getGridController()) grid->clearAllGridObjects();
    if (TKExtendedGridController* locked = controller->getExtendedGridController()) locked->clearAllGridObjects();
  }
  // Leaving the own farm (internal mode 3) keeps its lists: going home rebuilds it from them.
  TKGameState* state = TKGameState::sharedGameState();
  // Both conditions must hold for the models to go. In the own farm's game mode the lists stay
  // whatever the visit mode is, and the call clears just the truck node and the grids.
  if (m_currentFarm && state->getNeighborManager()->getInternalMode() != kVisitModeLeavingOwnFarm &&
      state->getGameMode() != kGameModeOwnFarm)
    m_currentFarm->resetForm();
}

TKUIObject* TKFarmManager::getMakerForKey(const std::string& itemKey) {
  if (!m_currentFarm) return nullptr;
  // The getter hands over a reference, which adopt() takes so that the array is released on
  // return. The pens below are handled the same way.
  KWRef<KWArray> makers = KWRef<KWArray>::adopt(m_currentFarm->getMakersR());
  return firstSpriteOf(makers.get(), [&](TKObject* model) { return model->getStoreKey() == itemKey; });
}

TKUIObject* TKFarmManager::getHabitantForAnimalType(int animalType) {
  if (!m_currentFarm) return nullptr;
  KWRef<KWArray> pens = KWRef<KWArray>::adopt(m_currentFarm->getHabitatsR());
  return firstSpriteOf(pens.get(), [&](TKObject* model) {
    // A pen whose catalogue row is of another class, or that has none, does not match and the
    // search goes on.
    auto* row = dynamic_cast<TKVGHabitantProduct*>(model->getVGObject());
    return row && row->getAnimalType() == animalType;
  });
}

TKUIObject* TKFarmManager::getFeatureItemForObjectType(tk_kObjectType type) {
  KWArray* items = m_currentFarm ? m_currentFarm->getFeaturedItems() : nullptr;
  if (!items) return nullptr;
  for (int i = 0; i < items->count(); ++i) {
    // The type compared is the sprite's, not the model's. Unlike firstSpriteOf, this loop goes on
    // when a cell has no sprite or one of another type, so a later item can still answer.
    TKUIObject* sprite = spriteAt(dynamic_cast<TKObject*>(items->getValueAtIndex(i)));
    if (sprite && sprite->getObjectType() == type) return sprite;
  }
  return nullptr;
}

engine::Array* TKFarmManager::getPlowPatchesByStateR(int state) {
  // Made with new and not autoreleased. The caller gets an array to release in every case, an
  // empty one when there is no farm.
  auto* result = new engine::Array();
  KWArray* patches = m_currentFarm ? m_currentFarm->getPatches() : nullptr;
  if (!patches) return result;
  for (int i = 0; i < patches->count(); ++i) {
    auto* patch = dynamic_cast<TKPllowPatch*>(patches->getValueAtIndex(i));
    if (!patch) continue;
    // For -1 this starts out true and neither branch below changes it, so every patch passes.
    bool matches = state == -1;
    // The value 2 is a question of its own and is not compared with the stored state: the patch
    // must be planted and its crop fully grown.
    if (state == 2) {
      matches = patch->getCurrentstate() == kPatchStatePlanted && patch->isFullyGrown();
    } else if (state != -1) {
      matches = patch->getCurrentstate() == state;
    }
    if (!matches) continue;
    // Patches without a sprite in the grid are left out, so the array can be shorter than the
    // number of matching patches.
    if (TKUIObject* sprite = spriteAt(patch)) result->addObject(sprite);
  }
  return result;
}

bool TKFarmManager::isCropSeededOnPatch(const std::string& itemKey) {
  return m_currentFarm && m_currentFarm->isCropInSeeding(itemKey);
}

bool TKFarmManager::canShowCropNotification() {
  KWArray* patches = m_currentFarm ? m_currentFarm->getPatches() : nullptr;
  if (!patches) return false;
  int busy = 0;
  for (int i = 0; i < patches->count(); ++i) {
    auto* patch = dynamic_cast<TKPllowPatch*>(patches->getValueAtIndex(i));
    // Any state but empty counts, whether or not the crop has grown: nine such patches give false,
    // ten give true.
    if (patch && patch->getCurrentstate() != kPatchStateEmpty) ++busy;
  }
  return busy >= kCropNotificationPatches;
}
