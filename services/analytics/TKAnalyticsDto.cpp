// The delayed hand-over of an event to Apsalar and of a currency record to the log queue.
#include "TKAnalyticsDto.h"

#include "services/marketing/ApsalarX.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "TKAnalyticsHooks.h"
#include "TKAnalyticsManager.h"

// Carries one delayed delivery, either an event text or a retained currency record. Its scheduled
// selector hands the content on, then finished() tells the owner, if one is set, to let the
// delivery go.
TKAnalyticsDto::TKAnalyticsDto(const std::string& eventId, const std::string& argumentText)
    : m_eventId(eventId), m_argumentText(argumentText) {}

TKAnalyticsDto::TKAnalyticsDto(const std::string&, KWMap* record) : m_record(record) {
  if (m_record) m_record->retain();
}

TKAnalyticsDto::~TKAnalyticsDto() {
  if (m_record) m_record->release();
}

void TKAnalyticsDto::logAnalytics(float) {
  ApsalarX::apsalarEventWithArgs(m_eventId, m_argumentText);
  finished();
}

void TKAnalyticsDto::logCurrencyEvent(float) {
  if (m_record) {
    TKAnalyticsManager* owner = m_owner ? m_owner : TKAnalyticsManager::sharedTKAnalyticsManager();
    TKEventLogManager* queue = owner->getCurrencyUpdateLogManager();
    const TKAnalyticsHooks& hooks = TKAnalyticsHooks::shared();
    if (queue && hooks.queueCurrencyRecord) hooks.queueCurrencyRecord(queue, m_record);
    // Released and nulled here so the destructor does not release the record a second time; a
    // repeated call would go straight to finished().
    m_record->release();
    m_record = nullptr;
  }
  finished();
}

void TKAnalyticsDto::finished() {
  if (m_owner) m_owner->deliveryDone(this);
}
