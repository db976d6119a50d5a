// TKMakerOperationManager: the products queued in the makers of one farm, by maker client id;
// the head of a maker's queue is the product in production.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

class TKMakerOperationModel;

class TKMakerOperationManager : public KWObject {
 public:
  TKMakerOperationManager();

  // Sorts the server's "maker_operations" by "order_id" (stable) and files them without recording;
  // false at the first entry that cannot be read (those before it stay). A product without a
  // catalogue row is skipped.
  bool loadArrayFromServer(KWArray* entries);
  // Appends the record to its maker's queue; a new one also gets its ready notification and is
  // recorded in the change set.
  void addSlotOperation(TKMakerOperationModel* model, bool isNew);
  // Records the removal of the queue's head and drops it; nothing for an empty or unknown queue.
  void deleteOperation(const std::string& makerId);
  // Drops the maker's whole queue without recording anything.
  void deleteMakerOperations(const std::string& makerId);
  // The maker's live queue (lent), or null when it never had one.
  KWArray* getMakerOperations(const std::string& makerId) const;
  KWMap* getOperationsMap() const { return m_operations.get(); }

 private:
  // Seconds until the last entry of the maker's queue is ready.
  int32_t waitingTimeOfQueue(const std::string& makerId, KWArray* queue) const;
  void scheduleReadyNotification(TKMakerOperationModel* model, KWArray* queue) const;

  KWRef<KWMap> m_operations;
};
