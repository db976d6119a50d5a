// TKVoucherManager: taking the server's records and crediting the newer ones.
#include "TKVoucherManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/UI/Gifts/TKGiftManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "TKVoucherModel.h"

namespace {

// a + b held within 32 bits: amounts come from the server and may sum past the range.
int32_t addWithin32(int64_t a, int64_t b) {
  // The sum is made in 64 bits, so two 32-bit values cannot overflow before the clamp: 2147483000
  // + 1000 gives 2147483647.
  const int64_t sum = a + b;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

}  // namespace

bool TKVoucherManager::loadFromServer(KWArray* vouchers) {
  // The old list goes even when the input is null, which leaves an empty list.
  m_vouchers = KWRef<KWArray>::adopt(new KWArray());
  const int count = vouchers ? vouchers->count() : 0;
  for (int i = 0; i < count; ++i) {
    const KWMap* record = asKWMap(vouchers->getValueAtIndex(i));
    if (!record) {
      KWLog::log("\n LOG: TKVoucherManager:: voucher %d is no map; skipped", i);
      continue;
    }
    m_vouchers->addValue(KWRef<TKVoucherModel>::adopt(new TKVoucherModel(record)).get());
  }
  return true;
}

KWArray* TKVoucherManager::getVoucherArrayAfterTimeStampR(int32_t timeStamp) const {
  KWArray* newer = new KWArray();
  const int count = m_vouchers ? m_vouchers->count() : 0;
  for (int i = 0; i < count; ++i) {
    auto* voucher = static_cast<TKVoucherModel*>(m_vouchers->getValueAtIndex(i));
    // Strictly greater, so a record at the stamp itself is not credited twice: for stamps 100 and
    // 200 and a time stamp of 100, just the second is returned.
    if (voucher->getTimeStamp() > timeStamp) newer->addValue(voucher);
  }
  return newer;
}

void TKVoucherManager::updateUserVoucherInfo(int32_t timeStamp) {
  TKGameState* state = TKGameState::existingGameState();
  if (!state || !state->getUser()) return;
  KWRef<KWArray> newer = KWRef<KWArray>::adopt(getVoucherArrayAfterTimeStampR(timeStamp));
  int32_t total = 0;
  int32_t newest = timeStamp;
  for (int i = 0; i < newer->count(); ++i) {
    auto* voucher = static_cast<TKVoucherModel*>(newer->getValueAtIndex(i));
    // A skipped record does not move the newest stamp: amount 5 at 110 and amount 0 at 130 give
    // total 5 and stamp 110, so the second record is met and skipped again next time.
    if (voucher->getAmount() <= 0) {
      KWLog::log("\n LOG: TKVoucherManager:: skipped a voucher of amount %d at %d", voucher->getAmount(),
                 voucher->getTimeStamp());
      continue;
    }
    total = addWithin32(total, voucher->getAmount());
    newest = std::max(newest, voucher->getTimeStamp());
  }
  // Leaves before anything is written, so the stamp and the counters stay as they were.
  if (total <= 0) return;

  // From here to resumePosting there must be no early return, or posting would stay stopped. The
  // stamp and the amount change together inside this bracket.
  state->stopPosting();
  TKUser* user = state->getUser();
  user->updateVoucherTimeStamp(newest);
  user->updateVouchers(kGArithmaticOperationTypeAdd, total);
  if (TKUserState* stats = state->getUserStats()) stats->updateServerVoucher(addWithin32(stats->getServerVoucher(), total));
  TKDeltaManager::sharedDeltaManager()->updateVouchersTimeStamp(newest);
  KWUserDefaults* defaults = KWUserDefaults::sharedInstance();
  // The count adds up until it is shown: 2 stored and 3 credited give 5. It is saved as well as
  // passed on, because a new gift manager reads it from the user defaults.
  const int received = addWithin32(defaults->getIntForKey(kVoucherCountKey, 0), total);
  defaults->setKeyValue(kVoucherCountKey, received);
  defaults->persist();
  if (TKGiftManager* gifts = state->getGiftManager()) {
    gifts->setAnyNewGiftCard(true);
    gifts->setNewGiftCardCount(received);
  }
  state->resumePosting();
}
