// TKVideoAdsNewspaperModel: the newspaper's video offer chosen at the last check (object type 42):
// one of the four offer rows "2_13_1" to "2_13_4" drawn by weight, with the good and quantity it
// pays, its spawn interval and the player's saved time of the last offer. Never recorded itself:
// the time goes with the player's state.
#pragma once

#include <cstdint>
#include <string>

#include "Classes/Backend/Models/TKObject.h"
#include "Classes/Backend/Models/TKVGVideoAdsNewspaper.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

class TKVideoAdsNewspaperModel : public TKObject {
 public:
  static constexpr int kOfferRows = 4;
  static constexpr const char* kOfferKeyPrefix = "2_13_";

  TKVideoAdsNewspaperModel() = default;

  tk_kObjectType getObjectType() override { return kObjectTypeVideoAdsNewspaper; }
  // An empty path (autoreleased).
  engine::String* getImagesPath(tk_kObjectOrientation orientation) override;
  // An empty map.
  KWMap* getMapR() override;

  // The key of the row drawn by weight: the first whose running sum of weights reaches a draw
  // from 0 to the total; empty when none does.
  static std::string selectObjectType();
  // Draws a row and binds it with the player's saved time; the defaults stay without a row.
  void setRandomMetaObject();

  int32_t getLastSpawnTime() const { return m_lastSpawnTime; }
  // Last spawn time plus the spawn interval; a sum past the 32-bit clock stays at its end.
  int32_t getSpawnTimeStamp() const;
  std::string getMetaId() const { return m_metaId; }
  int32_t getQuantity() const { return m_quantity; }
  std::string getEventName() const { return m_eventName; }
  TKVGVideoAdsNewspaper* getRow() const { return m_row.get(); }
  void setLastSpawnTime(int32_t time) { m_lastSpawnTime = time; }
  // Stores the last spawn time in the player's state, which sends it with the next post.
  void updateValues();

 private:
  std::string m_metaId;
  std::string m_eventName;
  int32_t m_lastSpawnTime = 0;
  int32_t m_spawnInterval = 0;
  int32_t m_quantity = 0;
  KWRef<TKVGVideoAdsNewspaper> m_row;
};
