// Locked retain and release; the lock is let go before the object clears its weak handles and
// deletes itself.
#include "KWObjectTS.h"

void KWObjectTS::retain() {
  std::lock_guard<std::mutex> lock(m_countMutex);
  checkLive("retain of a released object");
  ++m_retainCount;
}

void KWObjectTS::release() {
  {
    std::lock_guard<std::mutex> lock(m_countMutex);
    checkLive("release of a released object");
    if (--m_retainCount > 0) return;
  }
  destroy();
}

bool KWObjectTS::retainIfLive() {
  std::lock_guard<std::mutex> lock(m_countMutex);
  if (m_retainCount < 1) return false;
  ++m_retainCount;
  return true;
}
