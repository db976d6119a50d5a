// TKTrainModel: the train's read, its change map and its cars.
#include "TKTrainModel.h"

#include "Classes/Backend/Models/TKModelRead.h"
#include "Classes/Backend/Models/TKModelMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"

namespace {

// Reads the train's record, keeps its cars and writes both back as a change map. Lookups use this
// value as their default, so a sent -1 counts as absent. Cars come from the server, the default
// table or updateTrainCar, which makes the cars map on demand.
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

}  // namespace

bool TKTrainModel::populateModel(KWMap* map) {
  if (!map) return false;
  if (KWMap* cars = asKWMap(map->getValueForKey("train_cars_map"))) {
    if (!m_cars) m_cars = KWMakeRef<KWMap>();
    // Merges into the cars already held: with "0" and "1" held and "1" and "2" sent, the train
    // ends with three, "1" replaced. Call resetCarsMap first to start afresh.
    for (const auto& entry : *cars) m_cars->setKeyValue(entry.first, entry.second);
  } else {
    putDefaultCars();
  }
  // The server may send a wider number; the clock is 32 bits.
  m_arrivedAt = static_cast<int32_t>(map->getLongLongValueForKey("arrived_at", kMissing));
  // The cars have already been changed when this rejects the record.
  if (m_arrivedAt == kMissing) return false;
  m_sessionNum = map->getIntValueForKey("session_num", kMissing);
  if (m_sessionNum == kMissing) m_sessionNum = 0;
  // A missing departure does not reject the record; it stays -1.
  m_departedAt = static_cast<int32_t>(map->getLongLongValueForKey("departed_at", kMissing));
  return TKModelRead::counts(map, {{"help_used_count", &m_helpUsedCount},
                                   {"reward_xps", &m_rewardXps},
                                   {"reward_vouchers", &m_rewardVouchers},
                                   {"reward_train_points", &m_rewardTrainPoints}});
}

void TKTrainModel::putDefaultCars() {
  for (const auto& car : kDefaultCars) updateTrainCar(car.id, car.type, kTrainCarsColorPlain);
}

KWMap* TKTrainModel::getMapR() {
  return TKModelMap()
      .text("cid", kClientId)
      .object("train_cars_map", m_cars ? m_cars.get() : KWMakeRef<KWMap>().get())
      .integer("session_num", m_sessionNum)
      .longInteger("arrived_at", m_arrivedAt)
      .longInteger("departed_at", m_departedAt)
      .integer("reward_xps", m_rewardXps)
      .integer("help_used_count", m_helpUsedCount)
      .integer("reward_vouchers", m_rewardVouchers)
      .integer("reward_train_points", m_rewardTrainPoints)
      .release();
}

void TKTrainModel::updateTrainCar(const std::string& carId, tk_kTrainCarsType type, tk_kTrainCarsColorType color) {
  if (!m_cars) m_cars = KWMakeRef<KWMap>();
  // adopt takes over the reference release hands out, so the new map is not retained twice.
  KWRef<KWMap> car = KWRef<KWMap>::adopt(TKModelMap().integer("carType", type).integer("carColor", color).release());
  m_cars->setKeyValue(carId, car.get());
}

// Dropped, not emptied: a change map taken earlier shares it.
void TKTrainModel::resetCarsMap() { m_cars = KWRef<KWMap>(); }

// 0 gives 1, 24999 gives 25000, and 25000 gives 1 again.
void TKTrainModel::updateTrainSessionNum() { m_sessionNum = m_sessionNum % kMaxSessionNum + 1; }
