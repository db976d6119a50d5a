// A KWObject whose reference count may change on several threads: retain and release take a
// per-object lock. Only the count is guarded, never the object's other state.
#pragma once

#include <mutex>

#include "KWObject.h"

class KWObjectTS : public KWObject {
 public:
  KWObjectTS() = default;
  ~KWObjectTS() override = default;

  // These hide the base's unlocked operations when the object is handled through its own type;
  // a caller holding it as a plain KWObject reaches the unlocked ones.
  virtual void retain();
  virtual void release();

 private:
  std::mutex m_countMutex;
};
