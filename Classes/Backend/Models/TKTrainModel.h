// TKTrainModel: the farm's train: its cars, its arrival on the server clock and the rewards of
// the current run, read from the game state's "train" section and written back as its change map.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

class KWMap;

// The kind of a car ("carType").
enum tk_kTrainCarsType : int {
  kTrainCarsTypeMakerA = 1,
  kTrainCarsTypeMakerB = 2,
  kTrainCarsTypeCropsAndFruit = 3,
  kTrainCarsTypeAnimal = 4,
  kTrainCarsTypeLast = 5,
};

// The colour variant of a car ("carColor"); product cars get 1 to 3, the last car 0.
enum tk_kTrainCarsColorType : int {
  kTrainCarsColorPlain = 0,
  kTrainCarsColorFirst = 1,
  kTrainCarsColorSecond = 2,
  kTrainCarsColorThird = 3,
};

class TKTrainModel : public KWObject {
 public:
  // The train's fixed client id in the change map.
  static constexpr const char* kClientId = "1";
  // Session numbers run from 1 to this, then start again at 1.
  static constexpr int32_t kMaxSessionNum = 25000;

  TKTrainModel() = default;

  // Reads the server's "train" map. Without "train_cars_map" the four default cars are put.
  // False without "arrived_at" (then -1), or at the first reward count that is missing; the
  // fields read before it keep their values.
  bool populateModel(KWMap* map);
  // A new map (object type 36): "cid" "1", "train_cars_map" (empty without cars), "session_num",
  // "arrived_at", "departed_at", "reward_xps", "help_used_count", "reward_vouchers",
  // "reward_train_points".
  KWMap* getMapR();

  // Car id to {"carType", "carColor"}; null after resetCarsMap until the next car (lent).
  KWMap* getTrainCarsMap() const { return m_cars.get(); }
  // Replaces the car's entry, making the cars map when there is none.
  void updateTrainCar(const std::string& carId, tk_kTrainCarsType type, tk_kTrainCarsColorType color);
  void resetCarsMap();

  void setTrainArrivedAt(int32_t time) { m_arrivedAt = time; }
  int32_t getTrainArrivedAt() const { return m_arrivedAt; }
  void setTrainDepartedAt(int32_t time) { m_departedAt = time; }
  int32_t getTrainDepartedAt() const { return m_departedAt; }
  int32_t getTrainSessionNum() const { return m_sessionNum; }
  // (session number modulo 25000) + 1.
  void updateTrainSessionNum();

  void setTrainOrderRewardXps(int32_t xp) { m_rewardXps = xp; }
  int32_t getTrainOrderRewardXps() const { return m_rewardXps; }
  void setHelpUsedOrderCount(int32_t count) { m_helpUsedCount = count; }
  int32_t getHelpUsedOrderCount() const { return m_helpUsedCount; }
  void setTrainOrderRewardVouchers(int32_t vouchers) { m_rewardVouchers = vouchers; }
  int32_t getTrainOrderRewardVouchers() const { return m_rewardVouchers; }
  void setTrainOrderRewardTrainPoints(int32_t points) { m_rewardTrainPoints = points; }
  int32_t getTrainOrderRewardTrainPoints() const { return m_rewardTrainPoints; }
  // The arrival has been seen: the reward train points are set.
  bool isTrainPointsSet() const { return m_rewardTrainPoints != 0; }

 private:
  void putDefaultCars();

  int32_t m_arrivedAt = 0;
  int32_t m_departedAt = 0;
  int32_t m_sessionNum = 0;
  int32_t m_helpUsedCount = 0;
  int32_t m_rewardXps = 0;
  int32_t m_rewardVouchers = 0;
  int32_t m_rewardTrainPoints = 0;
  KWRef<KWMap> m_cars;
};
