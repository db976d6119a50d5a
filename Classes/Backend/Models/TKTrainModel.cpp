// TKTrainModel: the train's read, its change map and its cars.
#include "TKTrainModel.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"

namespace {

constexpr int32_t kMissing = -1;

// The cars of a train whose record names none.
const struct {
  const char* id;
  tk_kTrainCarsType type;
} kDefaultCars[] = {
    {"0", kTrainCarsTypeAnimal},
    {"1", kTrainCarsTypeCropsAndFruit},
    {"2", kTrainCarsTypeMakerA},
    {"3", kTrainCarsTypeLast},
};

void putInt(KWMap* map, const char* key, int32_t value) { map->setKeyValue(key, KWMakeRef<KWInt>(value).get()); }

}  // namespace

bool TKTrainModel::populateModel(KWMap* map) {
  if (!map) return false;
  if (KWMap* cars = asKWMap(map->getValueForKey("train_cars_map"))) {
    if (!m_cars) m_cars = KWMakeRef<KWMap>();
    for (const auto& entry : *cars) m_cars->setKeyValue(entry.first, entry.second);
  } else {
    putDefaultCars();
  }
  // The server may send a wider number; the clock is 32 bits.
  m_arrivedAt = static_cast<int32_t>(map->getLongLongValueForKey("arrived_at", kMissing));
  if (m_arrivedAt == kMissing) return false;
  m_sessionNum = map->getIntValueForKey("session_num", kMissing);
  if (m_sessionNum == kMissing) m_sessionNum = 0;
  m_departedAt = static_cast<int32_t>(map->getLongLongValueForKey("departed_at", kMissing));
  const struct {
    const char* key;
    int32_t* field;
  } counts[] = {
      {"help_used_count", &m_helpUsedCount},
      {"reward_xps", &m_rewardXps},
      {"reward_vouchers", &m_rewardVouchers},
      {"reward_train_points", &m_rewardTrainPoints},
  };
  for (const auto& count : counts) {
    const int32_t value = map->getIntValueForKey(count.key, kMissing);
    if (value == kMissing) return false;
    *count.field = value;
  }
  return true;
}

void TKTrainModel::putDefaultCars() {
  for (const auto& car : kDefaultCars) updateTrainCar(car.id, car.type, kTrainCarsColorPlain);
}

KWMap* TKTrainModel::getMapR() {
  KWMap* map = new KWMap();
  map->setKeyValue("cid", KWMakeRef<KWString>(kClientId).get());
  map->setKeyValue("train_cars_map", m_cars ? m_cars.get() : KWMakeRef<KWMap>().get());
  putInt(map, "session_num", m_sessionNum);
  map->setKeyValue("arrived_at", KWMakeRef<KWLong>(m_arrivedAt).get());
  map->setKeyValue("departed_at", KWMakeRef<KWLong>(m_departedAt).get());
  putInt(map, "reward_xps", m_rewardXps);
  putInt(map, "help_used_count", m_helpUsedCount);
  putInt(map, "reward_vouchers", m_rewardVouchers);
  putInt(map, "reward_train_points", m_rewardTrainPoints);
  return map;
}

void TKTrainModel::updateTrainCar(const std::string& carId, tk_kTrainCarsType type, tk_kTrainCarsColorType color) {
  if (!m_cars) m_cars = KWMakeRef<KWMap>();
  KWRef<KWMap> car = KWMakeRef<KWMap>();
  putInt(car.get(), "carType", type);
  putInt(car.get(), "carColor", color);
  m_cars->setKeyValue(carId, car.get());
}

// Dropped, not emptied: a change map taken earlier shares it.
void TKTrainModel::resetCarsMap() { m_cars = KWRef<KWMap>(); }

void TKTrainModel::updateTrainSessionNum() { m_sessionNum = m_sessionNum % kMaxSessionNum + 1; }
