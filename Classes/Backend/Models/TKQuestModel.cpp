// TKQuestModel: reading, writing, counting and the sliding window of a timed achievement.
#include "TKQuestModel.h"

#include <vector>

#include "Classes/Backend/Models/TKModelJson.h"
#include "Classes/Backend/Models/TKModelMap.h"
#include "Classes/Backend/Models/TKModelRead.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "TKVGQuestItem.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace {

// Keeps an achievement's stage, status and count and, for a timed one, spreads the count over
// slots numbered by the minutes since m_startTime. The catalogue row decides whether the quest is
// timed and how long its window is at the current stage. incrementCount adds to the current
// minute's slot and to m_count; updateTimeSlotMap drops slots that have left the window, takes
// their sum off m_count and moves the start forward. Both file the model through record, while
// initiateQuestProgress only resets the fields.
constexpr int kSecondsPerMinute = 60;

// A count read from the server: a negative one reads 0, with a log line.
int notNegative(int value, const char* what, const std::string& metaId) {
  if (value >= 0) return value;
  KWLog::log("\n LOG: TKQuestModel:: %s of %s is %d, read as 0", what, metaId.c_str(), value);
  return 0;
}

}  // namespace

TKQuestModel::TKQuestModel(const std::string& itemKey)
    : m_count(0),
      m_status(kQuestStatusInProgress),
      m_clientId(itemKey),
      m_startTime(now()),
      m_stage(kQuestStageOne),
      m_metaId(itemKey) {
  // Looks up the row by m_metaId and its minutes by m_stage, so both must be set before this call.
  setTimeBasedAttributes();
  if (m_timeBased) m_timeSlots = KWMakeRef<KWMapI>();
}

TKQuestModel::~TKQuestModel() = default;

int64_t TKQuestModel::now() { return VGGameLoader::sharedInstance()->getServerTime(); }

TKVGQuestItem* TKQuestModel::getMetaModel() const {
  return dynamic_cast<TKVGQuestItem*>(VGObject::getObjectForKey(m_metaId));
}

// ---- reading ----

bool TKQuestModel::populate(KWMap* serverMap) {
  if (!serverMap) return false;
  if (!TKModelRead::requiredText(serverMap, "cid", m_clientId)) return false;
  if (!TKModelRead::requiredText(serverMap, "meta_id", m_metaId)) return false;
  m_stage = serverMap->getIntValueForKey("stage", 0);
  if (m_stage == 0) m_stage = kQuestStageOne;
  const int count = serverMap->getIntValueForKey("count", -1);
  m_count = count == -1 ? 0 : notNegative(count, "count", m_metaId);
  m_status = serverMap->getIntValueForKey("status", -1);
  // Unlike stage and count, a status has no default: without it the read fails.
  if (m_status == -1) return false;
  // Has to follow the reads of "meta_id" and "stage", which choose the row and its minutes.
  if (!setTimeBasedAttributes()) return false;
  m_startTime = 0;
  if (!m_timeBased) return true;
  const int64_t started = serverMap->getLongLongValueForKey("started_at", -1);
  // A timed record without a start opens its window now; an untimed quest keeps the 0 set above.
  m_startTime = started == -1 ? now() : started;
  KWObject* slots = serverMap->getValueForKey("time_slots");
  // Anything but an array is passed on as null, which leaves the quest with a new, empty slot map.
  populateSlotMapFromServerArray(slots && slots->getCID() == kKWClassIdArray ? static_cast<KWArray*>(slots) : nullptr);
  return true;
}

void TKQuestModel::populateSlotMapFromServerArray(KWArray* slots) {
  m_timeSlots = KWMakeRef<KWMapI>();
  for (int i = 0; slots && i < slots->count(); ++i) {
    KWObject* entry = slots->getValueAtIndex(i);
    auto* slot = entry && entry->getCID() == kKWClassIdMap ? static_cast<KWMap*>(entry) : nullptr;
    // An entry that is no map and an entry without "key" both come out as -1, so the test below
    // catches them together with negative minutes. Such a slot is skipped and the rest are still
    // read.
    const int minute = slot ? slot->getIntValueForKey("key", -1) : -1;
    if (minute < 0) {
      KWLog::log("\n LOG: TKQuestModel:: time slot %d of %s cannot be read, skipped", i, m_metaId.c_str());
      continue;
    }
    const int value = notNegative(slot->getIntValueForKey("value", 0), "a time slot", m_metaId);
    m_timeSlots->setKeyValue(minute, KWMakeRef<KWInt>(value).get());
  }
}

// A quest that is untimed or has no row succeeds with 0 minutes. False comes only from a timed row
// that has less than one minute for the stage, and makes populate fail.
bool TKQuestModel::setTimeBasedAttributes() {
  TKVGQuestItem* row = getMetaModel();
  if (!row || !row->isTimeBased()) {
    m_timeBased = false;
    m_completionMinutes = 0;
    return true;
  }
  m_completionMinutes = row->getTimerMinutes(m_stage);
  m_timeBased = m_completionMinutes >= 1;
  return m_timeBased;
}

// ---- writing ----

KWArray* TKQuestModel::generateArrayFromSlotMapR() const {
  // Gives null rather than an empty array when there are no slots. Otherwise the caller owns the
  // new array, which is why getMapR adopts it.
  if (!m_timeSlots || m_timeSlots->count() == 0) return nullptr;
  auto* slots = new KWArray();
  for (const auto& slot : *m_timeSlots) {
    KWRef<KWMap> entry = KWMakeRef<KWMap>();
    entry->setKeyValue("key", KWMakeRef<KWInt>(slot.first).get());
    entry->setKeyValue("value", KWMakeRef<KWInt>(m_timeSlots->getIntValueForKey(slot.first, 0)).get());
    slots->addValue(entry.get());
  }
  return slots;
}

KWMap* TKQuestModel::getMapR() const {
  KWRef<KWArray> slots = KWRef<KWArray>::adopt(generateArrayFromSlotMapR());
  return TKModelMap()
      .integer("stage", m_stage)
      .integer("count", m_count)
      .integer("status", m_status)
      .longInteger("started_at", static_cast<int32_t>(m_startTime))
      .text("cid", m_clientId)
      .text("meta_id", m_metaId)
      .object("time_slots", slots.get())
      .release();
}

std::string TKQuestModel::getAsJSON() const {
  return TKModelJson()
      .text("cid", m_clientId)
      .text("meta_id", m_metaId)
      .integer("stage", m_stage)
      .integer("count", m_count)
      .integer("status", m_status)
      .close();
}

void TKQuestModel::record() { TKDeltaManager::sharedDeltaManager()->addObject(this, kObjectTypeQuest); }

// ---- progress ----

int64_t TKQuestModel::getRemainingTime() const {
  // With 30 minutes, a start of 1000 and a server time of 1600, 1800 + 1000 - 1600 leaves 1200
  // seconds. The cast comes first so that the multiplication is done in 64 bits.
  const int64_t left = static_cast<int64_t>(m_completionMinutes) * kSecondsPerMinute + m_startTime - now();
  return left < 0 ? 0 : left;
}

int TKQuestModel::getCompletedStagesCount() const {
  // The current stage counts as completed once it is claimable: at stage number 2 a claimable
  // quest gives 2, one in progress gives 1.
  switch (m_status) {
    case kQuestStatusNone: return 0;
    case kQuestStatusAllClaimed: return kQuestStageThree;
    case kQuestStatusClaimable: return m_stage;
    default: return m_stage - 1;
  }
}

void TKQuestModel::updateStatus(int status) {
  m_status = status;
  record();
}

void TKQuestModel::updateStageNum() {
  // At the last stage the number stays as it is, but the model is still filed.
  if (m_stage < kQuestStageThree) ++m_stage;
  record();
}

int TKQuestModel::minuteOfNow() const {
  // Whole minutes since the start: 150 seconds fall in minute 2. The result is then held within 0
  // and the window's last minute, so 29 is the highest slot of a 30-minute window.
  const int64_t minute = (now() - m_startTime) / kSecondsPerMinute;
  if (minute < 0) return 0;
  // A unit is never placed beyond the window's last minute.
  return minute >= m_completionMinutes ? m_completionMinutes - 1 : static_cast<int>(minute);
}

void TKQuestModel::incrementCount(int amount, bool reset) {
  if (m_timeBased) {
    if (!m_timeSlots) m_timeSlots = KWMakeRef<KWMapI>();
    const int minute = minuteOfNow();
    // A minute without a slot starts from 0, so adding 3 twice within the same minute leaves 6 in
    // it.
    const int slot = reset ? 0 : m_timeSlots->getIntValueForKey(minute, 0) + amount;
    m_timeSlots->setKeyValue(minute, KWMakeRef<KWInt>(slot).get());
  }
  m_count = reset ? 0 : m_count + amount;
  record();
}

void TKQuestModel::updateTimeSlotMap() {
  // A claimable quest keeps its count however old its slots grow.
  if (m_status == kQuestStatusClaimable || !m_timeSlots) return;
  const int64_t elapsed = (now() - m_startTime) / kSecondsPerMinute;
  // Until a full window has passed since the start, no slot can have expired.
  if (elapsed < m_completionMinutes) return;
  int expired = 0;
  int firstKept = -1;
  std::vector<int> gone;
  for (const auto& slot : *m_timeSlots) {
    // Stopping at the first kept slot relies on the map giving its minutes in ascending order.
    // With a 30-minute window and 35 minutes elapsed, slots up to 5 expire and slot 6 would be
    // kept.
    if (slot.first > elapsed - m_completionMinutes) {
      firstKept = slot.first;
      break;
    }
    expired += m_timeSlots->getIntValueForKey(slot.first, 0);
    gone.push_back(slot.first);
  }
  // Deleted only after the walk, so that the map does not change while it is being iterated.
  for (int minute : gone) m_timeSlots->deleteValueForKey(minute);
  m_count -= expired;
  // With nothing left in the window the quest goes back to waiting, and leftover slots are cleared
  // along with the count.
  if (m_count < 1 || m_timeSlots->count() == 0) {
    m_count = 0;
    m_timeSlots->emptyMap();
    m_status = kQuestStatusWaiting;
  } else if (firstKept > 0) {
    // The start and the slot numbers shift by the same minutes, so each slot keeps its real time:
    // with 6 as the first kept, the start moves 360 seconds on and slot 9 becomes slot 3.
    m_startTime += static_cast<int64_t>(firstKept) * kSecondsPerMinute;
    KWRef<KWMapI> moved = KWMakeRef<KWMapI>();
    for (const auto& slot : *m_timeSlots) moved->setKeyValue(slot.first - firstKept, slot.second);
    m_timeSlots = moved;
  }
  record();
}

void TKQuestModel::initiateQuestProgress() {
  m_count = 0;
  if (m_timeSlots) {
    m_timeSlots->emptyMap();
  } else {
    m_timeSlots = KWMakeRef<KWMapI>();
  }
  m_startTime = now();
  // The new run takes its own stage's minutes at once.
  TKVGQuestItem* row = getMetaModel();
  // m_stage must already be the new run's stage here. If the row has no minutes for it, the
  // previous window length stays in force.
  if (row && row->getTimerMinutes(m_stage) >= 1) m_completionMinutes = row->getTimerMinutes(m_stage);
}
