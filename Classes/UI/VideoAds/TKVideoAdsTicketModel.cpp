// TKVideoAdsTicketModel: reading, drawing the colour, and the change map.
#include "TKVideoAdsTicketModel.h"

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "platform/engine/String.h"
#include "virtual_goods/catalogue/VGObject.h"

namespace {

// There is one ticket per player, so the id is fixed: the base class and the saved map get the
// same one.
const char* const kClientId = "1";

TKVGVideoAdsTicket* rowFor(const char* key) { return dynamic_cast<TKVGVideoAdsTicket*>(VGObject::getObjectForKey(key)); }

bool knownType(int32_t type) { return type == kVideoAdsTicketTypeYellow || type == kVideoAdsTicketTypeRed; }

}  // namespace

TKVideoAdsTicketModel::TKVideoAdsTicketModel()
    : TKObject(kClientId, makeGridPoint(kNoCell, kNoCell), "", kObjectTypeVideoAdsTicket) {}

TKVideoAdsTicketModel::TKVideoAdsTicketModel(KWMap* map) : TKVideoAdsTicketModel() {
  // Without a record the delegated defaults stay: yellow, off the farm and no row.
  if (!map) return;
  setLastSpawnTime(map->getLongValueForKey("last_spawn_time", 0));
  // Any value other than 0 counts as placed; a saved 2, for example, is read as 1.
  m_status = map->getIntValueForKey("ticket_status", 0) == 0 ? kVideoAdsTicketStatusOff : kVideoAdsTicketStatusPlaced;
  // The saved colour of a ticket off the farm is dropped, so the next ticket gets a fresh draw.
  const int32_t saved = m_status == kVideoAdsTicketStatusOff ? 0 : map->getIntValueForKey("ticket_type_id", 0);
  m_type = knownType(saved) ? static_cast<kVideoAdsTicketType>(saved) : selectTicketType();
  // Binds without recording: a colour drawn here reaches the delta manager with the next
  // updateTicketLocation or updateValues.
  bindRow(m_type);
}

TKVideoAdsTicketModel::TKVideoAdsTicketModel(const TKVideoAdsTicketModel& other)
    : TKObject(other.m_clientId, other.m_location, other.m_storeKey, other.m_objectType),
      m_lastSpawnTime(other.m_lastSpawnTime),
      m_spawnInterval(other.m_spawnInterval),
      m_type(other.m_type),
      m_status(other.m_status),
      m_row(other.m_row) {}

// Row, store key and interval change together. If the row is missing, the key becomes empty and
// the interval 0, so nothing of the former colour remains. Every type but yellow binds the red
// row.
void TKVideoAdsTicketModel::bindRow(kVideoAdsTicketType type) {
  m_row = KWRef<TKVGVideoAdsTicket>::retain(rowFor(type == kVideoAdsTicketTypeYellow ? kYellowKey : kRedKey));
  m_storeKey = m_row ? m_row->getKey() : std::string();
  m_spawnInterval = m_row ? m_row->getSpawnTime() : 0;
}

engine::String* TKVideoAdsTicketModel::getImagesPath(tk_kObjectOrientation) {
  return engine::String::create(m_row ? m_row->getResourceDirPath() : std::string());
}

KWMap* TKVideoAdsTicketModel::getMapR() {
  // The caller owns the returned map. The spawn interval is left out because it is read from the
  // colour's row again on loading.
  KWMap* map = new KWMap();
  map->setKeyValue("cid", KWMakeRef<KWString>(kClientId).get());
  map->setKeyValue("ticket_type_id", KWMakeRef<KWInt>(static_cast<int32_t>(m_type)).get());
  map->setKeyValue("last_spawn_time", KWMakeRef<KWLong>(m_lastSpawnTime).get());
  map->setKeyValue("ticket_status", KWMakeRef<KWInt>(static_cast<int32_t>(m_status)).get());
  return map;
}

int32_t TKVideoAdsTicketModel::getRewardGims() const { return m_row ? m_row->getRewardGims() : 0; }

const char* TKVideoAdsTicketModel::getEventName() const {
  return m_type == kVideoAdsTicketTypeYellow ? "movieticket3gems" : "movieticket6gems";
}

void TKVideoAdsTicketModel::updateTicketLocation(GridPoint location, kVideoAdsTicketStatus status) {
  m_location = location;
  m_status = status;
  // Handed over after both fields are set, so the recorded object holds the new cell and status.
  TKDeltaManager::sharedDeltaManager()->addObject(this, kObjectTypeVideoAdsTicket);
}

void TKVideoAdsTicketModel::updateValues(kVideoAdsTicketType type, kVideoAdsTicketStatus status, int32_t lastSpawnTime) {
  m_type = type;
  m_status = status;
  setLastSpawnTime(lastSpawnTime);
  m_location = makeGridPoint(kNoCell, kNoCell);
  TKDeltaManager::sharedDeltaManager()->addObject(this, kObjectTypeVideoAdsTicket);
}

kVideoAdsTicketType TKVideoAdsTicketModel::selectTicketType() {
  TKVGVideoAdsTicket* yellow = rowFor(kYellowKey);
  TKVGVideoAdsTicket* red = rowFor(kRedKey);
  if (!yellow || !red) return kVideoAdsTicketTypeYellow;
  const int32_t total = yellow->getProbablity() + red->getProbablity();
  const int32_t draw = TKUtil::getRandomNumberInRange(0, total, 0);
  // With red at 30 and yellow at 70 the draw runs from 0 to 100: up to 30 gives red, 31 and above
  // yellow.
  return red->getProbablity() >= draw ? red->getTicketType() : yellow->getTicketType();
}

void TKVideoAdsTicketModel::SetMetaObject() {
  const kVideoAdsTicketType type = selectTicketType();
  // The row is bound here because updateValues sets the colour but does not touch the row, the
  // store key or the interval.
  bindRow(type);
  // Status and last spawn time pass through unchanged; the call is made for the colour and the
  // recording.
  updateValues(type, m_status, m_lastSpawnTime);
}

bool TKVideoAdsTicketModel::haveTicketRows() { return rowFor(kYellowKey) && rowFor(kRedKey); }

int32_t TKVideoAdsTicketModel::getSpawnTimeStamp() const {
  return TKUtil::clampToInt32(static_cast<int64_t>(m_lastSpawnTime) + m_spawnInterval);
}
