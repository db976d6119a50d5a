// TKMakerOperationModel: one product queued in a maker or finished and waiting to be collected;
// the record of both the production queues and the output lists.
#pragma once

#include <functional>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWArray;
class KWMap;

class TKMakerOperationModel : public KWObject {
 public:
  TKMakerOperationModel() = default;
  TKMakerOperationModel(const std::string& clientId, const std::string& metaId, const std::string& makerId,
                        int orderId);

  // Reads "cid", "order_id", "maker_id" and "meta_id" in that order; false at the first one
  // missing (an order id of -1 counts as missing). Fields read before a failure keep their values.
  bool populate(KWMap* map);
  // The change map: "cid", "meta_id", "maker_id" (texts) and "order_id" (int); the caller releases it.
  KWMap* getMapR() const;
  // The record as one compact JSON object, members in the change map's order.
  std::string getAsJSON() const;

  // Stable ascending sort of server entries by "order_id" (-1 when missing), in place.
  static void sortByOrderId(KWArray* entries);
  // Sorts the entries by "order_id" and hands each record, read, to take. The first entry that
  // cannot be read is logged with its "cid" under owner and kind ("TKMakerOutputManager",
  // "finished product") and ends the read with false; those before it are taken.
  static bool readSortedRecords(KWArray* entries, const char* owner, const char* kind,
                                const std::function<void(TKMakerOperationModel*)>& take);

  std::string getClientId() const { return m_clientId; }
  std::string getMetaId() const { return m_metaId; }
  std::string getMakerId() const { return m_makerId; }
  int getOrderId() const { return m_orderId; }
  void setOrderId(int orderId) { m_orderId = orderId; }

 private:
  std::string m_clientId;
  std::string m_metaId;
  std::string m_makerId;
  int m_orderId = 0;
};
