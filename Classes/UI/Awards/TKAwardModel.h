// TKAwardModel: one award the server gives the player: its sender, message, the time the server
// last changed it and its items.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

class KWMap;

class TKAwardModel : public KWObject {
 public:
  // Only awards of this sender type are collected.
  static constexpr int32_t kCollectedSenderType = 1;

  TKAwardModel();

  // Reads the award and its items (an "award_items" that is no array gives none, entries that
  // are no map are skipped); true, also for null.
  bool populate(KWMap* map);

  int32_t getSenderId() const { return m_senderId; }
  int32_t getSenderType() const { return m_senderType; }
  std::string getSenderName() const { return m_senderName; }
  std::string getMessage() const { return m_message; }
  uint32_t getUpdatedAt() const { return m_updatedAt; }
  // False when the map had no "updated_at".
  bool hasUpdatedAt() const { return m_hasUpdatedAt; }
  // The items (lent, owned by the award).
  KWArray* getAwardItems() const { return m_items.get(); }

 private:
  int32_t m_senderId = -1;
  int32_t m_senderType = -1;
  std::string m_message;
  std::string m_senderName;
  uint32_t m_updatedAt = 0;
  bool m_hasUpdatedAt = false;
  KWRef<KWArray> m_items;
};
