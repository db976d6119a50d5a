// TKAnalyticsDto: one delayed delivery, run once by the engine scheduler about 0.1 s after the
// event: an event for Apsalar (id and JSON text), or a currency record for the log queue.
#pragma once

#include <string>

#include "platform/engine/Ref.h"

class KWMap;
class TKAnalyticsManager;

class TKAnalyticsDto : public engine::Ref {
 public:
  TKAnalyticsDto() = default;
  TKAnalyticsDto(const std::string& eventId, const std::string& argumentText);
  // The currency form: only the record (retained) is used; the subject is not kept.
  TKAnalyticsDto(const std::string& subject, KWMap* record);
  ~TKAnalyticsDto() override;

  // The manager told when the delivery has run (not retained; it owns the delivery).
  void setOwner(TKAnalyticsManager* owner) { m_owner = owner; }

  // Scheduled selectors: each hands its content on once.
  void logAnalytics(float dt);
  void logCurrencyEvent(float dt);

  const std::string& getEventId() const { return m_eventId; }
  const std::string& getArgumentText() const { return m_argumentText; }
  KWMap* getCurrencyRecord() const { return m_record; }

 private:
  void finished();

  std::string m_eventId;
  std::string m_argumentText;
  KWMap* m_record = nullptr;  // retained
  TKAnalyticsManager* m_owner = nullptr;
};
