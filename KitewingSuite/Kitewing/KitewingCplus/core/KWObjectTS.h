// A KWObject whose reference count may change on several threads: retain and release take a
// per-object lock. Only the count is guarded, never the object's other state.
#pragma once

#include <mutex>

#include "KWObject.h"

class KWObjectTS : public KWObject {
 public:
  KWObjectTS() = default;
  ~KWObjectTS() override = default;

  // Locked, also when the object is handled as a plain KWObject.
  void retain() override;
  void release() override;

 private:
  bool retainIfLive() override;

  std::mutex m_countMutex;
};
