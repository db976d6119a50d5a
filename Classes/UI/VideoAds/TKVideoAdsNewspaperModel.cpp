// TKVideoAdsNewspaperModel: the weighted draw of the offer row and its binding.
#include "TKVideoAdsNewspaperModel.h"

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUserState.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "platform/engine/String.h"
#include "virtual_goods/catalogue/VGObject.h"

namespace {

std::string offerKey(int row) { return TKVideoAdsNewspaperModel::kOfferKeyPrefix + std::to_string(row); }

// An object of another class under the key gives null, the same as no object.
TKVGVideoAdsNewspaper* offerRow(const std::string& key) {
  return dynamic_cast<TKVGVideoAdsNewspaper*>(VGObject::getObjectForKey(key));
}

TKUserState* userState() {
  TKGameState* state = TKGameState::existingGameState();
  return state ? state->getUserStats() : nullptr;
}

}  // namespace

engine::String* TKVideoAdsNewspaperModel::getImagesPath(tk_kObjectOrientation) { return engine::String::create(""); }

KWMap* TKVideoAdsNewspaperModel::getMapR() { return new KWMap(); }

std::string TKVideoAdsNewspaperModel::selectObjectType() {
  int32_t sums[kOfferRows] = {};
  int32_t total = 0;
  for (int row = 1; row <= kOfferRows; ++row) {
    // A missing row adds nothing and repeats the sum before it. Weights 10, 20, 30 and 40 give the
    // sums 10, 30, 60 and 100, so a draw of 35 picks row 3.
    if (TKVGVideoAdsNewspaper* offer = offerRow(offerKey(row))) total += offer->getProbablity();
    sums[row - 1] = total;
  }
  const int32_t draw = TKUtil::getRandomNumberInRange(0, total, 0);
  for (int row = 1; row <= kOfferRows; ++row) {
    if (sums[row - 1] >= draw) return offerKey(row);
  }
  return std::string();
}

void TKVideoAdsNewspaperModel::setRandomMetaObject() {
  TKVGVideoAdsNewspaper* row = offerRow(selectObjectType());
  // Covers both an empty key and a key without a row; the values bound earlier stay as they are.
  if (!row) return;
  // The model keeps its own reference, since getRow lends the row out later.
  m_row = KWRef<TKVGVideoAdsNewspaper>::retain(row);
  TKUserState* saved = userState();
  // Without a player state the time is 0, and getSpawnTimeStamp then equals the bare interval.
  m_lastSpawnTime = saved ? saved->getNewspaperAdLastSpawnTime() : 0;
  m_spawnInterval = row->getSpawnTime();
  m_metaId = row->getMetaId();
  m_eventName = row->getName();
  m_quantity = row->getQuantity();
}

void TKVideoAdsNewspaperModel::updateValues() {
  if (TKUserState* saved = userState()) saved->setNewspaperAdLastSpawnTime(m_lastSpawnTime);
}

int32_t TKVideoAdsNewspaperModel::getSpawnTimeStamp() const {
  return TKUtil::clampToInt32(static_cast<int64_t>(m_lastSpawnTime) + m_spawnInterval);
}
