// TKVoucherManager: the player's gift-card voucher records from the server; one per game state.
// Not built yet: voucher models (the list is kept as read) and crediting the newer vouchers.
#pragma once

#include <cstdint>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"

class TKVoucherManager : public engine::Ref {
 public:
  TKVoucherManager() = default;

  // Replaces the voucher list; true.
  bool loadFromServer(KWArray* vouchers);
  // Credits the vouchers newer than the time stamp; nothing is credited yet.
  void updateUserVoucherInfo(int32_t timeStamp) { m_creditedFrom = timeStamp; }

  KWArray* getServerVouchers() const { return m_vouchers.get(); }
  // The time stamp of the last crediting call, -1 before any.
  int32_t getCreditedFrom() const { return m_creditedFrom; }

 private:
  KWRef<KWArray> m_vouchers;
  int32_t m_creditedFrom = -1;
};
