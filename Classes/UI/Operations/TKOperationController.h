// TKOperationController: base of the per-kind controllers that tell the attribute window what a
// tapped farm object offers. Each kind fills one operation items map: "Inputs" (item key to
// image path) and "Timer" (the process under way with its speed-up price).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Common/TKItemKeys.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

class KWArray;
class KWMap;
class TKUIObject;

class TKOperationController : public KWObject {
 public:
  // Keys of the operation items map and of its "Timer" entry.
  static constexpr const char* kInputsKey = "Inputs";
  static constexpr const char* kTimerKey = "Timer";
  static constexpr const char* kTimerIdKey = "Id";
  static constexpr const char* kTimerStartKey = "Start_Time";
  static constexpr const char* kTimerTotalKey = "Total_Time";
  static constexpr const char* kTimerStatusKey = "Status_Text";
  static constexpr const char* kTimerCostKey = "SpeedUp_Cost";
  static constexpr const char* kTimerCurrencyKey = "SpeedUp_Currency_Type";
  static constexpr const char* kTimerLocalKey = "is_local";
  static constexpr const char* kTimerNameKey = "name";
  // Status texts of a timer that a speed-up finishes.
  static constexpr const char* kGrowInstantlyText = "GROW_INSTANTLY";
  static constexpr const char* kFinishNowText = "FINISH_NOW";
  // Locked items shown beside the unlocked ones, at most.
  static constexpr int kMaxLockedItems = 2;

  ~TKOperationController() override;

  // The map, still owned by the controller; null when there is nothing to show.
  KWMap* getOperationItemsMap() const { return m_items.get(); }

 protected:
  // The main controller's selected object, or null.
  static TKUIObject* selectedObject();

  // The map, created on first use.
  KWMap* operationItems();
  // Drops the map: the controller answers null.
  void dropOperationItems();
  // Writes the inputs under "Inputs" (an empty map too).
  void writeInputs(KWMap* inputs);
  // Writes the six timer entries under "Timer"; the status key is localised first. Returns the
  // timer map, owned by the items map.
  KWMap* writeTimer(const std::string& itemKey, int32_t start, int32_t total, const std::string& statusKey,
                    int32_t cost, int32_t currency);
  // Adds the items of the keys, in order, that have a catalogue row in the app's version, with
  // their thumbnails; a locked item (above the player's level) only while fewer than
  // kMaxLockedItems were added.
  static void offerItems(const std::vector<std::string>& keys, KWMap* inputs);
  // Adds one key with its image.
  static void addInput(KWMap* inputs, const std::string& key, const std::string& image);

 private:
  KWRef<KWMap> m_items;
};
