// TKVoucherManager: what it takes from the server.
#include "TKVoucherManager.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"

bool TKVoucherManager::loadFromServer(KWArray* vouchers) {
  m_vouchers = KWRef<KWArray>::retain(vouchers);
  return true;
}
