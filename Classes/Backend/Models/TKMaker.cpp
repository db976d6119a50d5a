// TKMaker: the maker's server read, change map, JSON form, slots and catalogue values.
#include "TKMaker.h"

#include "Classes/Backend/Models/TKModelJson.h"
#include "Classes/Backend/Models/TKModelMap.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Makers/TKMakerOperationManager.h"
#include "Classes/Catalogue/FarmObjects/TKVGMakerProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGSlotsInfo.h"
#include "platform/engine/String.h"

namespace {

// Whether the farm's production queue holds a product of the maker.
bool hasQueuedProducts(const std::string& makerId) {
  TKGameState* state = TKGameState::sharedGameState();
  TKMakerOperationManager* manager = state ? state->getMakerOperationManager() : nullptr;
  KWArray* queue = manager ? manager->getMakerOperations(makerId) : nullptr;
  return queue && queue->count() > 0;
}

}  // namespace

TKMaker::TKMaker(const std::string& clientId, GridPoint location, const std::string& storeKey,
                 tk_kObjectType objectType)
    : TKOrientedObject(clientId, location, storeKey, objectType) {
  TKVGMakerProduct* row = getMetaModel();
  m_availableSlots = row ? row->getAvailableSlots() : 0;
  m_creationTime = TKUtil::serverTime32();
}

bool TKMaker::populate(KWMap* map) {
  if (!TKObject::populate(map)) return false;
  int32_t start = map->getLongValueForKey("started_at", -1);
  if (start == -1) start = hasQueuedProducts(m_clientId) ? TKUtil::serverTime32() : 0;
  m_startTime = start;
  int32_t created = map->getLongValueForKey("created_at", -1);
  // Without a purchase time the maker counts as just built.
  m_creationTime = created == -1 ? TKUtil::serverTime32() - getConstructionTime() : created;
  readOrientation(map);
  const int slots = map->getIntValueForKey("available_slots", -1);
  TKVGMakerProduct* row = getMetaModel();
  m_availableSlots = slots == -1 ? (row ? row->getAvailableSlots() : 0) : slots;
  m_state = map->getIntValueForKey("state", kStateUnderConstruction);
  return true;
}

TKVGMakerProduct* TKMaker::getMetaModel() const { return dynamic_cast<TKVGMakerProduct*>(getVGObject()); }

int TKMaker::getTotalSlots() const {
  TKVGMakerProduct* row = getMetaModel();
  return row ? row->getTotalSlots() : 0;
}

int32_t TKMaker::getConstructionTime() const {
  TKVGMakerProduct* row = getMetaModel();
  return row ? row->getConstructionTime() : 0;
}

int TKMaker::getMakersType() const {
  TKVGMakerProduct* row = getMetaModel();
  return row ? row->getMakersType() : 0;
}

int TKMaker::getTotalStates() const {
  TKVGMakerProduct* row = getMetaModel();
  return row ? row->getTotalStates() : 0;
}

KWArray* TKMaker::getSlotsInfo() const {
  TKVGMakerProduct* row = getMetaModel();
  return row ? row->getSlotsInfo() : nullptr;
}

KWArray* TKMaker::getOperations() const {
  TKVGMakerProduct* row = getMetaModel();
  return row ? row->getOperations() : nullptr;
}

// Without a catalogue row the total is 0, so a maker with zero or more slots cannot gain another.
bool TKMaker::canAddSlot() const { return m_availableSlots < getTotalSlots(); }

bool TKMaker::addSlot() {
  if (!canAddSlot()) return false;
  ++m_availableSlots;
  return true;
}

TKVGSlotsInfo* TKMaker::getSlotInfoForIndex(int index) const {
  TKVGMakerProduct* row = getMetaModel();
  KWArray* prices = row ? row->getSlotsInfo() : nullptr;
  if (!prices) return nullptr;
  // The price list begins after the slots that come with the purchase. With 2 of those, index 2
  // reads entry 0, while index 1 gives -1 and so null. The row's count is used, not
  // m_availableSlots, so an index keeps its price as slots are added.
  const int entry = index - row->getAvailableSlots();
  if (entry < 0 || entry >= prices->count()) return nullptr;
  return dynamic_cast<TKVGSlotsInfo*>(prices->getValueAtIndex(entry));
}

engine::String* TKMaker::getImagesPath(tk_kObjectOrientation orientation) {
  return TKObject::getImagesPath(orientation);
}

// Fits both TKModelMap and TKModelJson, since each has an integer call that returns the writer for
// chaining.
template <class Form>
Form& TKMaker::writeOwnMembers(Form& form) const {
  return form.integer("available_slots", m_availableSlots)
      .integer("orientation", m_orientation)
      .integer("started_at", m_startTime)
      .integer("created_at", m_creationTime)
      .integer("state", m_state);
}

KWMap* TKMaker::getMapR() {
  TKModelMap map(TKObject::getMapR());
  return writeOwnMembers(map).release();
}

std::string TKMaker::getAsJSON() {
  TKModelJson json;
  writeJSONMembers(json);
  // close ends the object here, so no further members can follow this text.
  return writeOwnMembers(json).close();
}
