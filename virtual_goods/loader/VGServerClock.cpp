// VGServerClock: the offset, its synchronisation rule and its user-default keys.
#include "VGServerClock.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "platform/os/os.h"

namespace {

// User-default keys of the clock.
const char* const kKeyTimeOffset = "xrdif30fg";
const char* const kKeyServerTime = "gsg3f244f";
const char* const kKeyLocalTime = "2adfj234jl";

// Within this many seconds of the last synchronisation a small step back is not taken.
const int64_t kResyncWindowSeconds = 90;
const int64_t kLargestIgnoredStepBack = 180;

}  // namespace

int64_t VGServerClock::getServerTime() {
  if (m_offsetKnown) return os::nowSeconds() + m_offset;
  int32_t lastOffset = KWUserDefaults::sharedInstance()->getLongForKey(kKeyTimeOffset, 0);
  if (!m_warnedUnknownOffset) {
    KWLog::log("\n WARNING: server time asked before the server clock was set; using the stored offset %d",
               lastOffset);
    m_warnedUnknownOffset = true;
  }
  return os::nowSeconds() + lastOffset;
}

int32_t VGServerClock::calculateTimeDifferenceFromServer(int64_t serverTime) const {
  return static_cast<int32_t>(serverTime - os::nowSeconds());
}

// While the server reports no later time than the one stored and the last synchronisation is at
// most 90 s old, a step back of 180 s or less keeps the stored offset, so the clock never jumps back.
void VGServerClock::setServerTimeDiff(int64_t serverTime) {
  KWUserDefaults* store = KWUserDefaults::sharedInstance();
  const int64_t now = os::nowSeconds();
  const int32_t offset = static_cast<int32_t>(serverTime - now);
  const int32_t storedServerTime = store->getLongForKey(kKeyServerTime, 0);
  const int32_t storedOffset = store->getLongForKey(kKeyTimeOffset, 0);
  const int32_t storedLocalTime = store->getLongForKey(kKeyLocalTime, 0);

  m_offset = offset;
  bool storeServerTime = true;
  if (storedServerTime != 0 && storedOffset != 0 && storedLocalTime != 0 && serverTime <= storedServerTime) {
    const int64_t elapsed = now - storedLocalTime;
    if (elapsed >= 1 && elapsed <= kResyncWindowSeconds) {
      storeServerTime = false;
      const int64_t stepBack = static_cast<int64_t>(storedOffset) - offset;
      if (stepBack > 0 && stepBack <= kLargestIgnoredStepBack) m_offset = storedOffset;
    }
  }
  if (storeServerTime) store->setKeyValue(kKeyServerTime, static_cast<long>(serverTime));
  store->setKeyValue(kKeyLocalTime, static_cast<long>(now));
  store->setKeyValue(kKeyTimeOffset, static_cast<long>(m_offset));
  store->persist();
  m_offsetKnown = true;
  m_warnedUnknownOffset = false;
}

void VGServerClock::reset() {
  m_offset = 0;
  m_offsetKnown = false;
  m_warnedUnknownOffset = false;
}
