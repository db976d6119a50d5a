// TKCentralStorageWrapper: the one door through which features count, add and take goods. The
// good's catalogue row decides the building: storage type 1 the barn (storage id "3"), 2 the silo
// ("2"); goods of other types are neither counted nor stored. Tells the player when a building
// is full and shows goods flying in and falling out.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "Classes/TKControlLayer/TKBezierEffectControlLayer.h"
#include "platform/engine/Types.h"

class KWArray;
class TKVGStorageOperationProduct;

class TKCentralStorageWrapper : public KWObject {
 public:
  static constexpr const char* kBarnStorageId = "3";
  static constexpr const char* kSiloStorageId = "2";
  // The count of a key that no catalogue row has: never enough for any need.
  static constexpr int32_t kNoRowCount = -99;
  static constexpr float kCheckAndAddDelay = 0.7f;

  static TKCentralStorageWrapper* sharedStorageWrapper();
  static void purgeSharedInstance();

  // Adds to the barn or silo with no capacity test; false for a count below 1 or a total the
  // building's record cannot hold; true also when the good goes to neither building.
  bool addItem(const std::string& key, int32_t count);
  // As above, then with animate the icons fly from the point (farm layer) after delay seconds.
  bool addItem(const std::string& key, int32_t count, const engine::Point& at, bool animate, float delay);
  // True when the count is above 0 and fits the building's free space; a short space shows the
  // full message and answers false.
  bool checkCapacityForItem(const std::string& key, int32_t count, const engine::Point& at);
  // Adds the goods when they fit, flying in after 0.7 s with animate; otherwise the full message
  // (short space) and false, nothing added.
  bool checkAndAddItem(const std::string& key, int32_t count, const engine::Point& at, bool animate);
  // Flies count icons of the good from the point to the target; counts are not changed.
  void playAnimation(TKVGStorageOperationProduct* product, int32_t count, const engine::Point& at,
                     kBezierEffectType target, float delay);
  // With addFirst the goods are added first (no capacity test); then the fly-in to the good's
  // building button. The fourth argument has no effect.
  void playAnimation(const std::string& key, int32_t count, const engine::Point& at, bool ignored, float delay,
                     bool addFirst);
  // Takes the goods from the building that holds enough; unless the point is (0, 0) the count
  // falls at the point.
  bool consumeItemForKey(const std::string& key, int32_t count, const engine::Point& at);
  // -99 for a key without a catalogue row; 0 for goods of neither building.
  int32_t getCountForKey(const std::string& key);
  // The floating bubble while a maker is selected, else the storage-full popup; then the event.
  void showAddItemErrorDialogue(int storageType, const engine::Point& at, const std::string& key);
  // New array owned by the caller: display records (key, current count, empty client id) of the
  // storable goods unlocked up to the level that exist in this app version.
  KWArray* getUnlockedStorageItemModelsTillLevelR(int level, const std::string& storageId);

 private:
  TKCentralStorageWrapper() = default;
  ~TKCentralStorageWrapper() override;
};
