// TKAnimal: the animal's server read, change map, JSON form and state.
#include "TKAnimal.h"

#include "Classes/Backend/Models/TKModelJson.h"
#include "Classes/Backend/Models/TKModelMap.h"
#include "Classes/Backend/Models/TKModelRead.h"

#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Catalogue/FarmObjects/TKVGAnimalProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGHabitantProduct.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/catalogue/VGObject.h"

// Reads an animal from a server map, writes it back as a change map or JSON, and works out its
// state from the last feeding. The state is not stored: it compares the server's clock with the
// production time of the pen's catalogue row, and the status text follows from it. Type and
// velocity come from the animal's own row.
bool TKAnimal::populate(KWMap* map) {
  if (!map) return false;
  m_objectType = kObjectTypeAnimal;
  if (!TKModelRead::requiredText(map, "habitat_id", m_habitatId)) return false;
  const int32_t x = map->getIntValueForKey("pos_x", -1);
  const int32_t y = map->getIntValueForKey("pos_y", -1);
  // Since -1 marks a missing coordinate, a stored -1 fails as well: (0, 4) is read, (-1, 4) is
  // refused.
  if (x == -1 || y == -1) return false;
  m_position = engine::Point(static_cast<float>(x), static_cast<float>(y));
  const int32_t fed = map->getLongValueForKey("last_feed_time", -1);
  // A missing time becomes 0, which getCurrentstate takes as hungry.
  m_lastFeedTime = fed == -1 ? 0 : fed;
  // The base read comes last and decides the result, so the animal's own fields are already set if
  // it fails.
  return TKObject::populate(map);
}

template <class Form>
Form& TKAnimal::writeOwnMembers(Form& form) const {
  return form.integer("last_feed_time", m_lastFeedTime).text("habitat_id", m_habitatId);
}

KWMap* TKAnimal::getMapR() {
  // The base's map is wrapped and extended, then handed on to the caller by release.
  TKModelMap map(TKObject::getMapR());
  return writeOwnMembers(map).release();
}

std::string TKAnimal::getAsJSON() {
  TKModelJson json;
  writeJSONMembers(json);
  return writeOwnMembers(json).close();
}

tk_kAnimalState TKAnimal::getCurrentstate(const std::string& habitatKey) const {
  // Tested first, because a feed time of 0 would otherwise give a huge elapsed time and read as
  // ready.
  if (m_lastFeedTime == 0) return kAnimalStateHungry;
  auto* pen = dynamic_cast<TKVGHabitantProduct*>(VGObject::getObjectForKey(habitatKey));
  // Without a pen row the production time is 0, so a fed animal is ready as soon as the clock
  // reaches its feed time.
  const int64_t production = pen ? pen->getProductionTime() : 0;
  const int64_t elapsed = VGGameLoader::sharedInstance()->getServerTime() - m_lastFeedTime;
  // Fed at 1000 with a production time of 120, the animal is producing at 1119 and ready at 1120.
  return elapsed < production ? kAnimalStateProducing : kAnimalStateReady;
}

std::string TKAnimal::getStatusTextForCurrentState(const std::string& habitatKey) const {
  // The producing text is the starting value, so that case only breaks.
  const char* key = "FINISH_NOW";
  switch (getCurrentstate(habitatKey)) {
    case kAnimalStateHungry:
      key = "HUNGRY";
      break;
    case kAnimalStateReady:
      key = "KEY_READY_TO_COLLECT";
      break;
    case kAnimalStateProducing:
      break;
  }
  return KWLocaleManager::sharedInstance()->getValueForKey(key);
}

TKVGAnimalProduct* TKAnimal::getMetaModel() const { return dynamic_cast<TKVGAnimalProduct*>(getVGObject()); }

tk_kAnimalType TKAnimal::getAnimalType() const {
  TKVGAnimalProduct* row = getMetaModel();
  return static_cast<tk_kAnimalType>(row ? row->getAnimalType() : 0);
}

int TKAnimal::getAnimalVelocity() const {
  TKVGAnimalProduct* row = getMetaModel();
  return row ? row->getAnimalVelocity() : 0;
}
