// TKVoucherManager: the player's gift-card voucher records from the server, and crediting the
// ones newer than the player's voucher time stamp, once; one per game state.
#pragma once

#include <cstdint>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"

// User default: gift cards received and not yet shown to the player.
constexpr const char* kVoucherCountKey = "voucher_count";

class TKVoucherManager : public engine::Ref {
 public:
  TKVoucherManager() = default;

  // Replaces the list with one record per map of the array (other elements are skipped); true.
  bool loadFromServer(KWArray* vouchers);
  // A new array (the caller releases it) of the records newer than the time stamp, in list
  // order; empty without a list.
  KWArray* getVoucherArrayAfterTimeStampR(int32_t timeStamp) const;
  // Credits the records newer than the time stamp to the player, inside one posting bracket.
  // Records without a positive amount are skipped with a log line.
  void updateUserVoucherInfo(int32_t timeStamp);

  // The records of the last load (TKVoucherModel), or none before the first.
  KWArray* getVoucherList() const { return m_vouchers.get(); }

 private:
  KWRef<KWArray> m_vouchers;
};
