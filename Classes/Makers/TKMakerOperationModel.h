// TKMakerOperationModel: one product queued in a maker or finished and waiting there ("cid",
// "maker_id", "meta_id", "order_id"). Here so far: the fields and their read.
#pragma once

#include <cstdint>
#include <string>

#include "KWObject.h"

class KWMap;

class TKMakerOperationModel : public KWObject {
 public:
  TKMakerOperationModel() = default;

  // False for a null map.
  bool populate(KWMap* map);

  const std::string& getClientId() const { return m_clientId; }
  const std::string& getMakerId() const { return m_makerId; }
  const std::string& getMetaId() const { return m_metaId; }
  int32_t getOrderId() const { return m_orderId; }

 private:
  std::string m_clientId;
  std::string m_makerId;
  std::string m_metaId;
  int32_t m_orderId = 0;
};
