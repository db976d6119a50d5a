// The base object's value protocol and the reference-count checks of debug builds.
#include "KWObject.h"

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "KWTreeArena.h"
#include "KWWeak.h"

namespace {
const int32_t kNoValue = 0;
}

// Every boxed value and container pays this header: keep it at a vtable, the count and one word.
static_assert(sizeof(KWObject) == sizeof(void*) + 2 * sizeof(uint32_t), "the object header grew");

KWObject::~KWObject() {
#ifdef FARM_CHECKED_REFCOUNT
  if (m_retainCount != 0) refCountFault("destroyed while still referenced");
#endif
  m_retainCount = 0;
  clearWeakHandles();
}

void KWObject::destroy() {
  clearWeakHandles();
  if (arenaOffset() == 0) {
    delete this;
    return;
  }
  KWTreeArena::destroyValue(this);
}

bool KWObject::retainIfLive() {
  if (m_retainCount < 1) return false;
  ++m_retainCount;
  return true;
}

void KWObject::clearWeakHandles() {
  // Most objects were never watched: one load of the bit spares them the side table. A handle is
  // only ever made for a live object, so none can appear while the last reference goes.
  if ((m_arenaWord.load(std::memory_order_acquire) & kWatchedBit) == 0) return;
  KWWeakBlock::objectGone(this);
}

int16_t KWObject::getCID() const { return kNoClassId; }

std::string KWObject::toStr() const { return std::string(); }

const void* KWObject::getDynValue() const { return &kNoValue; }

bool KWObject::compare(const KWObject* other, bool, bool descending) const {
  bool result = false;
  orderByClass(other, descending, &result);
  return result;
}

std::string KWObject::debugVal() const { return "retainCount = " + std::to_string(m_retainCount); }

bool KWObject::orderByClass(const KWObject* other, bool descending, bool* result) const {
  if (other == nullptr) {
    *result = false;
    return true;
  }
  const int16_t mine = getCID();
  const int16_t theirs = other->getCID();
  if (mine == theirs) return false;
  *result = descending ? mine > theirs : mine < theirs;
  return true;
}

void KWObject::refCountFault(const char* fault) const {
  std::fprintf(stderr, "KWObject reference count fault: %s (a %s at %p, retain count %d)\n", fault,
               typeid(*this).name(), static_cast<const void*>(this), m_retainCount);
  std::abort();
}
