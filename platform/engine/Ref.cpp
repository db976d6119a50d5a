// Reference counting with checks in debug and sanitizer builds, and the autorelease pool.
#include "platform/engine/Ref.h"

#include <algorithm>
#include <cstdlib>

#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scheduler.h"
#include "platform/os/os.h"

namespace engine {

namespace {
// Counts references to engine objects and puts off releases through a pool. Autorelease leaves the
// count as it is and notes a pending release, which clear() carries out later; the checked builds
// compare the two numbers to catch a release too many. Weak handles share one block per object,
// which the destructor empties so that they read null. Ids start at 1 and grow with each
// construction.
uint32_t g_nextId = 1;

[[noreturn, maybe_unused]] void refcountFault(const char* what, const Ref* object, unsigned count) {
  os::logPrint(os::kLogError, "engine", "reference count fault: %s (object %p, count %u)", what,
               static_cast<const void*>(object), count);
  std::abort();
}
}  // namespace

Ref::Ref() : id_(g_nextId++) {}

Ref::~Ref() {
#if FARM_CHECKED_REFCOUNT
  if (pendingAutoreleases_ > 0) refcountFault("destroyed while the autorelease pool holds it", this, refCount_);
  // A count of 1 passes, so a new object whose init failed may be deleted directly.
  if (refCount_ > 1) refcountFault("destroyed while other references are held", this, refCount_);
#endif
  if (tracked_) {
    if (Scheduler* scheduler = Scheduler::existingInstance()) scheduler->unscheduleAllForTarget(this);
    if (NotificationCenter* center = NotificationCenter::existingInstance()) center->removeAllObservers(this);
  }
  if (weakBlock_) weakBlock_->objectGone();
}

#if FARM_CHECKED_REFCOUNT
void Ref::retain() {
  if (refCount_ == 0) refcountFault("retain of a destroyed object", this, refCount_);
  ++refCount_;
}

void Ref::release() {
  if (refCount_ == 0) refcountFault("release of a destroyed object", this, refCount_);
  // With count 1 and one pending autorelease, a release here would leave the pool with a pointer
  // to a destroyed object.
  if (refCount_ <= pendingAutoreleases_) refcountFault("release of the reference the autorelease pool holds", this, refCount_);
  if (--refCount_ == 0) delete this;
}
#endif

Ref* Ref::autorelease() {
  AutoreleasePool::getInstance()->addObject(this);
  return this;
}

Ref* Ref::copy() {
  // The caller gets a reference to release, just as it would from an override that makes a real
  // copy.
  retain();
  return this;
}

WeakBlock* WeakBlock::watch(Ref* object) {
  if (object->weakBlock_ == nullptr) {
    object->weakBlock_ = new WeakBlock(object);
  }
  // A new block already counts the object as a holder, so the first handle brings it to 2.
  object->weakBlock_->addHolder();
  return object->weakBlock_;
}

void WeakBlock::release(WeakBlock* block) {
  if (--block->holders_ == 0) delete block;
}

void WeakBlock::objectGone() {
  object_->weakBlock_ = nullptr;
  object_ = nullptr;
  // Must come last: with no handles left this frees the block itself.
  release(this);
}

AutoreleasePool* AutoreleasePool::getInstance() {
  static AutoreleasePool pool;
  return &pool;
}

void AutoreleasePool::addObject(Ref* object) {
#if FARM_CHECKED_REFCOUNT
  if (object->refCount_ <= object->pendingAutoreleases_) refcountFault("autorelease without a reference to hand over", object, object->refCount_);
#endif
  ++object->pendingAutoreleases_;
  objects_.push_back(object);
}

void AutoreleasePool::clear() {
  std::vector<Ref*> objects;
  // Destructors run below may autorelease more objects; those go into the emptied list and wait
  // for the next clear, and the walk is not disturbed.
  objects.swap(objects_);
  for (Ref* object : objects) {
    // Lowered before the release, or the checked release would take this for the pool's reference
    // and abort.
    --object->pendingAutoreleases_;
    object->release();
  }
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
